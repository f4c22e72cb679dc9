/*
 * Tests how the per-account temporary folder is chosen and made. Get_Dir_KORVAL_Temp_In builds
 * "KORVAL-<uid>/" below a base folder, creates it with mode 0700 or reuses it, and when numbering
 * is asked it makes the first free numbered folder inside it. A root that is a link, a file, open
 * to group or others, or owned by another account raises ETemp_Folder_Unsafe naming the root, and
 * a root that cannot be made raises ETemp_Folder_Not_Created. Get_Dir_KORVAL_Temp_For chooses by
 * context: the installation's "temp/" folder for the web, a root below TMPDIR otherwise.
 */
#include "foundation/startup/temp_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/files/file_system.h"
#include "platform/sys_utils.h"
#include "platform/files/text_file.h"
#include "support/temp_folder.h"

namespace {

class Temp_Folders : public ::testing::Test {
 protected:
  // Keeps only the permission bits, so a folder made 0700 compares equal to 0700u. lstat reports
  // on a link itself rather than its target, and a missing path gives 0, which never matches.
  static mode_t Mode(const std::string& APath) {
    struct stat Info;
    return lstat(APath.c_str(), &Info) == 0 ? Info.st_mode & 07777 : 0;
  }
  // Members are built in declaration order: sBase reads Temp, and sRoot reads sBase, so these
  // three lines must keep this order.
  TTemp_Folder Temp{"lumden_temp"};
  const std::string sBase = Temp.Dir();
  // Ends with '/' because the functions return folders with a trailing delimiter.
  const std::string sRoot = sBase + "KORVAL-" + std::to_string(geteuid()) + "/";  // the user's root below sBase
};

TEST_F(Temp_Folders, Root_Is_Created_Private) {
  // The first call makes the root.
  EXPECT_EQ(Get_Dir_KORVAL_Temp_In(sBase, geteuid(), false), sRoot);
  EXPECT_EQ(Mode(sRoot), 0700u);
  // Taken again as it is.
  EXPECT_EQ(Get_Dir_KORVAL_Temp_In(sBase, geteuid(), false), sRoot);
}

TEST_F(Temp_Folders, Numbered_Folders_Take_The_Next_Free_Number) {
  ASSERT_EQ(mkdir(sRoot.c_str(), 0700), 0);
  // Number 0 is a folder and number 1 is a plain file, so both are taken and the next free number
  // is 2.
  ASSERT_EQ(mkdir((sRoot + "0").c_str(), 0700), 0);
  ASSERT_TRUE(Write_File_Bytes(sRoot + "1", "a file takes the number too"));
  EXPECT_EQ(Get_Dir_KORVAL_Temp_In(sBase, geteuid(), true), sRoot + "2/");
  EXPECT_TRUE(DirectoryExists(sRoot + "2"));
  EXPECT_EQ(Mode(sRoot + "2"), 0700u);
  // Folder 2 now exists, so the next call gives 3.
  EXPECT_EQ(Get_Dir_KORVAL_Temp_In(sBase, geteuid(), true), sRoot + "3/");
}

// Each case prepares the root in one refused form, checks that both the plain and the numbered
// call raise code 7 with the root in the message, then removes the root so the next case starts
// without one.
TEST_F(Temp_Folders, Unsafe_Roots_Are_Refused) {
  const std::string sElsewhere = sBase + "elsewhere";
  ASSERT_EQ(mkdir(sElsewhere.c_str(), 0700), 0);
  struct TCase {
    const char* sName;
    // A plain function pointer, so the lambdas below cannot capture and receive both paths as
    // arguments.
    void (*Prepare)(const std::string& ARoot, const std::string& AElsewhere);
  } const Cases[] = {
      {"open to group and others", [](const std::string& R, const std::string&) {
         ASSERT_EQ(mkdir(R.c_str(), 0700), 0);
         ASSERT_EQ(chmod(R.c_str(), 0755), 0);
       }},
      {"open to the group only", [](const std::string& R, const std::string&) {
         ASSERT_EQ(mkdir(R.c_str(), 0700), 0);
         ASSERT_EQ(chmod(R.c_str(), 0710), 0);
       }},
      {"a link to a private folder", [](const std::string& R, const std::string& E) {
         // The link is made at the root's name without its trailing '/', pointing to a private
         // folder that this account owns.
         ASSERT_EQ(symlink(E.c_str(), ExcludeTrailingPathDelimiter(R).c_str()), 0);
       }},
      {"a dangling link", [](const std::string& R, const std::string& E) {
         ASSERT_EQ(symlink((E + "/none").c_str(), ExcludeTrailingPathDelimiter(R).c_str()), 0);
       }},
      {"a file", [](const std::string& R, const std::string&) {
         ASSERT_TRUE(Write_File_Bytes(ExcludeTrailingPathDelimiter(R), "x"));
       }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.sName);
    // An ASSERT that fails inside Prepare returns only from the lambda, so the loop still reaches
    // the checks for that case.
    Case.Prepare(sRoot, sElsewhere);
    for (bool bNumbered : {false, true}) {
      try {
        Get_Dir_KORVAL_Temp_In(sBase, geteuid(), bNumbered);
        ADD_FAILURE() << "accepted";
      } catch (const ETemp_Folder_Unsafe& E) {
        EXPECT_EQ(E.iError_Code, 7);
        EXPECT_NE(E.Message().find(sRoot), std::string::npos) << E.Message();
      }
    }
    // The refusal comes before any numbered folder is made, whether through the link or at the
    // root.
    EXPECT_FALSE(Path_Exists(sElsewhere + "/0"));  // nothing made through the link
    EXPECT_FALSE(Path_Exists(sRoot + "0"));
    Remove_Tree(ExcludeTrailingPathDelimiter(sRoot));
  }
}

// A folder made by this account for uid+1 is owned by this account, not by uid+1, so it is
// refused.
TEST_F(Temp_Folders, Root_Of_Another_Account_Is_Refused) {
  // The folder for another account, made by this one: its owner is not the
  // account the folder is for.
  const uid_t iOther = geteuid() + 1;
  const std::string sOther_Root = sBase + "KORVAL-" + std::to_string(iOther);
  ASSERT_EQ(mkdir(sOther_Root.c_str(), 0700), 0);
  EXPECT_THROW(Get_Dir_KORVAL_Temp_In(sBase, iOther, false), ETemp_Folder_Unsafe);
  // And this account's own name held by another owner, when this account may give folders away.
  ASSERT_EQ(mkdir(sRoot.c_str(), 0700), 0);
  // Giving a folder to another owner needs root, so other accounts stop here after the first
  // check.
  if (geteuid() != 0) GTEST_SKIP() << "only root can give the folder to another account";
  ASSERT_EQ(chown(sRoot.c_str(), 65534, 65534), 0);
  EXPECT_THROW(Get_Dir_KORVAL_Temp_In(sBase, geteuid(), false), ETemp_Folder_Unsafe);
}

TEST_F(Temp_Folders, Root_That_Cannot_Be_Made) {
  try {
    // The base folder does not exist, so the root below it cannot be made. The test expects code
    // 8.
    Get_Dir_KORVAL_Temp_In(sBase + "missing/", geteuid(), false);
    FAIL() << "no error";
  } catch (const ETemp_Folder_Not_Created& E) {
    EXPECT_EQ(E.iError_Code, 8);
  }
}

TEST_F(Temp_Folders, By_Context) {
  // The web context: the installation's own folder, made when missing, never numbered.
  const std::string sInstall = sBase + "Install/";
  EXPECT_EQ(Get_Dir_KORVAL_Temp_For(lacKORVAL_Web, sInstall, false), sInstall + "temp/");
  EXPECT_TRUE(DirectoryExists(sInstall + "temp"));
  // A path without a trailing '/', with numbering asked, still gives the same "temp/" folder.
  EXPECT_EQ(Get_Dir_KORVAL_Temp_For(lacKORVAL_Web, sBase + "Install", true), sInstall + "temp/");
  // Elsewhere: below the system temporary folder.
  const char* sSaved = getenv("TMPDIR");
  const std::string sSaved_Value = sSaved ? sSaved : "";
  // TMPDIR points at the test's folder so the desktop root lands there. The old value is restored
  // before any check runs.
  setenv("TMPDIR", sBase.c_str(), 1);
  const std::string sDesktop = Get_Dir_KORVAL_Temp_For(lacKORVAL_Win, sInstall, true);
  if (sSaved)
    setenv("TMPDIR", sSaved_Value.c_str(), 1);
  else
    unsetenv("TMPDIR");
  // The fresh root is empty, so numbering starts at 0.
  EXPECT_EQ(sDesktop, sRoot + "0/");
  EXPECT_EQ(Get_Abbreviation_KORVAL_Temp_Path(), "[TEMP]\\");
}

}  // namespace
