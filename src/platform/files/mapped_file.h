// A file's bytes mapped read-only into memory, so that a large file can be
// handed to a database without a copy on the heap.
#pragma once

#include <cstddef>
#include <string>

class TMapped_File {
 public:
  // EOSError naming the file when it cannot be opened or mapped.
  explicit TMapped_File(const std::string& APath);
  ~TMapped_File();
  TMapped_File(const TMapped_File&) = delete;
  TMapped_File& operator=(const TMapped_File&) = delete;

  // nullptr for an empty file.
  const void* Data() const { return pData; }
  size_t Size() const { return iSize; }

 private:
  void* pData = nullptr;
  size_t iSize = 0;
};
