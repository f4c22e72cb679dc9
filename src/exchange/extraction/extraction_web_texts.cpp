// Long texts of the web extraction script: the browser's Word inserts them
// from files published in the installation's "temp/" folder. Each file has a
// name nobody can guess and that no other bookmark or request takes, and its
// texts are escaped HTML, so a value can neither overwrite another user's
// file nor become markup.
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "exchange/extraction/extraction_web.h"
#include "lumden/data_values.h"
#include "lumden/exception.h"
#include "lumden/paths.h"
#include "platform/text/format.h"

namespace {
// 32 hexadecimal characters from the system's random source.
std::string Random_Hex() {
  unsigned char Bytes[16];
  size_t iDone = 0;
  while (iDone < sizeof Bytes) {
    const ssize_t n = getrandom(Bytes + iDone, sizeof Bytes - iDone, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EOSError(Fmt("getrandom failed. %s", std::strerror(errno)));
    }
    iDone += static_cast<size_t>(n);
  }
  static constexpr char Digits[] = "0123456789abcdef";
  std::string s;
  for (unsigned char b : Bytes) s.append({Digits[b >> 4], Digits[b & 15]});
  return s;
}

// The text with &, <, > and " escaped and each line break (CR LF, CR, LF) a "<br>".
std::string HTML_Text(const std::string& AText) {
  std::string s;
  for (size_t i = 0; i < AText.size(); ++i) switch (AText[i]) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      case '\r':
        if (i + 1 < AText.size() && AText[i + 1] == '\n') ++i;
        s += "<br>";
        break;
      case '\n': s += "<br>"; break;
      default: s += AText[i];
    }
  return s;
}

bool Write_All(int AFile, const std::string& ABytes) {
  for (size_t i = 0; i < ABytes.size();) {
    const ssize_t n = ::write(AFile, ABytes.data() + i, ABytes.size() - i);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    i += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

std::string Web_Long_Text_HTML(TObjectList* AOL_Values) {
  std::string s = "<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"></head>\n<body>\n";
  if (AOL_Values)
    for (TObject* p : *AOL_Values)
      s += "<p>" + HTML_Text(static_cast<TD_Data*>(p)->ToString(true, true, nullptr)) + "</p>\n";
  return s + "</body>\n</html>\n";
}

std::string Write_Web_Long_Text_File(int32_t AID_Attribute, TObjectList* AOL_Values) {
  const std::string sDir = Get_Dir_KORVAL() + "temp/";
  std::error_code ec;
  std::filesystem::create_directories(sDir, ec);
  const std::string sBytes = Web_Long_Text_HTML(AOL_Values);
  for (;;) {
    const std::string sName = "t" + std::to_string(AID_Attribute) + "_" + Random_Hex() + ".txt";
    const std::string sPath = sDir + sName;
    // O_EXCL: a file of that name is never replaced, whoever made it.
    const int iFile = ::open(sPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (iFile < 0) {
      if (errno == EEXIST) continue;
      throw EOSError(Fmt("Cannot create file \"%s\". %s", sPath, std::strerror(errno)));
    }
    const bool bWritten = Write_All(iFile, sBytes);
    const int iError = errno;
    ::close(iFile);
    if (!bWritten) {
      ::unlink(sPath.c_str());
      throw EOSError(Fmt("Cannot write file \"%s\". %s", sPath, std::strerror(iError)));
    }
    return sName;
  }
}
