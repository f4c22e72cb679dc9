/*
 * Runs the 7za archiver as a child process with a UTF-8 locale, and turns its technical listing
 * into TArchive_Entry records. A Path line starts each record, and later key lines fill in folder,
 * link and target flags. Symbolic links whose targets the listing omits are completed by
 * extracting the entry to standard output. Find_Escaping_Entry then checks those records against a
 * destination folder and returns the first entry whose path or link would land outside it.
 */
#include "platform/archiver.h"

#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "platform/process.h"

namespace fs = std::filesystem;

namespace {

// Names in the archiver's output and on disk are UTF-8 whatever the caller's
// locale is.
TProcess_Options Archiver_Options() {
  TProcess_Options Options;
  Options.bHidden = true;
  Options.vEnvironment = {"LC_ALL=C.UTF-8"};
  return Options;
}

std::vector<std::string> Command(const std::string& AFolder, const std::vector<std::string>& AArgs) {
  // The program comes first, followed by the caller's arguments unchanged.
  std::vector<std::string> vArgv{Archiver_Program(AFolder)};
  vArgv.insert(vArgv.end(), AArgs.begin(), AArgs.end());
  return vArgv;
}

// A Unix mode text such as "lrwxrwxrwx" among the words of an attribute value.
bool Has_Link_Mode(const std::string& AValue) {
  std::istringstream Words(AValue);
  std::string sWord;
  // A word qualifies only if it is 10 characters long, starts with 'l' and is otherwise permission
  // letters or dashes; "-rw-r--r--" does not qualify.
  while (Words >> sWord)
    if (sWord.size() == 10 && sWord[0] == 'l' && sWord.find_first_not_of("rwxsStT-", 1) == std::string::npos)
      return true;
  return false;
}

// Archive paths may use either separator, whatever system wrote them.
std::vector<std::string> Segments(const std::string& APath) {
  // Empty and "." segments are dropped, so "a//./b\c" gives [a, b, c].
  std::vector<std::string> vSegments;
  std::string sSegment;
  for (char c : APath) {
    if (c == '/' || c == '\\') {
      if (!sSegment.empty() && sSegment != ".") vSegments.push_back(sSegment);
      sSegment.clear();
    } else {
      sSegment += c;
    }
  }
  if (!sSegment.empty() && sSegment != ".") vSegments.push_back(sSegment);
  return vSegments;
}

bool Is_Absolute(const std::string& APath) {
  if (APath.empty()) return false;
  if (APath[0] == '/' || APath[0] == '\\') return true;
  // Any second character ':' counts, so "C:file" is treated as absolute too.
  return APath.size() >= 2 && APath[1] == ':';  // a drive letter
}

bool Has_Parent_Segment(const std::string& APath) {
  for (const std::string& s : Segments(APath))
    if (s == "..") return true;
  return false;
}

// Joins the first ACount segments with '/', so a normalised path can be compared as a set key.
std::string Joined(const std::vector<std::string>& ASegments, size_t ACount) {
  std::string sResult;
  for (size_t i = 0; i < ACount; ++i) sResult += (i ? "/" : "") + ASegments[i];
  return sResult;
}

// A symbolic link's target read from where the link sits: it must not climb
// above the tree's root.
bool Link_Stays_Inside(const std::string& AEntry_Path, const std::string& ATarget) {
  if (ATarget.empty() || Is_Absolute(ATarget)) return false;
  // The depth starts at the folder holding the link. For "a/b/l" it is 2: "../../x" reaches 0 and
  // then 1 and stays inside, while "../../../x" reaches -1 and fails.
  long iDepth = static_cast<long>(Segments(AEntry_Path).size()) - 1;
  for (const std::string& s : Segments(ATarget)) {
    iDepth += s == ".." ? -1 : 1;
    if (iDepth < 0) return false;
  }
  return true;
}

bool Inside(const fs::path& APath, const fs::path& ARoot) {
  auto itRoot = ARoot.begin();
  auto itPath = APath.begin();
  for (; itRoot != ARoot.end(); ++itRoot, ++itPath) {
    // With root "/d/", the empty last element is skipped, so "/d/x" is inside while "/dx" is not.
    if (itRoot->empty()) continue;  // a trailing separator
    if (itPath == APath.end() || *itPath != *itRoot) return false;
  }
  return true;
}

}  // namespace

std::string Archiver_Program(const std::string& AFolder) {
  if (!AFolder.empty()) {
    std::string sPath = AFolder;
    if (sPath.back() != '/') sPath += '/';
    sPath += "7za";
    std::error_code ec;
    // The folder's 7za is used only if it is a regular file this process may execute. Otherwise
    // the bare name is passed on to the process start.
    if (fs::is_regular_file(sPath, ec) && access(sPath.c_str(), X_OK) == 0) return sPath;
  }
  return "7za";
}

std::optional<int> Run_Archiver(const std::string& AFolder, const std::vector<std::string>& AArgs,
                                std::string* AError) {
  const pid_t iPid = Start_Process(Command(AFolder, AArgs), Archiver_Options(), AError);
  // A negative pid means the process failed to start.
  if (iPid < 0) return std::nullopt;
  return Wait_Process(iPid);
}

bool List_Archive(const std::string& AFolder, const std::string& AArchive, std::vector<TArchive_Entry>& AEntries,
                  std::string* AError) {
  AEntries.clear();
  std::string sOutput;
  // "-slt" asks for the key = value listing, and "--" keeps an archive name that starts with '-'
  // from being read as a switch.
  const auto iExit = Run_Process_Output(Command(AFolder, {"l", "-slt", "--", AArchive}), Archiver_Options(), sOutput, AError);
  if (!iExit) return false;
  if (*iExit != 0) {
    if (AError) *AError = "the archiver cannot read \"" + AArchive + "\" (exit code " + std::to_string(*iExit) + ")";
    return false;
  }

  std::istringstream Lines(sOutput);
  std::string sLine;
  bool bIn_Entries = false;
  TArchive_Entry* rEntry = nullptr;
  while (std::getline(Lines, sLine)) {
    if (!sLine.empty() && sLine.back() == '\r') sLine.pop_back();
    if (!bIn_Entries) {
      // The header before the line of ten dashes describes the archive itself, not its entries.
      bIn_Entries = sLine == "----------";
      continue;
    }
    const size_t iEqual = sLine.find(" = ");
    std::string sKey, sValue;
    if (iEqual != std::string::npos) {
      sKey = sLine.substr(0, iEqual);
      sValue = sLine.substr(iEqual + 3);
    } else if (sLine.size() > 2 && sLine.compare(sLine.size() - 2, 2, " =") == 0) {
      sKey = sLine.substr(0, sLine.size() - 2);
    } else {
      continue;
    }
    // A Path key starts a new entry, and keys met before the first Path are ignored.
    if (sKey == "Path") {
      AEntries.emplace_back();
      rEntry = &AEntries.back();
      rEntry->sPath = sValue;
    } else if (!rEntry) {
      continue;
    } else if (sKey == "Folder") {
      rEntry->bFolder = sValue == "+";
    } else if (sKey == "Attributes" || sKey == "Mode") {
      // An Attributes value starting with 'D' marks a folder, besides the Folder key.
      if (!sValue.empty() && sValue[0] == 'D') rEntry->bFolder = true;
      if (Has_Link_Mode(sValue)) rEntry->bSymbolic_Link = true;
    } else if ((sKey == "Symbolic Link" || sKey == "Link") && !sValue.empty()) {
      rEntry->bSymbolic_Link = true;
      rEntry->sLink_Target = sValue;
    } else if (sKey == "Hard Link" && !sValue.empty()) {
      rEntry->bHard_Link = true;
      rEntry->sLink_Target = sValue;
    }
  }

  // Formats such as zip keep a link's target as its contents.
  for (TArchive_Entry& Entry : AEntries) {
    if (!Entry.bSymbolic_Link || !Entry.sLink_Target.empty()) continue;
    std::string sTarget;
    const auto iRead = Run_Process_Output(Command(AFolder, {"x", "-so", "-spd", "--", AArchive, Entry.sPath}),
                                          Archiver_Options(), sTarget, AError);
    // Any failed read fails the whole listing, and the entries gathered so far stay in AEntries.
    if (!iRead || *iRead != 0) return false;
    Entry.sLink_Target = sTarget;
  }
  return true;
}

std::optional<std::string> Find_Escaping_Entry(const std::vector<TArchive_Entry>& AEntries,
                                               const std::string& ADestination) {
  std::set<std::string> Link_Paths;
  for (const TArchive_Entry& Entry : AEntries)
    if (Entry.bSymbolic_Link) Link_Paths.insert(Joined(Segments(Entry.sPath), Segments(Entry.sPath).size()));

  std::error_code ec;
  const fs::path Root = fs::weakly_canonical(fs::absolute(ADestination, ec), ec);

  for (const TArchive_Entry& Entry : AEntries) {
    // Empty, absolute and ".." paths are rejected before any other check.
    if (Entry.sPath.empty() || Is_Absolute(Entry.sPath) || Has_Parent_Segment(Entry.sPath)) return Entry.sPath;
    const std::vector<std::string> vSegments = Segments(Entry.sPath);
    if (vSegments.empty()) {
      // "." is the destination folder itself (tar and zip made from inside
      // a folder store it so): nothing to write outside.
      if (Entry.bFolder && !Entry.bSymbolic_Link && !Entry.bHard_Link) continue;
      return Entry.sPath;
    }
    // A link outside the tree is rejected even before anything is written through it.
    if (Entry.bSymbolic_Link && !Link_Stays_Inside(Entry.sPath, Entry.sLink_Target)) return Entry.sPath;
    // A hard link names another entry of the archive.
    if (Entry.bHard_Link && (Is_Absolute(Entry.sLink_Target) || Has_Parent_Segment(Entry.sLink_Target)))
      return Entry.sPath;
    // Below a link of the archive, the real place depends on the link.
    for (size_t i = 1; i < vSegments.size(); ++i)
      if (Link_Paths.count(Joined(vSegments, i))) return Entry.sPath;
    // A link already in the destination must not lead the writing outside.
    fs::path Current = Root;
    // The walk stops at the first component missing from disk. Each existing symbolic link is
    // resolved and must stay under Root.
    for (const std::string& sSegment : vSegments) {
      Current /= sSegment;
      const auto Status = fs::symlink_status(Current, ec);
      if (ec || !fs::exists(Status)) break;
      if (fs::is_symlink(Status)) {
        const fs::path Target = fs::weakly_canonical(Current, ec);
        if (ec || !Inside(Target, Root)) return Entry.sPath;
      }
    }
  }
  // No entry escapes.
  return std::nullopt;
}
