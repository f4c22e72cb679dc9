// A loaded shared library (the platform's DLL), freed when the object goes.
#pragma once

#include <memory>
#include <string>

class TDynamic_Library {
 public:
  // EOSError with the loader's message when the file cannot be loaded.
  explicit TDynamic_Library(const std::string& APath);
  ~TDynamic_Library();
  TDynamic_Library(const TDynamic_Library&) = delete;
  TDynamic_Library& operator=(const TDynamic_Library&) = delete;

  // The address of an entry point, nullptr when the library has none of that name.
  void* Resolve(const std::string& AName) const;
  const std::string& Path() const { return sPath; }

 private:
  std::string sPath;
  void* pHandle;
};
