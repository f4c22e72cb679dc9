// What libxml2 may load while the library parses or compiles XML: the
// schemas a schema includes or imports, DTDs and external entities.
#pragma once

#include <string>

// While a guard lives on a thread, every outside resource libxml2 asks for on
// that thread is refused (and the first one recorded), except local files
// inside AAllowed_Folder once links are resolved. Without a folder nothing is
// loaded. Loads on other threads, or outside any guard (a host's own use of
// libxml2), go to the loader that was there before. Guards nest.
class TXML_Resource_Guard {
 public:
  explicit TXML_Resource_Guard(const std::string& AAllowed_Folder = "");
  ~TXML_Resource_Guard();
  TXML_Resource_Guard(const TXML_Resource_Guard&) = delete;
  TXML_Resource_Guard& operator=(const TXML_Resource_Guard&) = delete;

  // The address of the first resource refused, or "".
  const std::string& Refused() const { return sRefused; }

  // Called by the loader: the local path to open, or "" (recorded) when refused.
  std::string Allow(const std::string& AURL);

 private:
  std::string sAllowed_Folder;  // resolved; empty: nothing is allowed
  std::string sRefused;
  TXML_Resource_Guard* pOuter;
};
