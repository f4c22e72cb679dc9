// Whether extracting an archive's entries would write or point outside the
// destination.
#include <filesystem>
#include <set>

#include "platform/archiver.h"

namespace fs = std::filesystem;

namespace {

// Archive paths may use either separator, whatever system wrote them.
std::vector<std::string> Segments(const std::string& APath) {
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
  return APath.size() >= 2 && APath[1] == ':';  // a drive letter
}

bool Has_Parent_Segment(const std::string& APath) {
  for (const std::string& s : Segments(APath))
    if (s == "..") return true;
  return false;
}

std::string Joined(const std::vector<std::string>& ASegments, size_t ACount) {
  std::string sResult;
  for (size_t i = 0; i < ACount; ++i) sResult += (i ? "/" : "") + ASegments[i];
  return sResult;
}

// A symbolic link's target read from where the link sits: it must not climb
// above the tree's root.
bool Link_Stays_Inside(const std::string& AEntry_Path, const std::string& ATarget) {
  if (ATarget.empty() || Is_Absolute(ATarget)) return false;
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
    if (itRoot->empty()) continue;  // a trailing separator
    if (itPath == APath.end() || *itPath != *itRoot) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> Find_Escaping_Entry(const std::vector<TArchive_Entry>& AEntries,
                                               const std::string& ADestination) {
  std::set<std::string> Link_Paths;
  for (const TArchive_Entry& Entry : AEntries)
    if (Entry.bSymbolic_Link) Link_Paths.insert(Joined(Segments(Entry.sPath), Segments(Entry.sPath).size()));

  std::error_code ec;
  const fs::path Root = fs::weakly_canonical(fs::absolute(ADestination, ec), ec);

  for (const TArchive_Entry& Entry : AEntries) {
    if (Entry.sPath.empty() || Is_Absolute(Entry.sPath) || Has_Parent_Segment(Entry.sPath)) return Entry.sPath;
    const std::vector<std::string> vSegments = Segments(Entry.sPath);
    if (vSegments.empty()) {
      // "." is the destination folder itself (tar and zip made from inside
      // a folder store it so): nothing to write outside.
      if (Entry.bFolder && !Entry.bSymbolic_Link && !Entry.bHard_Link) continue;
      return Entry.sPath;
    }
    if (Entry.bSymbolic_Link && !Link_Stays_Inside(Entry.sPath, Entry.sLink_Target)) return Entry.sPath;
    // A hard link names another entry of the archive.
    if (Entry.bHard_Link && (Is_Absolute(Entry.sLink_Target) || Has_Parent_Segment(Entry.sLink_Target)))
      return Entry.sPath;
    // Below a link of the archive, the real place depends on the link.
    for (size_t i = 1; i < vSegments.size(); ++i)
      if (Link_Paths.count(Joined(vSegments, i))) return Entry.sPath;
    // A link already in the destination must not lead the writing outside.
    fs::path Current = Root;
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
  return std::nullopt;
}
