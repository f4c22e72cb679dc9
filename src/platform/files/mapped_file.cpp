/*
 * Maps a regular file read-only and private for the object's lifetime. The descriptor is closed
 * once the mapping exists, because the mapping stays valid without it.
 */
#include "platform/files/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/exception.h"

namespace {
[[noreturn]] void Fail(const std::string& APath, int AErrno) {
  throw EOSError("The file \"" + APath + "\" cannot be read: " + std::strerror(AErrno));
}
}  // namespace

TMapped_File::TMapped_File(const std::string& APath) {
  const int hFile = open(APath.c_str(), O_RDONLY | O_CLOEXEC);
  if (hFile < 0) Fail(APath, errno);
  struct stat Info {};
  if (fstat(hFile, &Info) != 0 || !S_ISREG(Info.st_mode)) {
    // A file that is not regular, such as a folder, is reported as EINVAL.
    const int iErrno = S_ISREG(Info.st_mode) ? errno : EINVAL;
    close(hFile);
    Fail(APath, iErrno);
  }
  iSize = static_cast<size_t>(Info.st_size);
  // mmap refuses a length of zero, so an empty file keeps pData null and Size zero.
  if (iSize > 0) {
    pData = mmap(nullptr, iSize, PROT_READ, MAP_PRIVATE, hFile, 0);
    if (pData == MAP_FAILED) {
      const int iErrno = errno;
      pData = nullptr;
      close(hFile);
      Fail(APath, iErrno);
    }
    // Read once from start to end.
    madvise(pData, iSize, MADV_SEQUENTIAL);
  }
  close(hFile);
}

TMapped_File::~TMapped_File() {
  if (pData) munmap(pData, iSize);
}
