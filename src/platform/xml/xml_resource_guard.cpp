#include "platform/xml/xml_resource_guard.h"

#include <libxml/parserInternals.h>
#include <libxml/uri.h>
#include <libxml/xmlIO.h>

#include <cctype>
#include <filesystem>
#include <mutex>

namespace {

namespace fs = std::filesystem;

thread_local TXML_Resource_Guard* pActive_Guard = nullptr;
xmlExternalEntityLoader Previous_Loader = nullptr;

// libxml2 has one loader per process: ours applies the guard of the calling
// thread and hands every other load to the loader it replaced.
xmlParserInputPtr Guarded_Loader(const char* AURL, const char* AID, xmlParserCtxtPtr ACtxt) {
  if (!pActive_Guard) return Previous_Loader ? Previous_Loader(AURL, AID, ACtxt) : nullptr;
  const std::string sPath = pActive_Guard->Allow(AURL ? AURL : (AID ? AID : ""));
  if (sPath.empty()) return nullptr;
  return xmlNewInputFromFile(ACtxt, sPath.c_str());
}

void Install_Loader() {
  static std::once_flag Once;
  std::call_once(Once, [] {
    Previous_Loader = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(Guarded_Loader);
  });
}

std::string Unescaped(const std::string& AText) {
  char* pText = xmlURIUnescapeString(AText.c_str(), 0, nullptr);
  if (!pText) return AText;
  std::string sResult = pText;
  xmlFree(pText);
  return sResult;
}

// The local path a URL names: a plain path, or a "file:" URL without host (or
// with "localhost"); "" for any other scheme or host.
std::string Local_Path(const std::string& AURL) {
  const size_t iColon = AURL.find(':');
  const size_t iSlash = AURL.find('/');
  if (iColon == std::string::npos || (iSlash != std::string::npos && iSlash < iColon)) return AURL;
  std::string sScheme = AURL.substr(0, iColon);
  for (char& c : sScheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (sScheme != "file") return "";
  std::string sRest = AURL.substr(iColon + 1);
  if (sRest.starts_with("//")) {
    sRest.erase(0, 2);
    if (sRest.starts_with("localhost/")) sRest.erase(0, 9);
    if (!sRest.starts_with("/")) return "";  // a host other than this one
  }
  return Unescaped(sRest);
}

// The existing file a path names, links resolved; "" when there is none.
fs::path Resolved(const std::string& APath) {
  if (APath.empty()) return {};
  std::error_code ec;
  for (const std::string& sCandidate : {APath, Unescaped(APath)}) {
    fs::path Path = fs::canonical(sCandidate, ec);
    if (!ec) return Path;
  }
  return {};
}

}  // namespace

TXML_Resource_Guard::TXML_Resource_Guard(const std::string& AAllowed_Folder) : pOuter(pActive_Guard) {
  Install_Loader();
  if (!AAllowed_Folder.empty()) sAllowed_Folder = Resolved(Local_Path(AAllowed_Folder)).string();
  pActive_Guard = this;
}

TXML_Resource_Guard::~TXML_Resource_Guard() { pActive_Guard = pOuter; }

std::string TXML_Resource_Guard::Allow(const std::string& AURL) {
  if (!sAllowed_Folder.empty()) {
    const fs::path Path = Resolved(Local_Path(AURL));
    const fs::path Relative = Path.empty() ? fs::path() : Path.lexically_relative(sAllowed_Folder);
    std::error_code ec;
    if (!Relative.empty() && *Relative.begin() != ".." && fs::is_regular_file(Path, ec)) return Path.string();
  }
  if (sRefused.empty()) sRefused = AURL.empty() ? std::string("(no address)") : AURL;
  return "";
}
