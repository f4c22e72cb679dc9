// The 7za archiver (Debian's p7zip-full), run as an outside program for its
// three command lines (add a folder, add a file, extract), and the reading of
// an archive's entries (libarchive) that lets extraction refuse an archive
// writing outside its destination before 7za runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The program to run: AFolder/7za when it is there and executable, else 7za
// from PATH.
std::string Archiver_Program(const std::string& AFolder);

// Runs the archiver with the arguments, hidden, and waits. Its exit code, or
// nothing when it could not start (AError tells why).
std::optional<int> Run_Archiver(const std::string& AFolder, const std::vector<std::string>& AArgs,
                                std::string* AError = nullptr);

struct TArchive_Entry {
  std::string sPath;         // as stored in the archive
  bool bFolder = false;
  bool bSymbolic_Link = false;
  bool bHard_Link = false;
  std::string sLink_Target;  // for a link: where it points
};

// Lists the entries of an archive of the formats 7za reads here (7z, zip,
// tar and their compressed forms...), link targets included, without running
// a program. False when the archive cannot be read (AError tells why).
// AArchiver_Type receives the archiver's name ("-t" switch) of the format
// found, outermost compression first ("zip", "7z", "tar", "gzip"...), or ""
// when the archiver has no type of that name: extraction passes it, so that
// the archiver reads the archive as it was listed, never by its own guess.
bool List_Archive(const std::string& AArchive, std::vector<TArchive_Entry>& AEntries, std::string* AError = nullptr,
                  std::string* AArchiver_Type = nullptr);

// The path of the first entry that extracting into ADestination would write
// outside it, or that would point outside it: an absolute path, a ".."
// segment, a symbolic link whose target leaves the tree, a hard link to a
// place outside it, an entry below a link of the archive, or an entry that
// would go through a link already in the destination pointing outside it.
// Link targets are followed step by step through the links that the archive
// itself makes and those already in the destination; a target that does not
// resolve (a loop) counts as leaving. Nothing when every entry stays inside.
std::optional<std::string> Find_Escaping_Entry(const std::vector<TArchive_Entry>& AEntries,
                                               const std::string& ADestination);
