/*
 * Tests the file helpers against a real temporary folder: copy modes, file lookup by name in
 * another case, unique names, deletion, name and e-mail checks, text encodings, the icon, the
 * account name, program launching and archives. The File_Helpers fixture gives each test a fresh
 * folder. Its Write and Read helpers handle raw bytes, so the expectations compare exact content.
 * The archive tests build their inputs with tar or the archiver through Start_Process or
 * Run_Archiver. They then check that Unzip_File either restores the files or refuses entries that
 * would land outside the destination.
 */
#include "foundation/helpers/file_helpers.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/account.h"
#include "platform/files/archiver.h"
#include "platform/files/file_system.h"
#include "platform/files/process.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class File_Helpers : public ::testing::Test {
 protected:
  // Creates any missing parent folders first, so a test can write a nested path in one call. The
  // binary stream keeps line breaks as given, which the text-file tests rely on.
  void Write(const std::string& APath, const std::string& AText) {
    fs::create_directories(fs::path(APath).parent_path());
    std::ofstream(APath, std::ios::binary) << AText;
  }
  // Returns the whole file as bytes; a file that cannot be opened gives an empty string.
  static std::string Read(const std::string& APath) {
    std::ifstream File(APath, std::ios::binary);
    std::stringstream Text;
    Text << File.rdbuf();
    return Text.str();
  }
  // Each test gets its own folder. sRoot is initialized after Temp because members initialize in
  // declaration order. Paths are built by plain concatenation, so Dir() is expected to end with a
  // slash.
  TTemp_Folder Temp{"lumden_files"};
  const std::string sRoot = Temp.Dir();
};

// ---------------------------------------------------------------------------
// Copies

TEST_F(File_Helpers, Copy_Modes_Against_Existing_And_Read_Only_Destinations) {
  enum TDestination { dNone, dExisting, dRead_Only };
  struct TCase {
    int iMode;
    TDestination iDestination;
    bool bRead_Only_Flag;
    bool bExpected;
    const char* sExpected_Content;  // of the destination named on entry
  } const Cases[] = {
      {0, dNone, false, true, "source"},     {0, dExisting, false, false, "old"},
      {0, dRead_Only, false, false, "old"},  {1, dNone, false, true, "source"},
      {1, dExisting, false, true, "source"}, {1, dRead_Only, false, true, "source"},
      {1, dNone, true, true, "source"},      {2, dNone, false, true, "source"},
      {2, dExisting, false, true, "old"},    {3, dNone, false, false, nullptr},
  };
  // All cases share the same source and target paths, so each round first removes the target and
  // the target_1 left by an earlier round, then rewrites the source.
  for (const TCase& Case : Cases) {
    const std::string sCase = "mode " + std::to_string(Case.iMode) + " destination " + std::to_string(Case.iDestination);
    const std::string sSource = sRoot + "source.txt";
    const std::string sTarget = sRoot + "target.txt";
    Remove_Entry(sTarget);
    Remove_Entry(sRoot + "target_1.txt");
    Write(sSource, "source");
    if (Case.iDestination != dNone) Write(sTarget, "old");
    // A read-only destination is refused by mode 0 but overwritten by mode 1.
    if (Case.iDestination == dRead_Only) Set_Read_Only(sTarget, true);

    // The destination is passed by reference and may be renamed. In mode 2 with an existing target
    // it comes back as target_1.txt, while target.txt keeps "old".
    std::string sDestination = sTarget;
    EXPECT_EQ(Copy_File_With_Mode(sSource, sDestination, Case.bRead_Only_Flag, Case.iMode, false), Case.bExpected)
        << sCase;
    // A null expected content means the target must not exist; only the mode 3 case uses it, and
    // that copy fails.
    if (Case.sExpected_Content)
      EXPECT_EQ(Read(sTarget), Case.sExpected_Content) << sCase;
    else
      EXPECT_FALSE(Path_Exists(sTarget)) << sCase;
    if (Case.iMode == 2 && Case.iDestination == dExisting) {
      EXPECT_EQ(sDestination, sRoot + "target_1.txt") << sCase;
      EXPECT_EQ(Read(sDestination), "source") << sCase;
    }
    // The file at the returned name carries the flag asked for. So overwriting a read-only target
    // in mode 1 without the flag leaves it writable.
    if (Case.bExpected) {
      EXPECT_EQ(Is_Read_Only(sDestination), Case.bRead_Only_Flag) << sCase;
    }
  }
}

TEST_F(File_Helpers, A_Name_Typed_In_Another_Case_Finds_The_File_Of_The_Folder) {
  Write(sRoot + "g/Graph.xls", "1");
  Write(sRoot + "g/graph.XLS", "2");
  // This folder matches graph.xls.d in another case, but it is not a file, so it must not be
  // returned.
  fs::create_directories(sRoot + "g/GRAPH.XLS.d");
  EXPECT_EQ(Resolve_File_Case(sRoot + "g/Graph.xls"), sRoot + "g/Graph.xls");  // exact first
  EXPECT_EQ(Resolve_File_Case(sRoot + "g/GRAPH.xls"), sRoot + "g/Graph.xls");  // first in name order
  EXPECT_EQ(Resolve_File_Case(sRoot + "g/graph.xls.d"), sRoot + "g/graph.xls.d") << "folders are not files";
  // When no file matches, the path comes back unchanged, as it also does for a missing folder and
  // an empty path.
  EXPECT_EQ(Resolve_File_Case(sRoot + "g/other.xls"), sRoot + "g/other.xls");
  EXPECT_EQ(Resolve_File_Case(sRoot + "missing/Graph.xls"), sRoot + "missing/Graph.xls");
  EXPECT_EQ(Resolve_File_Case(""), "");
}

TEST_F(File_Helpers, Copy_Onto_Itself_Counts_As_Done_And_Keeps_The_Contents) {
  const std::string sFile = sRoot + "a.txt";
  Write(sFile, "keep me");
  std::string sSame = sFile;
  // Source and destination are the same file: the copy reports success, applies only the read-only
  // flag and keeps the contents.
  EXPECT_TRUE(Copy_File_With_Mode(sFile, sSame, true, 0, false));
  EXPECT_TRUE(Is_Read_Only(sFile));
  // Clears the flag set by the first call, so the next copy starts from a writable file.
  Set_Read_Only(sFile, false);
  EXPECT_TRUE(Copy_File(sFile, sRoot + "./a.txt", false, false, true));  // the same file, spelt otherwise
  EXPECT_EQ(Read(sFile), "keep me");
}

// With the fifth argument set, a failed copy throws EFile_Not_Copied with code 2 and the
// destination in its message. Without it, the same failure returns false. A missing source fails
// too.
TEST_F(File_Helpers, Failed_Copy_Raises_Code_2_When_Asked) {
  Write(sRoot + "a.txt", "a");
  Write(sRoot + "b.txt", "b");
  try {
    Copy_File(sRoot + "a.txt", sRoot + "b.txt", false, true, true);
    FAIL() << "an existing destination in mode 0 must raise";
  } catch (const EFile_Not_Copied& E) {
    EXPECT_EQ(E.iError_Code, 2);
    EXPECT_NE(E.Message().find(sRoot + "b.txt"), std::string::npos);
  }
  EXPECT_THROW(Copy_File(sRoot + "missing.txt", sRoot + "c.txt", false, false, true), EFile_Not_Copied);
  EXPECT_FALSE(Copy_File(sRoot + "missing.txt", sRoot + "c.txt", false, false, false));
}

TEST_F(File_Helpers, Unique_File_Names) {
  Write(sRoot + "a.txt", "");
  Write(sRoot + "a_1.txt", "");
  Write(sRoot + "noext", "");
  // The suffix counter starts at 1 and skips names already taken. a.txt and a_1.txt exist, so the
  // result is a_2.txt. A free name comes back unchanged, and a name without an extension gets the
  // suffix at its end.
  EXPECT_EQ(Get_Unique_Filename(sRoot + "a.txt"), sRoot + "a_2.txt");
  EXPECT_EQ(Get_Unique_Filename(sRoot + "b.txt"), sRoot + "b.txt");
  EXPECT_EQ(Get_Unique_Filename(sRoot + "noext"), sRoot + "noext_1");
  const std::string sTemp = Get_Temp_Dir();
  EXPECT_EQ(sTemp.back(), '/');
}

// ---------------------------------------------------------------------------
// Deletion

TEST_F(File_Helpers, Delete_Dir_Keeps_The_Folder_A_Link_Points_To) {
  Write(sRoot + "outside/precious.txt", "x");
  Write(sRoot + "tree/sub/f.txt", "y");
  Write(sRoot + "tree/read_only.txt", "z");
  Set_Read_Only(sRoot + "tree/read_only.txt", true);
  Write(sRoot + "tree/.hidden", "h");
  // The link inside the tree points to a folder outside it. Delete_Dir must remove the link
  // without following it, so precious.txt survives.
  fs::create_directory_symlink(sRoot + "outside", sRoot + "tree/sub/to_outside");
  // The tree also holds a read-only file and a hidden file, and both must go with it.
  EXPECT_TRUE(Delete_Dir(sRoot + "tree/"));
  EXPECT_FALSE(Path_Exists(sRoot + "tree"));
  EXPECT_EQ(Read(sRoot + "outside/precious.txt"), "x");
  // An empty path and a missing folder both give false.
  EXPECT_FALSE(Delete_Dir(""));
  EXPECT_FALSE(Delete_Dir(sRoot + "missing/"));
}

TEST_F(File_Helpers, Delete_File_Removes_Read_Only_Files_And_Links_Only) {
  Write(sRoot + "ro.txt", "x");
  Set_Read_Only(sRoot + "ro.txt", true);
  EXPECT_TRUE(Delete_File(sRoot + "ro.txt"));
  EXPECT_FALSE(Path_Exists(sRoot + "ro.txt"));
  Write(sRoot + "target.txt", "t");
  fs::create_symlink(sRoot + "target.txt", sRoot + "link");
  // Deleting a link removes only the link and leaves its target in place.
  EXPECT_TRUE(Delete_File(sRoot + "link"));
  EXPECT_TRUE(Path_Exists(sRoot + "target.txt"));
  fs::create_directory(sRoot + "folder");
  // Delete_File refuses a folder and gives false for a missing path.
  EXPECT_FALSE(Delete_File(sRoot + "folder"));
  EXPECT_FALSE(Delete_File(sRoot + "missing"));
}

// ---------------------------------------------------------------------------
// Names, paths and addresses

TEST(File_Names, Fold_Parent_Dirs) {
  // Each ".." removes the component before it. A ".." with nothing to remove is kept on a relative
  // path and dropped after the root. A name that only starts with ".." is not a parent. The empty
  // component of a double slash is removed too, so "a//../b" gives "a/b".
  struct TCase {
    const char* sPath;
    const char* sExpected;
  } const Cases[] = {
      {"a/b/../c", "a/c"},       {"a/b/c/../../d", "a/d"}, {"/x/y/../z", "/x/z"}, {"a/b/..", "a"},
      {"a/b/../", "a/"},         {"/..", "/"},              {"/../x", "/x"},       {"../x", "../x"},
      {"a/../../x", "../x"},     {"a/..b/c", "a/..b/c"},    {"a//../b", "a/b"},    {"", ""},
      {"no/parent", "no/parent"},
  };
  for (const TCase& Case : Cases) EXPECT_EQ(Fold_Parent_Dirs(Case.sPath), Case.sExpected) << Case.sPath;
}

TEST(File_Names, Check_And_Clean) {
  // A colon, asterisk, question mark, slash, backslash, bar or angle bracket makes a name invalid,
  // and cleaning drops exactly those characters. An empty name counts as valid, and a name whose
  // bytes are not ASCII passes unchanged.
  struct TCase {
    const char* sName;
    bool bValid;
    const char* sCleaned;
  } const Cases[] = {
      {"report 2024.docx", true, "report 2024.docx"}, {"a:b", false, "ab"},   {"x*?y", false, "xy"},
      {"dir/f", false, "dirf"},                       {"a\\b|c", false, "abc"}, {"<n>", false, "n"},
      {"", true, ""},                                 {"\xC3\xA9t\xC3\xA9.txt", true, "\xC3\xA9t\xC3\xA9.txt"},
  };
  for (const TCase& Case : Cases) {
    EXPECT_EQ(Check_Filename(Case.sName, false), Case.bValid) << Case.sName;
    EXPECT_EQ(Clean_Filename(Case.sName), Case.sCleaned) << Case.sName;
  }
  // With the second argument set, an invalid name throws EInvalid_Filename with code 9 and the
  // name in its message instead of returning false.
  try {
    Check_Filename("a:b", true);
    FAIL() << "must raise";
  } catch (const EInvalid_Filename& E) {
    EXPECT_EQ(E.iError_Code, 9);
    EXPECT_NE(E.Message().find("a:b"), std::string::npos);
  }
}

TEST(File_Names, Image_Files) {
  // The extension is matched in any case after blanks are trimmed, and a name that is only an
  // extension counts. Only the last extension of the final path part is used, so a folder named
  // like an image does not count. Partial extensions such as .tx or .gi do not match.
  struct TCase {
    const char* sPath;
    bool bImage;
  } const Cases[] = {
      {"x.JPG", true}, {".png", true},  {" photo.jpeg ", true}, {"a.tx", false}, {"a.gif.txt", false},
      {"dir.png/readme", false},        {"p.skc", true},        {"", false},     {".gi", false},
  };
  for (const TCase& Case : Cases) EXPECT_EQ(Is_Image_File(Case.sPath), Case.bImage) << Case.sPath;
}

TEST(File_Names, Email_Lists) {
  // The list is split at semicolons with blanks trimmed. One trailing semicolon is allowed, but an
  // empty entry between two is not. Each address needs an @ followed by a part that contains a
  // dot, and an empty list fails.
  struct TCase {
    const char* sList;
    bool bValid;
  } const Cases[] = {
      {"jean.martin@example.com", true},
      {" A@B.FR ; c@d.org ", true},
      {"a@b.c;", true},
      {"a@bc", false},
      {"a.b@c", false},
      {"", false},
      {"a@b.c;;d@e.f", false},
      {"a@b.c;nobody", false},
  };
  for (const TCase& Case : Cases) EXPECT_EQ(Check_Emails(Case.sList), Case.bValid) << Case.sList;
}

// ---------------------------------------------------------------------------
// Text files

TEST_F(File_Helpers, Text_Files_Round_Trip_With_Marks_And_Line_Breaks) {
  // The text mixes a lone LF and a CRLF and has no final break. Loading always returns CRLF breaks
  // with one added at the end.
  const std::string sText = "Caf\xC3\xA9 \xE2\x82\xAC\nligne 2\r\nfin";
  const std::string sExpected = "Caf\xC3\xA9 \xE2\x82\xAC\r\nligne 2\r\nfin\r\n";
  // Absent writes the same three-byte mark as UTF8, and each UTF-16 byte order writes its own
  // two-byte mark.
  struct TCase {
    TEncoding iEncoding;
    const char* sBOM;
  } const Cases[] = {
      {TEncoding::Absent, "\xEF\xBB\xBF"},
      {TEncoding::UTF8, "\xEF\xBB\xBF"},
      {TEncoding::UTF16LE, "\xFF\xFE"},
      {TEncoding::UTF16BE, "\xFE\xFF"},
  };
  for (const TCase& Case : Cases) {
    const std::string sPath = sRoot + "t.txt";
    Save_Str_To_File(sText, sPath, Case.iEncoding);
    EXPECT_EQ(Read(sPath).substr(0, std::string(Case.sBOM).size()), Case.sBOM);
    // Loading without an encoding detects it from the mark, and naming the encoding gives the same
    // text.
    EXPECT_EQ(Load_Str_From_File(sPath), sExpected);
    EXPECT_EQ(Load_Str_From_File(sPath, Case.iEncoding), sExpected);
  }
  // Windows-1252 is written without a mark, one byte per character. Those bytes are not valid
  // UTF-8, so loading them without a mark falls back to Windows-1252.
  Save_Str_To_File(sText, sRoot + "w.txt", TEncoding::Windows1252);
  EXPECT_EQ(Read(sRoot + "w.txt"), "Caf\xE9 \x80\r\nligne 2\r\nfin\r\n");
  EXPECT_EQ(Load_Str_From_File(sRoot + "w.txt"), sExpected) << "bytes that are not UTF-8 read as Windows-1252";
  // Plain ASCII with no mark loads as is, except that LF becomes CRLF and a final CRLF is added.
  Write(sRoot + "plain.txt", "a\nb");
  EXPECT_EQ(Load_Str_From_File(sRoot + "plain.txt"), "a\r\nb\r\n");
}

TEST_F(File_Helpers, Missing_And_Unwritable_Text_Files) {
  // A missing file loads as an empty string unless the third argument asks for EFile_Missing with
  // code 1. Saving into a missing folder throws EOSError instead of creating the folder.
  EXPECT_EQ(Load_Str_From_File(sRoot + "missing.txt"), "");
  try {
    Load_Str_From_File(sRoot + "missing.txt", TEncoding::Absent, true);
    FAIL() << "must raise";
  } catch (const EFile_Missing& E) {
    EXPECT_EQ(E.iError_Code, 1);
  }
  EXPECT_THROW(Save_Str_To_File("x", sRoot + "no/such/folder/f.txt"), EOSError);
}

// ---------------------------------------------------------------------------
// Icon, account and programs

TEST(File_Icon, Generic_Icon_On_White) {
  // Whatever the file, the icon is a 16 by 16 bitmap whose corner pixel holds the white value
  // 0xFFFFFFFF, and more than 20 of its pixels differ from that value.
  const auto Bitmap = Get_File_Icon_Bitmap("/any/report.docx");
  ASSERT_TRUE(Bitmap);
  EXPECT_EQ(Bitmap->Width(), 16);
  EXPECT_EQ(Bitmap->Height(), 16);
  EXPECT_EQ(Bitmap->Pixel(0, 0), 0xFFFFFFFFu);
  int iDrawn = 0;
  for (uint32_t iPixel : Bitmap->Pixels()) iDrawn += iPixel != 0xFFFFFFFF;
  EXPECT_GT(iDrawn, 20);
}

TEST(Account, Name_Of_The_Effective_User_And_The_Domain_Setting) {
  std::string sName, sDomain;
  // The name must match the password entry of the effective user. The domain stays empty until
  // Set_Account_Domain sets it with its blanks trimmed. It is reset at the end so that other tests
  // see it empty again.
  Get_Windows_User(sName, sDomain);
  const passwd* rEntry = getpwuid(geteuid());
  ASSERT_NE(rEntry, nullptr);
  EXPECT_EQ(sName, rEntry->pw_name);
  EXPECT_EQ(sDomain, "");
  Set_Account_Domain(" CORP ");
  Get_Windows_User(sName, sDomain);
  EXPECT_EQ(sDomain, "CORP");
  Set_Account_Domain("");
}

TEST_F(File_Helpers, Execute_Program_Splits_Parameters_And_Reports_Start_Failures) {
  // The working folder is the given one; the quoted argument keeps its blanks and quotes.
  ASSERT_TRUE(Execute_Program("/bin/sh", R"(-c "printf %s \"$1\" > out.txt" sh "a b \"c\"")", sRoot, false, true));
  // printf writes its argument with no newline, so the file holds exactly the third parameter: the
  // escaped quotes survive and the blanks do not split it.
  EXPECT_EQ(Read(sRoot + "out.txt"), R"(a b "c")");
  // Without a folder: the program's own.
  Write(sRoot + "bin/tool", "#!/bin/sh\npwd > \"$1\"\n");
  // owner_all makes the script executable; without it the program would fail to start.
  fs::permissions(sRoot + "bin/tool", fs::perms::owner_all);
  ASSERT_TRUE(Execute_Program(sRoot + "bin/tool", "\"" + sRoot + "pwd.txt\"", "", false, true));
  // The script prints its working folder, which must be the folder of the program, compared with
  // the canonical path that pwd prints.
  EXPECT_EQ(Read(sRoot + "pwd.txt"), fs::canonical(sRoot + "bin").string() + "\n");
  // The program path is taken as it stands: a quote or blank in it adds no argument.
  Write(sRoot + "bin/my \"tool\" -x", "#!/bin/sh\necho \"$#:$1\" > \"$0.out\"\n");
  fs::permissions(sRoot + "bin/my \"tool\" -x", fs::perms::owner_all);
  ASSERT_TRUE(Execute_Program(sRoot + "bin/my \"tool\" -x", "one", "", false, true));
  // $# is 1, so only "one" was passed. The script writes its output next to its own path with .out
  // appended.
  EXPECT_EQ(Read(sRoot + "bin/my \"tool\" -x.out"), "1:one\n");
  // Start failures give false: a program that does not exist, or a working folder that does not
  // exist.
  EXPECT_FALSE(Execute_Program(sRoot + "missing/program", "", "", false, true));
  EXPECT_FALSE(Execute_Program("/bin/sh", "-c true", sRoot + "missing/", false, true));
  EXPECT_TRUE(Execute_Program("/bin/sh", "-c true", "", false, false));
}

// ---------------------------------------------------------------------------
// Archiver

TEST_F(File_Helpers, Zip_And_Unzip_Round_Trip) {
  Write(sRoot + "src/a.txt", "alpha");
  Write(sRoot + "src/Makefile", "no extension");
  Write(sRoot + "src/sub/deeper/b.dat", "beta");
  const std::string sArchive = sRoot + "out.zip";
  // In this call the archive keeps the folder name src, so its files come back under dest/src. A
  // file without an extension and a two-level subfolder survive as well.
  ASSERT_TRUE(Zip_Dir("", sRoot + "src", sArchive, true));
  ASSERT_TRUE(Unzip_File("", sArchive, sRoot + "dest"));
  EXPECT_EQ(Read(sRoot + "dest/src/a.txt"), "alpha");
  EXPECT_EQ(Read(sRoot + "dest/src/Makefile"), "no extension");
  EXPECT_EQ(Read(sRoot + "dest/src/sub/deeper/b.dat"), "beta");
  // Existing files are overwritten.
  Write(sRoot + "dest/src/a.txt", "changed");
  ASSERT_TRUE(Unzip_File("", sArchive, sRoot + "dest"));
  EXPECT_EQ(Read(sRoot + "dest/src/a.txt"), "alpha");
  // A missing archive gives false instead of throwing.
  EXPECT_FALSE(Unzip_File("", sRoot + "missing.zip", sRoot + "dest"));
}

TEST_F(File_Helpers, Unzip_Of_An_Archive_Made_From_Its_Own_Folder) {
  // "tar -C src -cf x.tar ." stores the folder itself as ".".
  Write(sRoot + "src/a.txt", "alpha");
  Write(sRoot + "src/sub/b.txt", "beta");
  const std::string sArchive = sRoot + "dot.tar";
  TProcess_Options Options;
  Options.bHidden = true;
  ASSERT_EQ(Wait_Process(Start_Process({"tar", "-C", sRoot + "src", "-cf", sArchive, "."}, Options)), 0);
  // The "." entry maps to dest itself, so the files land directly in dest.
  ASSERT_TRUE(Unzip_File("", sArchive, sRoot + "dest"));
  EXPECT_EQ(Read(sRoot + "dest/a.txt"), "alpha");
  EXPECT_EQ(Read(sRoot + "dest/sub/b.txt"), "beta");
}

// The archiver is told the format the check listed, whatever the name says:
// an archiver standing in for it records its arguments.
TEST_F(File_Helpers, Unzip_Passes_The_Listed_Format_To_The_Archiver) {
  Write(sRoot + "src/a.txt", "alpha");
  ASSERT_TRUE(Zip_File("", sRoot + "src/a.txt", sRoot + "seven.7z", false));
  ASSERT_TRUE(Zip_Dir("", sRoot + "src", sRoot + "plain.zip", true));
  TProcess_Options Options;
  Options.bHidden = true;
  ASSERT_EQ(Wait_Process(Start_Process({"tar", "-C", sRoot + "src", "-czf", sRoot + "packed.tar.gz", "."}, Options)), 0);
  // This copy has 7z content under a .zip name.
  std::filesystem::copy_file(sRoot + "seven.7z", sRoot + "disguised.zip");
  // The script in fake replaces the archiver. It writes each argument on its own line to fake/args
  // and extracts nothing.
  Write(sRoot + "fake/7za", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$(dirname \"$0\")/args\"\n");
  std::filesystem::permissions(sRoot + "fake/7za", std::filesystem::perms::owner_all);
  const struct {
    const char* sArchive;
    const char* sType;
  } Cases[] = {{"seven.7z", "-t7z"}, {"plain.zip", "-tzip"}, {"packed.tar.gz", "-tgzip"}, {"disguised.zip", "-t7z"}};
  for (const auto& Case : Cases) {
    // Passing the fake folder as the first argument makes Unzip_File run the script from there.
    ASSERT_TRUE(Unzip_File(sRoot + "fake", sRoot + Case.sArchive, sRoot + "dest")) << Case.sArchive;
    std::istringstream Args(Read(sRoot + "fake/args"));
    std::string sFirst, sSecond;
    std::getline(Args, sFirst);
    std::getline(Args, sSecond);
    // The archiver must get x as its command, followed directly by the type flag.
    EXPECT_EQ(sFirst, "x") << Case.sArchive;
    EXPECT_EQ(sSecond, Case.sType) << Case.sArchive;
  }
}

TEST_F(File_Helpers, Zip_File_Deletes_Only_What_It_Archived) {
  Write(sRoot + "one.txt", "1");
  // With the last argument set, the source file is deleted once it has been archived.
  ASSERT_TRUE(Zip_File("", sRoot + "one.txt", sRoot + "one.7z", true));
  EXPECT_FALSE(Path_Exists(sRoot + "one.txt"));
  ASSERT_TRUE(Unzip_File("", sRoot + "one.7z", sRoot + "back"));
  EXPECT_EQ(Read(sRoot + "back/one.txt"), "1");

  Write(sRoot + "two.txt", "2");
  // The target exists but is not an archive, so archiving fails and the source stays in place.
  Write(sRoot + "not_an_archive.7z", "plain text");
  EXPECT_FALSE(Zip_File("", sRoot + "two.txt", sRoot + "not_an_archive.7z", true));
  EXPECT_TRUE(Path_Exists(sRoot + "two.txt"));
}

TEST_F(File_Helpers, An_Archive_Leaving_The_Destination_Is_Refused_With_Nothing_Written) {
  // Stored as "../x": made from inside a sibling folder with full paths kept.
  Write(sRoot + "craft/x", "evil");
  fs::create_directories(sRoot + "craft/in");
  const std::string sArchive = sRoot + "craft/evil.zip";
  TProcess_Options Options;
  Options.sWorking_Folder = sRoot + "craft/in";
  Options.bHidden = true;
  ASSERT_EQ(Wait_Process(Start_Process({"7za", "a", "-tzip", "-spf", "--", sArchive, "../x"}, Options)), 0);
  std::vector<TArchive_Entry> vEntries;
  // The listing confirms that the single entry really is ../x before unpacking is tried.
  ASSERT_TRUE(List_Archive(sArchive, vEntries));
  ASSERT_EQ(vEntries.size(), 1u);
  ASSERT_EQ(vEntries[0].sPath, "../x");

  fs::create_directories(sRoot + "box/dest");
  try {
    Unzip_File("", sArchive, sRoot + "box/dest");
    FAIL() << "the archive must be refused";
  } catch (const EArchive_Entry_Outside& E) {
    EXPECT_EQ(E.iError_Code, 6);
    EXPECT_NE(E.Message().find("../x"), std::string::npos);
  }
  // Both the parent folder and dest are checked, which shows the refusal happens before any entry
  // is written.
  EXPECT_FALSE(Path_Exists(sRoot + "box/x"));
  EXPECT_TRUE(fs::is_empty(sRoot + "box/dest"));
}

TEST_F(File_Helpers, An_Archive_Whose_Links_Lead_Out_Together_Is_Refused) {
  // y -> "." stays inside, but x -> "y/.." is the folder above the destination.
  fs::create_directories(sRoot + "src");
  fs::create_directory_symlink(".", sRoot + "src/y");
  fs::create_directory_symlink("y/..", sRoot + "src/x");
  const std::string sArchive = sRoot + "chain.tar";
  TProcess_Options Options;
  Options.bHidden = true;
  ASSERT_EQ(Wait_Process(Start_Process({"tar", "-C", sRoot + "src", "-cf", sArchive, "y", "x"}, Options)), 0);
  // Read on its own, y/.. is dest itself. Only with y resolved to dest does x point above it, and
  // the archive must still be refused.
  EXPECT_THROW(Unzip_File("", sArchive, sRoot + "dest"), EArchive_Entry_Outside);
  EXPECT_FALSE(Path_Exists(sRoot + "dest/x"));
}

TEST_F(File_Helpers, An_Archive_With_A_Link_Out_Is_Refused) {
  Write(sRoot + "src/a.txt", "a");
  // The link points to an absolute folder outside src, which is never created.
  fs::create_directory_symlink(sRoot + "outside", sRoot + "src/out");
  const std::string sArchive = sRoot + "links.zip";
  // -snl stores links as links instead of following them, so the archive holds the absolute link.
  ASSERT_EQ(Run_Archiver("", {"a", "-tzip", "-snl", "--", sArchive, sRoot + "src/"}), 0);
  EXPECT_THROW(Unzip_File("", sArchive, sRoot + "dest"), EArchive_Entry_Outside);
  // Nothing from the archive may appear in dest, not even the src folder.
  EXPECT_FALSE(Path_Exists(sRoot + "dest/src"));
}

}  // namespace
