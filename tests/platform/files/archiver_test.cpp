/*
 * Checks the archive helpers. Find_Escaping_Entry takes entries and a destination folder and
 * returns the path of an entry that would land outside it, or nothing. It follows link targets
 * through the archive's own links and through links already on disk. List_Archive reads real
 * archives that the tests first build with Run_Archiver or tar, and Archiver_Program picks the
 * program to run. Each test works in its own temporary folder from the fixture.
 */
#include "platform/files/archiver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/files/file_system.h"
#include "platform/files/process.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Temp is declared before sRoot, so it is constructed first and sRoot can be initialised from its
// path; swapping the two members would read a folder not yet built.
class Archiver : public ::testing::Test {
 protected:
  // Parent folders are created first because an ofstream does not create them, and a stream that
  // fails to open writes nothing and raises no error.
  void Write(const std::string& APath, const std::string& AText) {
    fs::create_directories(fs::path(APath).parent_path());
    std::ofstream(APath) << AText;
  }
  TTemp_Folder Temp{"lumden_arc"};
  const std::string sRoot = Temp.Path();
};

// Each helper sets at most one of the three kind flags, and only the two link helpers give a
// target.
TArchive_Entry File(const char* APath) { return {APath, false, false, false, ""}; }
TArchive_Entry Folder(const char* APath) { return {APath, true, false, false, ""}; }
TArchive_Entry Link(const char* APath, const char* ATarget) { return {APath, false, true, false, ATarget}; }
TArchive_Entry Hard(const char* APath, const char* ATarget) { return {APath, false, false, true, ATarget}; }

struct TEscape_Case {
  const char* sName;
  std::vector<TArchive_Entry> vEntries;
  std::optional<std::string> sEscaping;  // the entry found, nothing when all stay inside
};

// Any parent segment is refused, even one that resolves inside, while dots within a name such as
// x..y are not segments. Backslashes count as separators, and absolute, drive-letter and empty
// paths are reported as they stand.
TEST_F(Archiver, Entry_Paths_That_Would_Leave_The_Destination) {
  const TEscape_Case Cases[] = {
      {"plain entries", {File("a.txt"), File("sub/b.txt"), File("./c"), File("x..y/..z")}, std::nullopt},
      {"parent segment", {File("a.txt"), File("../x")}, "../x"},
      {"parent inside the path", {File("sub/../../x")}, "sub/../../x"},
      {"parent even when it stays inside", {File("sub/../x")}, "sub/../x"},
      {"Windows separators", {File("..\\x")}, "..\\x"},
      {"absolute", {File("/etc/passwd")}, "/etc/passwd"},
      {"drive letter", {File("C:x")}, "C:x"},
      {"empty path", {File("")}, ""},
      {"the destination itself, as tar and zip of \".\" store it", {Folder("."), Folder("./"), File("./a")}, std::nullopt},
      {"a file in place of the destination", {File(".")}, "."},
      {"a link in place of the destination", {Link(".", "/etc")}, "."},
      {"link inside", {Link("sub/l", "../a.txt"), File("a.txt")}, std::nullopt},
      {"link to a sibling folder", {Link("l", "sub/deeper")}, std::nullopt},
      {"absolute link", {Link("l", "/etc")}, "l"},
      {"link climbing out", {Link("sub/l", "../../x")}, "sub/l"},
      {"link with no target", {Link("l", "")}, "l"},
      {"entry below a link of the archive", {Link("l", "."), Link("l/m", "../x")}, "l/m"},
      {"hard link out", {Hard("h", "../x")}, "h"},
      {"hard link inside", {Hard("h", "sub/a")}, std::nullopt},
  };
  // EXPECT rather than ASSERT lets every case run, with its name printed on a mismatch.
  for (const TEscape_Case& Case : Cases)
    EXPECT_EQ(Find_Escaping_Entry(Case.vEntries, sRoot), Case.sEscaping) << Case.sName;
}

// Targets resolve through the archive's other links in either list order: with y pointing at the
// destination, y/.. is its parent. A cycle between a and b is reported rather than followed
// forever.
TEST_F(Archiver, Link_Targets_Are_Followed_Through_The_Archives_Own_Links) {
  const TEscape_Case Cases[] = {
      {"a link to the destination, then up through it", {Link("y", "."), Link("x", "y/..")}, "x"},
      {"the same, the links in the other order", {Link("x", "y/.."), Link("y", ".")}, "x"},
      {"a link to its parent, then up through it", {Link("sub/y", ".."), Link("sub/x", "y/..")}, "sub/x"},
      {"a chain of links that ends inside", {Link("y", "."), Link("x", "y/sub"), Link("sub/z", "../y/sub")},
       std::nullopt},
      {"links that point at each other", {Link("a", "b"), Link("b", "a")}, "a"},
      {"a hard link through a link going up", {Hard("h", "x/f"), Link("y", "."), Link("x", "y/..")}, "h"},
      {"a hard link through a link inside", {Link("l", "sub"), Hard("h", "l/a")}, std::nullopt},
  };
  for (const TEscape_Case& Case : Cases)
    EXPECT_EQ(Find_Escaping_Entry(Case.vEntries, sRoot), Case.sEscaping) << Case.sName;
}

// The destination already holds out, an absolute link to a folder beside it, and in, a relative
// link to a folder inside. Entries aimed through out are reported and those through in are not. A
// Folder entry named out is reported itself, since the existing link stays and out/x would land
// outside.
TEST_F(Archiver, A_Hard_Link_Through_A_Link_Already_In_The_Destination_Must_Not_Lead_Out) {
  fs::create_directories(sRoot + "/outside");
  fs::create_directories(sRoot + "/dest/inner");
  fs::create_directory_symlink(sRoot + "/outside", sRoot + "/dest/out");
  fs::create_directory_symlink("inner", sRoot + "/dest/in");
  EXPECT_EQ(Find_Escaping_Entry({Hard("h", "out/secret")}, sRoot + "/dest"), "h");
  EXPECT_EQ(Find_Escaping_Entry({Hard("h", "in/a")}, sRoot + "/dest"), std::nullopt);
  EXPECT_EQ(Find_Escaping_Entry({Link("l", "out/secret")}, sRoot + "/dest"), "l");
  // A folder of the archive does not replace a link already there.
  EXPECT_EQ(Find_Escaping_Entry({Folder("out"), File("out/x")}, sRoot + "/dest"), "out");
}

// Here in is an absolute link that still ends inside, and the destination passed with a trailing
// slash must still be recognised as its target's parent.
TEST_F(Archiver, A_Link_Already_In_The_Destination_Must_Not_Lead_Out) {
  fs::create_directories(sRoot + "/outside");
  fs::create_directories(sRoot + "/dest/inner");
  fs::create_directory_symlink(sRoot + "/outside", sRoot + "/dest/out");
  fs::create_directory_symlink(sRoot + "/dest/inner", sRoot + "/dest/in");
  EXPECT_EQ(Find_Escaping_Entry({File("out/x")}, sRoot + "/dest"), "out/x");
  EXPECT_EQ(Find_Escaping_Entry({File("in/x")}, sRoot + "/dest/"), std::nullopt);
}

// The source is given with a trailing slash, yet paths are listed under src/, and the stored link
// to /etc is what Find_Escaping_Entry reports. A missing file and a plain text file both make
// List_Archive return false.
TEST_F(Archiver, Listing_Reads_Paths_Folders_And_Link_Targets) {
  Write(sRoot + "/src/a.txt", "a");
  Write(sRoot + "/src/sub/b.txt", "b");
  fs::create_directory_symlink("/etc", sRoot + "/src/etc_link");
  const std::string sArchive = sRoot + "/x.7z";
  // -snl keeps the link as a link.
  ASSERT_EQ(Run_Archiver("", {"a", "-snl", "--", sArchive, sRoot + "/src/"}), 0);

  std::vector<TArchive_Entry> vEntries;
  ASSERT_TRUE(List_Archive(sArchive, vEntries));
  std::map<std::string, TArchive_Entry> Entries;
  for (const auto& Entry : vEntries) Entries[Entry.sPath] = Entry;
  ASSERT_EQ(Entries.count("src/sub/b.txt"), 1u);
  EXPECT_TRUE(Entries["src/sub"].bFolder);
  EXPECT_FALSE(Entries["src/a.txt"].bFolder);
  EXPECT_TRUE(Entries["src/etc_link"].bSymbolic_Link);
  EXPECT_EQ(Entries["src/etc_link"].sLink_Target, "/etc");
  EXPECT_EQ(Find_Escaping_Entry(vEntries, sRoot + "/dest"), "src/etc_link");

  EXPECT_FALSE(List_Archive(sRoot + "/missing.7z", vEntries));
  Write(sRoot + "/not_an_archive.zip", "plain text");
  EXPECT_FALSE(List_Archive(sRoot + "/not_an_archive.zip", vEntries));
}

// tar stores the second name of the same file, twin, as a hard link, so the listing gives twin the
// first name as its target, in UTF-8 like the folder name.
TEST_F(Archiver, Listing_Gives_Names_In_UTF8_And_Hard_Links_With_Their_Target) {
  Write(sRoot + "/src/\u00e9t\u00e9/a.txt", "a");
  fs::create_hard_link(sRoot + "/src/\u00e9t\u00e9/a.txt", sRoot + "/src/twin");
  const std::string sTar = sRoot + "/x.tar";
  TProcess_Options Options;
  Options.bHidden = true;
  ASSERT_EQ(Wait_Process(Start_Process({"tar", "-C", sRoot + "/src", "-cf", sTar, "\u00e9t\u00e9", "twin"}, Options)),
            0);
  const std::string s7z = sRoot + "/x.7z";
  ASSERT_EQ(Run_Archiver("", {"a", "--", s7z, sRoot + "/src/\u00e9t\u00e9"}), 0);

  std::vector<TArchive_Entry> vEntries;
  ASSERT_TRUE(List_Archive(sTar, vEntries));
  std::map<std::string, TArchive_Entry> Entries;
  for (const auto& Entry : vEntries) Entries[Entry.sPath] = Entry;
  EXPECT_TRUE(Entries["\u00e9t\u00e9"].bFolder);
  EXPECT_TRUE(Entries["twin"].bHard_Link);
  EXPECT_EQ(Entries["twin"].sLink_Target, "\u00e9t\u00e9/a.txt");

  ASSERT_TRUE(List_Archive(s7z, vEntries));
  // The map is cleared because the tar listing also held the same accented file path, which would
  // let the count check pass even if the 7z listing lacked it.
  Entries.clear();
  for (const auto& Entry : vEntries) Entries[Entry.sPath] = Entry;
  EXPECT_EQ(Entries.count("\u00e9t\u00e9/a.txt"), 1u);
}

// Without an executable 7za in the folder, an empty folder argument included, the bare name is
// returned for a PATH search. Once the file has owner permissions, its full path is returned, and
// a trailing slash adds no second separator.
TEST_F(Archiver, Program_From_The_Folder_When_Executable_Else_From_Path) {
  EXPECT_EQ(Archiver_Program(""), "7za");
  EXPECT_EQ(Archiver_Program(sRoot), "7za");
  Write(sRoot + "/7za", "#!/bin/sh\n");
  EXPECT_EQ(Archiver_Program(sRoot), "7za") << "not executable";
  fs::permissions(sRoot + "/7za", fs::perms::owner_all);
  EXPECT_EQ(Archiver_Program(sRoot), sRoot + "/7za");
  EXPECT_EQ(Archiver_Program(sRoot + "/"), sRoot + "/7za");
}

}  // namespace
