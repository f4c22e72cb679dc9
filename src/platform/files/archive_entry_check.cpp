// Whether extracting an archive's entries would write or point outside the
// destination.
#include <filesystem>
#include <map>

#include "platform/files/archiver.h"

namespace fs = std::filesystem;

namespace {

using TSegments = std::vector<std::string>;

// Archive paths may use either separator, whatever system wrote them.
TSegments Segments(const std::string& APath) {
  TSegments vSegments;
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

std::string Joined(const TSegments& ASegments, size_t ACount) {
  std::string sResult;
  for (size_t i = 0; i < ACount; ++i) sResult += (i ? "/" : "") + ASegments[i];
  return sResult;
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

// Follows paths inside the destination as the system will once the archive
// is extracted: through the symbolic links the archive makes (whatever their
// order in it) and those already on disk.
class TLink_Resolver {
 public:
  TLink_Resolver(const std::vector<TArchive_Entry>& AEntries, fs::path ARoot) : Root(std::move(ARoot)) {
    for (const TArchive_Entry& Entry : AEntries) {
      const TSegments vSegments = Segments(Entry.sPath);
      const std::string sKey = Joined(vSegments, vSegments.size());
      if (Entry.bSymbolic_Link)
        Links[sKey] = Entry.sLink_Target;
      else
        Links.emplace(sKey, std::nullopt);  // a link of the same path wins: it may come last
    }
  }

  // The segments, below the destination, of where APath leads when read from
  // the folder AFrom (segments below the destination too); nothing when it
  // leaves the destination or does not resolve.
  std::optional<TSegments> Resolve(TSegments AFrom, const std::string& APath) const {
    int iLinks_Followed = 0;
    if (!Walk(AFrom, Segments(APath), iLinks_Followed)) return std::nullopt;
    return AFrom;
  }

  // Where a symbolic link's target leads when the link is in the folder AFrom.
  std::optional<TSegments> Resolve_Target(TSegments AFrom, const std::string& ATarget) const {
    if (ATarget.empty() || Is_Absolute(ATarget)) return std::nullopt;
    return Resolve(std::move(AFrom), ATarget);
  }

  bool Is_Archive_Link(const std::string& AKey) const {
    const auto it = Links.find(AKey);
    return it != Links.end() && it->second;
  }

 private:
  // As many links as the system itself follows before giving up (ELOOP).
  static constexpr int iMax_Links = 40;

  bool Walk(TSegments& AAt, const TSegments& ASteps, int& ALinks_Followed) const {
    for (const std::string& sStep : ASteps) {
      if (sStep == "..") {
        if (AAt.empty()) return false;  // above the destination
        AAt.pop_back();
        continue;
      }
      AAt.push_back(sStep);
      const auto it = Links.find(Joined(AAt, AAt.size()));
      const bool bArchive_Link = it != Links.end() && it->second;
      // What is on disk may stay where the archive puts a folder or a file
      // (the extraction goes into an existing folder through a link), so it
      // must lead inside as well.
      if (!Follow_Disk_Link(AAt, !bArchive_Link)) return false;
      if (!bArchive_Link) continue;
      // A link's target is read from the folder that holds the link.
      const std::string& sTarget = *it->second;
      if (sTarget.empty() || Is_Absolute(sTarget) || ++ALinks_Followed > iMax_Links) return false;
      AAt.pop_back();
      if (!Walk(AAt, Segments(sTarget), ALinks_Followed)) return false;
    }
    return true;
  }

  // A link already in the destination: false when it leads outside; else,
  // with AMove, AAt becomes where it leads.
  bool Follow_Disk_Link(TSegments& AAt, bool AMove) const {
    std::error_code ec;
    const fs::path Current = Root / Joined(AAt, AAt.size());
    if (!fs::is_symlink(fs::symlink_status(Current, ec))) return true;
    const fs::path Target = fs::weakly_canonical(Current, ec);
    if (ec || !Inside(Target, Root)) return false;
    if (AMove) AAt = Segments(Target.lexically_relative(Root).generic_string());
    return true;
  }

  fs::path Root;
  // Every path of the archive, with its target when it is a symbolic link.
  std::map<std::string, std::optional<std::string>> Links;
};

}  // namespace

std::optional<std::string> Find_Escaping_Entry(const std::vector<TArchive_Entry>& AEntries,
                                               const std::string& ADestination) {
  std::error_code ec;
  const fs::path Root = fs::weakly_canonical(fs::absolute(ADestination, ec), ec);
  const TLink_Resolver Resolver(AEntries, Root);

  for (const TArchive_Entry& Entry : AEntries) {
    if (Entry.sPath.empty() || Is_Absolute(Entry.sPath) || Has_Parent_Segment(Entry.sPath)) return Entry.sPath;
    const TSegments vSegments = Segments(Entry.sPath);
    if (vSegments.empty()) {
      // "." is the destination folder itself (tar and zip made from inside
      // a folder store it so): nothing to write outside.
      if (Entry.bFolder && !Entry.bSymbolic_Link && !Entry.bHard_Link) continue;
      return Entry.sPath;
    }
    // Below a link of the archive, the real place depends on the link.
    for (size_t i = 1; i < vSegments.size(); ++i)
      if (Resolver.Is_Archive_Link(Joined(vSegments, i))) return Entry.sPath;
    // Each step of the path, through the links already in the destination
    // and, for a symbolic link, on through its target.
    if (!Resolver.Resolve({}, Entry.sPath)) return Entry.sPath;
    // The link's own target too, should another entry of the same path be
    // the one that stays.
    if (Entry.bSymbolic_Link) {
      const auto Folder = Resolver.Resolve({}, Joined(vSegments, vSegments.size() - 1));
      if (!Folder || !Resolver.Resolve_Target(*Folder, Entry.sLink_Target)) return Entry.sPath;
    }
    // A hard link names another entry of the archive, from the destination:
    // the file it reaches must be inside, whichever links lead there.
    if (Entry.bHard_Link && (Entry.sLink_Target.empty() || Is_Absolute(Entry.sLink_Target) ||
                             Has_Parent_Segment(Entry.sLink_Target) || !Resolver.Resolve({}, Entry.sLink_Target)))
      return Entry.sPath;
  }
  return std::nullopt;
}
