/*
 * Reads the administrator's password from a named file or from standard input with one bounded
 * read, then checks what came in. TPassword_Input owns the descriptor, so every early return
 * closes it, except standard input, which the caller keeps. Read_Up_To fills a buffer one byte
 * longer than kPassword_File_Limit, and Read_Password_File judges the length, the line end and the
 * contents on what it got.
 */
#include "tools/password_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace {
// An open file, closed on every way out unless it is standard input.
struct TPassword_Input {
  int iFd;
  // False for standard input, so the destructor leaves descriptor 0 open.
  bool bOwned;
  ~TPassword_Input() {
    if (bOwned && iFd >= 0) close(iFd);
  }
};

// Reads up to AText.size() bytes, to the end of the file; false with errno
// when a read fails.
bool Read_Up_To(int AFd, std::string& AText) {
  size_t iRead = 0;
  while (iRead < AText.size()) {
    const ssize_t iGot = read(AFd, AText.data() + iRead, AText.size() - iRead);
    // A read cut short by a signal is tried again rather than taken as a failure.
    if (iGot < 0 && errno == EINTR) continue;
    if (iGot < 0) return false;
    if (iGot == 0) break;
    iRead += static_cast<size_t>(iGot);
  }
  // Shrinks the buffer to what was read, so a short file leaves only its own bytes.
  AText.resize(iRead);
  return true;
}
}  // namespace

std::string Read_Password_File(const std::string& APath, std::string& APassword) {
  const bool bStandard_Input = APath == "-";
  const std::string sFile = bStandard_Input ? "standard input" : APath;
  const auto Unreadable = [&](int AError) {
    return "cannot read the administrator's password from " + sFile + ": " +
           std::error_code(AError, std::generic_category()).message();
  };
  const TPassword_Input Input{bStandard_Input ? STDIN_FILENO : open(APath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY),
                              !bStandard_Input};
  if (Input.iFd < 0) return Unreadable(errno);
  struct stat Status {};
  if (fstat(Input.iFd, &Status) != 0) return Unreadable(errno);
  if (S_ISDIR(Status.st_mode)) return sFile + " is a folder, not a file holding the administrator's password";
  // One byte past the limit tells a file that is too long.
  std::string sText(kPassword_File_Limit + 1, '\0');
  if (!Read_Up_To(Input.iFd, sText)) return Unreadable(errno);
  if (sText.size() > kPassword_File_Limit)
    return sFile + " holds more than " + std::to_string(kPassword_File_Limit) +
           " bytes: it must hold the administrator's password alone, on one line";
  // Only one line end is dropped: "a\r\n" gives "a", while "a\n\n" leaves "a\n" and is refused
  // below as holding two lines.
  if (sText.ends_with("\r\n"))
    sText.resize(sText.size() - 2);
  else if (sText.ends_with('\n'))
    sText.pop_back();
  if (sText.empty()) return sFile + " holds no administrator's password";
  if (sText.find('\0') != std::string::npos) return sFile + " holds a NUL byte, which no password holds";
  if (sText.find('\n') != std::string::npos)
    return sFile + " holds more than one line: the administrator's password is its only line";
  APassword = std::move(sText);
  return "";
}
