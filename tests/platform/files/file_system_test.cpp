/*
 * Checks the file helpers against a real temporary folder. Tree removal must unlink symbolic links
 * instead of descending through them, and must clear read-only entries. The read-only flag must
 * mean that no write bit is set. A content copy must refuse an existing target unless overwriting
 * is allowed, and must refuse a target that names its own source.
 */
#include "platform/files/file_system.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh fixture object, so Temp gives every test a folder of its own.
class File_System : public ::testing::Test {
 protected:
  // The temporary stream creates or truncates the file and closes it at the end of the full
  // expression, so the text is on disk before the next statement runs.
  void Write(const std::string& APath, const std::string& AText) { std::ofstream(APath) << AText; }
  TTemp_Folder Temp{"lumden_fs"};
  // sRoot reads Temp, so it must stay declared after Temp, since members are built in declaration
  // order.
  const std::string sRoot = Temp.Path();
};

TEST_F(File_System, Tree_Removal_Never_Follows_A_Link_Out) {
  const std::string sOutside = sRoot + "/outside";
  const std::string sTree = sRoot + "/tree";
  fs::create_directories(sOutside + "/keep");
  Write(sOutside + "/keep/precious.txt", "x");
  fs::create_directories(sTree + "/sub/deeper");
  Write(sTree + "/sub/deeper/f.txt", "y");
  // A folder link and a file link both point outside the tree; following either one during removal
  // would delete precious.txt and fail the last check.
  fs::create_directory_symlink(sOutside, sTree + "/sub/link_to_outside");
  fs::create_symlink(sOutside + "/keep/precious.txt", sTree + "/file_link");
  // The link's target never exists, so removal has to act on the link itself rather than on what
  // it names.
  fs::create_symlink(sRoot + "/nowhere", sTree + "/dangling");
  // Read-only files and folders go too.
  Write(sTree + "/sub/deeper/ro.txt", "z");
  fs::permissions(sTree + "/sub/deeper/ro.txt", fs::perms::owner_read);
  // With no write bit on "deeper", its entries cannot be unlinked as they stand, yet Remove_Tree
  // still has to succeed.
  fs::permissions(sTree + "/sub/deeper", fs::perms::owner_read | fs::perms::owner_exec);

  // The path ends with a slash and must still name the tree folder itself.
  EXPECT_TRUE(Remove_Tree(sTree + "/"));
  EXPECT_FALSE(Path_Exists(sTree));
  EXPECT_TRUE(fs::exists(sOutside + "/keep/precious.txt"));
}

TEST_F(File_System, A_Tree_That_Is_Itself_A_Link_Loses_Only_The_Link) {
  fs::create_directories(sRoot + "/real");
  Write(sRoot + "/real/f.txt", "x");
  fs::create_directory_symlink(sRoot + "/real", sRoot + "/alias");
  // With the trailing slash the path could resolve through the link into "real"; only the link may
  // go.
  EXPECT_TRUE(Remove_Tree(sRoot + "/alias/"));
  EXPECT_FALSE(Path_Exists(sRoot + "/alias"));
  EXPECT_TRUE(fs::exists(sRoot + "/real/f.txt"));
  // A path that does not exist reports false rather than success.
  EXPECT_FALSE(Remove_Tree(sRoot + "/missing"));
}

TEST_F(File_System, Read_Only_Is_The_Absence_Of_Write_Bits) {
  const std::string sFile = sRoot + "/f.txt";
  Write(sFile, "x");
  EXPECT_FALSE(Is_Read_Only(sFile));
  ASSERT_TRUE(Set_Read_Only(sFile, true));
  EXPECT_TRUE(Is_Read_Only(sFile));
  struct stat Info{};
  stat(sFile.c_str(), &Info);
  // All three write bits must be cleared, not just the owner's.
  EXPECT_EQ(Info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH), 0u);
  ASSERT_TRUE(Set_Read_Only(sFile, false));
  EXPECT_FALSE(Is_Read_Only(sFile));
}

TEST_F(File_System, Copy_Refuses_Itself_And_Existing_Files_Unless_Asked) {
  const std::string sSource = sRoot + "/a.txt";
  Write(sSource, "source");
  Write(sRoot + "/b.txt", "old");
  EXPECT_FALSE(Copy_File_Contents(sSource, sRoot + "/b.txt", false));
  EXPECT_TRUE(Copy_File_Contents(sSource, sRoot + "/b.txt", true));
  // "/./a.txt" is different text for the same file, so the refusal cannot rest on comparing
  // strings; opening the target for writing first could empty the source.
  EXPECT_FALSE(Copy_File_Contents(sSource, sRoot + "/./a.txt", true));
  EXPECT_EQ(fs::file_size(sSource), 6u) << "a copy onto itself must not empty the file";
  EXPECT_FALSE(Copy_File_Contents(sRoot + "/missing", sRoot + "/c.txt", true));
}

}  // namespace
