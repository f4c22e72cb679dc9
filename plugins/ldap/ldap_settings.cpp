/*
 * Reads the plug-in's key=value settings file into a TLDAP_Plugin_Settings and finds the folder
 * the plug-in was loaded from, where that file sits. Read_LDAP_Plugin_Settings first resets every
 * setting to its default. It then trims each line, skips blank lines and # comments, and hands
 * each recognized key's value to a small parser. The first bad line stops reading, with a message
 * that gives its number. A relative ca_file is resolved against the settings file's own folder.
 */
#include "ldap/ldap_settings.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

// Strips spaces, tabs, CR and LF at both ends, so CRLF files parse like LF ones; a line of blanks
// only gives an empty string.
std::string Trim(const std::string& s) {
  const char* sBlanks = " \t\r\n";
  size_t iFirst = s.find_first_not_of(sBlanks);
  if (iFirst == std::string::npos) return std::string();
  return s.substr(iFirst, s.find_last_not_of(sBlanks) - iFirst + 1);
}

// Only these exact lower-case spellings are accepted: "Yes" or "TRUE" fails and makes the line
// invalid. AValue is untouched on failure.
bool Parse_Boolean(const std::string& s, bool& AValue) {
  if (s == "1" || s == "yes" || s == "true") {
    AValue = true;
    return true;
  }
  if (s == "0" || s == "no" || s == "false") {
    AValue = false;
    return true;
  }
  return false;
}

bool Parse_Timeout(const std::string& s, int& AValue) {
  // The four-digit cap keeps stoi from overflowing. "0010" gives 10, while "0", "3601" and "-5"
  // are rejected.
  if (s.empty() || s.size() > 4 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  int i = std::stoi(s);
  if (i < 1 || i > 3600) return false;
  AValue = i;
  return true;
}

// Keeps the trailing slash: "/opt/app/libLDAP.conf" gives "/opt/app/", and a bare name gives "./".
std::string Folder_Of(const std::string& AFile_Name) {
  size_t i = AFile_Name.rfind('/');
  return i == std::string::npos ? std::string("./") : AFile_Name.substr(0, i + 1);
}

}  // namespace

std::string Plugin_Folder() {
  Dl_info Info{};
  // dladdr on a function of this library gives the loaded shared object's path, not the host
  // executable's. On failure the current folder is used.
  if (dladdr(reinterpret_cast<void*>(&Plugin_Folder), &Info) == 0 || !Info.dli_fname) return "./";
  return Folder_Of(Info.dli_fname);
}

bool Read_LDAP_Plugin_Settings(const std::string& AFile_Name, TLDAP_Plugin_Settings& ASettings,
                               std::string& AMessage) {
  // Reset first, so a missing file, and every key the file leaves out, keep the defaults.
  ASettings = TLDAP_Plugin_Settings();
  struct stat Status;
  // Only a file that does not exist counts as success. Any other stat failure falls through to the
  // open, which reports it if the file cannot be read.
  if (stat(AFile_Name.c_str(), &Status) != 0 && errno == ENOENT) return true;

  std::ifstream File(AFile_Name);
  if (!File) {
    AMessage = "Le fichier de réglages " + AFile_Name + " ne peut pas être lu.";
    return false;
  }
  std::string sLine;
  int iLine = 0;
  while (std::getline(File, sLine)) {
    ++iLine;
    sLine = Trim(sLine);
    // Only a leading # marks a comment; a # after a value stays part of the value.
    if (sLine.empty() || sLine[0] == '#') continue;
    size_t iEqual = sLine.find('=');
    std::string sKey = iEqual == std::string::npos ? sLine : Trim(sLine.substr(0, iEqual));
    std::string sValue = iEqual == std::string::npos ? std::string() : Trim(sLine.substr(iEqual + 1));
    // A line without '=' is invalid. The empty branch below lets it reach the error message.
    bool bValid = iEqual != std::string::npos;
    if (!bValid) {
    } else if (sKey == "allow_plain") {
      bValid = Parse_Boolean(sValue, ASettings.bAllow_Plain);
    } else if (sKey == "allow_anonymous") {
      bValid = Parse_Boolean(sValue, ASettings.bAllow_Anonymous);
    } else if (sKey == "timeout") {
      bValid = Parse_Timeout(sValue, ASettings.iTimeout);
    } else if (sKey == "ca_file") {
      // A relative name is taken from the settings file's folder, not from
      // whatever folder the host happens to run in.
      ASettings.sCA_File = sValue.empty() || sValue[0] == '/' ? sValue : Folder_Of(AFile_Name) + sValue;
      // The CA file must exist now, so a wrong path is reported together with its line.
      if (!ASettings.sCA_File.empty() && stat(ASettings.sCA_File.c_str(), &Status) != 0) {
        AMessage = "Le fichier de certificats " + ASettings.sCA_File + " (ca_file, ligne " +
                   std::to_string(iLine) + " de " + AFile_Name + ") n'a pas été trouvé.";
        return false;
      }
    } else {
      // Unknown keys are errors rather than ignored, so a misspelt key is noticed.
      bValid = false;
    }
    if (!bValid) {
      AMessage = "Ligne " + std::to_string(iLine) + " du fichier de réglages " + AFile_Name +
                 " non valide : \"" + sLine +
                 "\" (réglages reconnus : allow_plain=0|1, allow_anonymous=0|1, ca_file=chemin, timeout=secondes).";
      return false;
    }
  }
  // bad() tells a read error apart from the end of file that ended the loop.
  if (File.bad()) {
    AMessage = "Le fichier de réglages " + AFile_Name + " ne peut pas être lu.";
    return false;
  }
  return true;
}
