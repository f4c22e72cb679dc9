#include "foundation/xml/xml_paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/startup/session_state.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/xml/xml_writer.h"

namespace {
// Paths may come from documents written on Windows: both separators count,
// and a drive letter makes a path absolute.
bool Is_Separator(char c) { return c == '/' || c == '\\'; }

bool Is_Absolute(const std::string& APath) {
  if (!APath.empty() && Is_Separator(APath[0])) return true;
  if (APath.size() < 2 || APath[1] != ':') return false;
  char c = APath[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The steps of a path, without empty and "." steps.
std::vector<std::string> Steps(const std::string& APath) {
  std::vector<std::string> vSteps;
  std::string sStep;
  auto Flush = [&] {
    if (!sStep.empty() && sStep != ".") vSteps.push_back(sStep);
    sStep.clear();
  };
  for (char c : APath) {
    if (Is_Separator(c))
      Flush();
    else
      sStep += c;
  }
  Flush();
  return vSteps;
}

bool Climbs(const std::vector<std::string>& ASteps) {
  return std::find(ASteps.begin(), ASteps.end(), "..") != ASteps.end();
}

bool Lies_Under(const std::string& APath, const std::string& ADir) {
  if (ADir.empty() || Is_Absolute(APath) != Is_Absolute(ADir)) return false;
  std::vector<std::string> vPath = Steps(APath), vDir = Steps(ADir);
  if (Climbs(vPath) || Climbs(vDir) || vPath.size() <= vDir.size()) return false;
  return std::equal(vDir.begin(), vDir.end(), vPath.begin());
}

// The path with every link of it that exists resolved; false when that
// cannot be done. An empty folder stands for the current one.
bool Resolved(const std::string& APath, std::filesystem::path& AResolved) {
  std::error_code ec;
  const std::filesystem::path Absolute = std::filesystem::absolute(APath.empty() ? std::string(".") : APath, ec);
  if (!ec) AResolved = std::filesystem::weakly_canonical(Absolute, ec);
  return !ec;
}

// The lexical checks hold for the text; a link inside the folder may still
// lead out of it, so the path must also lie in the folder once both are resolved.
bool Stays_Inside_Through_Links(const std::string& APath, const std::string& ADir) {
  std::filesystem::path Path, Dir;
  if (!Resolved(APath, Path) || !Resolved(ADir, Dir)) return false;
  if (!Dir.has_filename()) Dir = Dir.parent_path();  // the folder's closing delimiter
  auto itPath = Path.begin();
  for (auto itDir = Dir.begin(); itDir != Dir.end(); ++itDir, ++itPath)
    if (itPath == Path.end() || *itPath != *itDir) return false;
  return true;
}

// Windows documents may use "\\": the file must stay inside whether it is
// opened with those as delimiters or, under a folder of this system, as
// parts of names.
bool Stays_Inside(const std::string& APath, const std::string& ADir) {
  std::string sSlashed = APath, sDir_Slashed = ADir;
  std::replace(sSlashed.begin(), sSlashed.end(), '\\', '/');
  std::replace(sDir_Slashed.begin(), sDir_Slashed.end(), '\\', '/');
  if (!Stays_Inside_Through_Links(sSlashed, sDir_Slashed)) return false;
  return sDir_Slashed != ADir || sSlashed == APath || Stays_Inside_Through_Links(APath, ADir);
}

// The relative path as written: from the document's folder while its files
// lie in a folder of their own beside it.
std::string Written_Relative(const std::string& ARelative_Path, const std::string& ADir_Files) {
  const TFoundation_State& State = Foundation_State();
  if (State.sXML_Files_Folder.empty() || ADir_Files != State.sXML_Files_Folder) return ARelative_Path;
  return State.sXML_Files_Prefix + ARelative_Path;
}
}  // namespace

TXML_Files_Beside_Document::TXML_Files_Beside_Document(const std::string& ADocument_Folder,
                                                       const std::string& AFiles_Folder) {
  const std::string sFolder = ADocument_Folder.empty() || Is_Separator(ADocument_Folder.back())
                                  ? ADocument_Folder
                                  : ADocument_Folder + "/";
  if (sFolder.empty() || AFiles_Folder.rfind(sFolder, 0) != 0 || AFiles_Folder.size() <= sFolder.size())
    throw EDev("TXML_Files_Beside_Document", "the files' folder is not inside the document's");
  TFoundation_State& State = Foundation_State();
  State.sXML_Files_Folder = AFiles_Folder;
  State.sXML_Files_Prefix = AFiles_Folder.substr(sFolder.size());
  std::replace(State.sXML_Files_Prefix.begin(), State.sXML_Files_Prefix.end(), '\\', '/');
  if (State.sXML_Files_Prefix.back() != '/') State.sXML_Files_Prefix += '/';
}

TXML_Files_Beside_Document::~TXML_Files_Beside_Document() {
  TFoundation_State& State = Foundation_State();
  State.sXML_Files_Folder.clear();
  State.sXML_Files_Prefix.clear();
}

void Set_XML_Path_Attribute(const IXML_Document& ADocument, const TXML_Node& AElement, bool ARelative,
                            const std::string& AAbs_Name, const std::string& ARel_Name,
                            const std::string& ARelative_Path, const std::string& ADir_Files) {
  TXML_DOM_Writer Out(ADocument, AElement);
  Set_XML_Path_Attribute(Out, ARelative, AAbs_Name, ARel_Name, ARelative_Path, ADir_Files);
}

void Set_XML_Path_Attribute(TXML_Writer& AOut, bool ARelative, const std::string& AAbs_Name,
                            const std::string& ARel_Name, const std::string& ARelative_Path,
                            const std::string& ADir_Files) {
  if (ARelative_Path.empty()) return;
  if (ARelative)
    Set_XML_Attribute_Str(AOut, ARel_Name, false, Written_Relative(ARelative_Path, ADir_Files));
  else
    Set_XML_Attribute_Str(AOut, AAbs_Name, false, ADir_Files + ARelative_Path);
}

void Get_XML_Path_Attribute(const TXML_Node& ANode, const std::string& ADir_Files, const std::string& ARel_Name,
                            std::string& APath, const std::string& AAbs_Name, bool ATrusted) {
  std::string sAbsolute = Get_XML_Attribute_Str(ANode, AAbs_Name, "");
  if (!sAbsolute.empty()) {
    if (!ATrusted && (!Lies_Under(sAbsolute, ADir_Files) || !Stays_Inside(sAbsolute, ADir_Files)))
      throw EXML_Path_Refused(sAbsolute, ADir_Files, ANode.XML());
    APath = sAbsolute;
    return;
  }
  std::string sRelative = Get_XML_Attribute_Str(ANode, ARel_Name, "");
  if (sRelative.empty()) {
    APath.clear();
    return;
  }
  // The folder is prefixed as it stands: without its closing delimiter the
  // name would run on into a sibling folder ("files" + "-old/a.doc").
  bool bOpen_Folder = !ADir_Files.empty() && !Is_Separator(ADir_Files.back());
  if (!ATrusted && (bOpen_Folder || Is_Absolute(sRelative) || Climbs(Steps(sRelative)) ||
                    !Stays_Inside(ADir_Files + sRelative, ADir_Files)))
    throw EXML_Path_Refused(sRelative, ADir_Files, ANode.XML());
  APath = ADir_Files + sRelative;
}

std::string XML_Path_Below(const std::string& APath, const std::string& ADir_Files) {
  const std::vector<std::string> vPath = Steps(APath);
  const size_t nDir = ADir_Files.empty() ? 0 : Steps(ADir_Files).size();
  std::string sBelow;
  for (size_t i = std::min(nDir, vPath.size()); i < vPath.size(); ++i) sBelow += (sBelow.empty() ? "" : "/") + vPath[i];
  return sBelow;
}

bool XML_Path_Stays_Inside(const std::string& ARelative_Path, const std::string& ADir) {
  if (ARelative_Path.empty() || Is_Absolute(ARelative_Path) || Climbs(Steps(ARelative_Path))) return false;
  const std::string sDir = ADir.empty() || Is_Separator(ADir.back()) ? ADir : ADir + "/";
  return Stays_Inside(sDir + ARelative_Path, sDir);
}

void Add_XML_Path_To_Text(const TXML_Node& ANode, bool ARelative, const std::string& ADir_Files,
                          const std::string& APath) {
  Set_XML_Text(ANode, ARelative ? Written_Relative(APath, ADir_Files) : ADir_Files + APath, true, "|");
}
