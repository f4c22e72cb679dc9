// lumden-install run as a user runs it, a child process on a temporary
// folder: its arguments, a folder that already holds an installation, and a
// run that fails midway (a full disk, a bad data source, a missing file to
// copy), after which nothing of it is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/login/passwords.h"
#include "foundation/startup/installer_runs.h"
#include "platform/text/ustring.h"
#include "support/case_names.h"
#include "tools/installer.h"

namespace fs = std::filesystem;
using namespace installer_runs;

namespace {
class Installer_Program : public On_Each_Backend<Installer_Runs> {};
}  // namespace

LUMDEN_ON_BOTH_BACKENDS(Installer_Program);

TEST_P(Installer_Program, A_New_Folder_And_An_Empty_Folder_Are_Laid_Out) {
  const TProgram_Run Run = Install(Dir("new/KORVAL"));
  ASSERT_EQ(Run.iExit, 0) << Run.sErr;
  EXPECT_TRUE(fs::is_regular_file(Dir("new/KORVAL/Administration/Configuration/KORVAL.exml")));
  Expect_Start_Up(Dir("new/KORVAL"));
  if (GetParam() == TTest_Backend::SQLite) {
    fs::create_directories(Dir("empty"));
    const TProgram_Run Empty = Install(Dir("empty"));
    ASSERT_EQ(Empty.iExit, 0) << Empty.sErr;
    Expect_Start_Up(Dir("empty"));
  }
}

namespace {
// LUMDEN_CONFIGURATION_KEY_FILE naming a key file of the test's, for the
// installer it runs and the host it starts, while this lives.
struct TNamed_Key {
  std::string sPath, sKey = New_Installation_Key() + "\n";
  explicit TNamed_Key(std::string APath) : sPath(std::move(APath)) {
    std::ofstream(sPath) << sKey;
    fs::permissions(sPath, fs::perms::owner_read | fs::perms::owner_write);
    setenv("LUMDEN_CONFIGURATION_KEY_FILE", sPath.c_str(), 1);
  }
  ~TNamed_Key() { unsetenv("LUMDEN_CONFIGURATION_KEY_FILE"); }
};

std::set<std::string> Key_Files_In(const std::string& ADir) {
  std::set<std::string> Keys;
  for (const auto& [sPath, sBytes] : Files_Of(ADir))
    if (fs::path(sPath).extension() == ".key") Keys.insert(sPath);
  return Keys;
}
}  // namespace

// The key beside a configuration is the one that opens it. With a key file
// named for every host, the installation holds no key of its own: a host
// with the variable starts, one without it is told that the key is missing
// (not that the configuration is damaged).
TEST_P(Installer_Program, A_Named_Key_Is_The_Installation_s_Only_Key) {
  {
    const TNamed_Key Named(Dir("hosts.key"));
    const TProgram_Run Run = Install(Dir("named"));
    ASSERT_EQ(Run.iExit, 0) << Run.sErr;
    EXPECT_EQ(Key_Files_In(Dir("named")), std::set<std::string>{});
    EXPECT_EQ(Read_File(Named.sPath), Named.sKey);
    Expect_Start_Up(Dir("named"));
  }
  LUMDEN_Unload();
  try {
    Initialize_LUMDEN(Dir("named"), 7078, false, false, lacKORVAL_Win);
    ADD_FAILURE() << "a host without the key's variable started";
  } catch (const ECoded_Error& e) {
    EXPECT_NE(e.Message().find(Dir("named") + "/Administration/Configuration/KORVAL.key"), std::string::npos)
        << e.iError_Code << ": " << e.Message();
  }
  LUMDEN_Unload();
}

// Without the variable, a new installation has a key of its own, for its
// owner alone, and starts on it.
TEST_P(Installer_Program, A_New_Installation_Opens_With_Its_Own_Key) {
  unsetenv("LUMDEN_CONFIGURATION_KEY_FILE");
  const TProgram_Run Run = Install(Dir("KORVAL"));
  ASSERT_EQ(Run.iExit, 0) << Run.sErr;
  const std::string sKey = "Administration/Configuration/KORVAL.key";
  EXPECT_EQ(Key_Files_In(Dir("KORVAL")), std::set<std::string>{sKey});
  EXPECT_EQ(fs::status(Dir("KORVAL/" + sKey)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  Expect_Start_Up(Dir("KORVAL"));
}

// A second run on an installation refuses before it writes anything: the
// installation keeps its key, configuration, preferences and database.
TEST_P(Installer_Program, An_Existing_Installation_Is_Refused_And_Left_Whole) {
  const std::string sDir = Dir("KORVAL");
  ASSERT_EQ(Install(sDir).iExit, 0);
  const std::map<std::string, std::string> Before = Files_Of(sDir);
  const TProgram_Run Again = Install(sDir);
  EXPECT_NE(Again.iExit, 0);
  EXPECT_NE(Again.sErr.find(sDir), std::string::npos) << Again.sErr;
  EXPECT_EQ(Again.sOut, "");
  EXPECT_TRUE(Files_Of(sDir) == Before) << "the second run changed the installation";
  Expect_Start_Up(sDir);
}

// A folder that holds a file the installer would write is refused the same way.
TEST_P(Installer_Program, A_Folder_Holding_A_File_It_Would_Write_Is_Refused) {
  const std::string sDir = Dir("KORVAL");
  fs::create_directories(sDir + "/Customer resources");
  std::ofstream(sDir + "/Customer resources/Preferences.ini") << "[App]\nbCopy_Resources=0\n";
  const TProgram_Run Run = Install(sDir);
  EXPECT_NE(Run.iExit, 0);
  EXPECT_NE(Run.sErr.find(sDir), std::string::npos) << Run.sErr;
  EXPECT_EQ(Read_File(sDir + "/Customer resources/Preferences.ini"), "[App]\nbCopy_Resources=0\n");
  EXPECT_EQ(Names_In(sDir), std::set<std::string>{"Customer resources"});
  EXPECT_FALSE(Database_Has_Schema());
}

namespace {
// A wrong command line: the administrator's password when bPassword, then
// vArgs, then the folder when bFolder; "{empty}" stands for an empty folder
// of the test's.
struct TBad_Arguments {
  const char* sName;
  std::vector<std::string> vArgs;
  const char* sSaid;  // what the message says, naming the argument
  int iExit = 2;      // 2 for a command line that is wrong as such
  bool bFolder = true;
  bool bPassword = true;
};
void PrintTo(const TBad_Arguments& ACase, std::ostream* AOut) { *AOut << ACase.sName; }

class Installer_Arguments : public ::testing::TestWithParam<TBad_Arguments> {
 protected:
  TTemp_Folder Temp{"lumden_installer_args"};
  TTemp_Folder Empty{"lumden_installer_empty"};
};

constexpr char kWeak[] = "The administrator's password must have at least 7 characters";

const TBad_Arguments kBad_Arguments[] = {
    {"A_Word_As_Revision", {"--revision", "abc"}, "--revision"},
    {"A_Revision_With_Letters_After_It", {"--revision", "4323x"}, "--revision"},
    {"A_Zero_Revision", {"--revision", "0"}, "--revision"},
    {"A_Negative_Revision", {"--revision", "-4323"}, "--revision"},
    {"An_Empty_Revision", {"--revision", ""}, "--revision"},
    {"A_Revision_Past_32_Bits", {"--revision", "4294971619"}, "--revision"},
    {"A_Revision_With_A_Blank", {"--revision", " 4323"}, "--revision"},
    {"An_Empty_Data_Source", {"--mysql-dsn", ""}, "--mysql-dsn"},
    {"An_Unknown_Option", {"--colour", "blue"}, "unknown option --colour"},
    {"A_Short_Option", {"-x"}, "unknown option -x"},
    {"A_Revision_Without_Its_Value", {"--revision"}, "--revision needs a value", 2, false},
    {"A_Data_Source_Without_Its_Value", {"--mysql-dsn"}, "--mysql-dsn needs a value", 2, false},
    {"A_Password_Without_Its_Value", {"--admin-password"}, "--admin-password needs a value", 2, false, false},
    {"A_Plugins_Folder_Without_Its_Value", {"--plugins"}, "--plugins needs a value", 2, false},
    {"A_Catalogues_Folder_Without_Its_Value", {"--locale"}, "--locale needs a value", 2, false},
    {"Two_Folders", {"other"}, "two folders given, other and "},
    {"No_Folder", {}, "no folder given", 2, false},
    {"A_Catalogues_Folder_Without_Catalogues", {"--locale", "{empty}"}, "holds no compiled message catalogue", 1},
    // Values after an equals sign are read as those after a blank.
    {"A_Word_As_Revision_After_An_Equals_Sign", {"--revision=abc"}, "--revision takes a whole positive number, not \"abc\""},
    {"An_Empty_Revision_After_An_Equals_Sign", {"--revision="}, "--revision takes a whole positive number, not \"\""},
    {"An_Empty_Data_Source_After_An_Equals_Sign", {"--mysql-dsn="}, "--mysql-dsn takes the name of an ODBC data source"},
    {"An_Unknown_Option_With_A_Value", {"--colour=blue"}, "unknown option --colour\n"},
    {"A_Value_Given_To_Help", {"--help=yes"}, "--help takes no value"},
    {"A_Value_Given_To_Version", {"--version=1"}, "--version takes no value"},
    // An option given twice is refused, whatever its values and forms.
    {"A_Revision_Given_Twice", {"--revision", "4322", "--revision", "4321"}, "--revision given twice: give it once"},
    {"A_Revision_Given_Twice_In_Both_Forms", {"--revision=4322", "--revision", "4322"}, "--revision given twice"},
    {"A_Password_Given_Twice", {"--admin-password", "Other-Pass-2"}, "--admin-password given twice"},
    {"A_Plugins_Folder_Given_Twice", {"--plugins", "{empty}", "--plugins={empty}"}, "--plugins given twice"},
    // A password that the policy refuses is as wrong as a malformed revision.
    {"A_Weak_Password", {"--admin-password", "weak"}, kWeak, 2, true, false},
    {"A_Password_Without_Sign_After_An_Equals_Sign", {"--admin-password=Weakpass1"}, kWeak, 2, true, false},
    {"An_Empty_Password_After_An_Equals_Sign", {"--admin-password="}, "the administrator's password cannot be empty",
     2, true, false},
    // An abbreviation stands for its option, whose name the refusal gives.
    {"An_Abbreviation_Without_Its_Value", {"--rev"}, "--revision needs a value (N)", 2, false},
    {"A_Word_After_An_Abbreviation", {"--re", "abc"}, "--revision takes a whole positive number, not \"abc\""},
    {"An_Option_Given_Whole_And_Abbreviated", {"--revision=4322", "--r", "4321"}, "--revision given twice"},
    {"A_Value_Given_To_An_Abbreviated_Help", {"--he=yes"}, "--help takes no value"},
    {"A_Name_Longer_Than_An_Option_s", {"--revisions=4322"}, "unknown option --revisions\n"},
    {"An_Equals_Sign_Without_A_Name", {"--=4322"}, "unknown option --=4322\n"},
    {"An_Abbreviation_That_Fits_Two_Options", {"--admin=Other-Pass-2"},
     "ambiguous option --admin: --admin-password or --admin-password-file\n", 2, true, false},
    {"An_Abbreviation_That_Fits_Two_Options_Without_A_Value", {"--admin-pass"},
     "ambiguous option --admin-pass: --admin-password or --admin-password-file\n", 2, false, false},
    // After "--", every argument is a folder.
    {"Two_Folders_After_The_End_Of_Options", {"--", "other"}, "two folders given, other and "},
    {"No_Folder_After_The_End_Of_Options", {"--"}, "no folder given", 2, false},
    {"An_Empty_Folder_After_The_End_Of_Options", {"--", ""}, "an empty argument stands for no folder", 2, false},
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Cases, Installer_Arguments, ::testing::ValuesIn(kBad_Arguments),
                         Case_Name<TBad_Arguments>);

// Refused with a message that names the argument, before anything is written:
// the folder is not even made.
TEST_P(Installer_Arguments, Are_Refused_Before_Anything_Is_Written) {
  std::vector<std::string> vArgv{LUMDEN_INSTALL_PROGRAM};
  if (GetParam().bPassword) vArgv.insert(vArgv.end(), {"--admin-password", kPassword});
  for (const std::string& sArg : GetParam().vArgs)
    vArgv.push_back(String_Replace(sArg, "{empty}", Empty.Path()));
  if (GetParam().bFolder) vArgv.push_back(Temp.Path() + "/KORVAL");
  const TProgram_Run Run = Run_Program(vArgv);
  EXPECT_EQ(Run.iExit, GetParam().iExit) << Run.sErr;
  EXPECT_NE(Run.sErr.find(GetParam().sSaid), std::string::npos) << Run.sErr;
  EXPECT_EQ(Run.sOut, "");
  EXPECT_TRUE(Names_In(Temp.Path()).empty());
}

namespace {
// A right command line in one of the forms GNU programs take: vArgs, where
// "{dsn}" stands for the test's data source, run in the test's folder, lays
// out sFolder there with the administrator's password sPassword and the
// revision iRevision.
struct TGiven_Arguments {
  const char* sName;
  std::vector<std::string> vArgs;
  const char* sFolder;
  const char* sPassword;
  int32_t iRevision = LUMDEN_DB_Revision;
  bool bData_Source = false;
};
void PrintTo(const TGiven_Arguments& ACase, std::ostream* AOut) { *AOut << ACase.sName; }

const TGiven_Arguments kGiven_Arguments[] = {
    {"Values_After_Equals_Signs", {"--admin-password=Given-Pass-1", "--revision=4322", "KORVAL"}, "KORVAL",
     "Given-Pass-1", 4322},
    {"An_Equals_Sign_Within_A_Value", {"--admin-password=Pass=Word-9", "KORVAL"}, "KORVAL", "Pass=Word-9"},
    {"A_Data_Source_After_An_Equals_Sign", {"--admin-password", kPassword, "--mysql-dsn={dsn}", "KORVAL"}, "KORVAL",
     kPassword, LUMDEN_DB_Revision, true},
    {"Options_After_The_Folder", {"KORVAL", "--revision", "4322", "--admin-password", kPassword}, "KORVAL", kPassword,
     4322},
    {"A_Folder_Beginning_With_A_Hyphen_After_The_End_Of_Options", {"--admin-password", kPassword, "--", "-KORVAL"},
     "-KORVAL", kPassword},
    {"A_Folder_Named_Like_An_Option_After_The_End_Of_Options", {"--admin-password", kPassword, "--", "--help"},
     "--help", kPassword},
    // A long option shortened to a beginning that no other option shares.
    {"Abbreviated_Options", {"--admin-password", "Given-Pass-1", "--rev=4322", "KORVAL"}, "KORVAL", "Given-Pass-1",
     4322},
    {"A_One_Letter_Abbreviation", {"--admin-password", kPassword, "--r", "4322", "KORVAL"}, "KORVAL", kPassword, 4322},
    {"An_Abbreviated_Data_Source", {"--admin-password", kPassword, "--mysql={dsn}", "KORVAL"}, "KORVAL", kPassword,
     LUMDEN_DB_Revision, true},
    // --admin-password is an option's whole name, though it begins --admin-password-file.
    {"A_Whole_Name_That_Begins_A_Longer_One", {"--admin-password", "Given-Pass-1", "KORVAL"}, "KORVAL",
     "Given-Pass-1"},
};

class Installer_Argument_Forms : public ::testing::TestWithParam<TGiven_Arguments> {
 protected:
  void SetUp() override { LUMDEN_Unload(); }
  void TearDown() override { LUMDEN_Unload(); }
  TTemp_Folder Temp{"lumden_installer_forms"};
};

// The test's process in AFolder while this lives (the program starts in it).
struct TIn_Folder {
  fs::path Before = fs::current_path();
  explicit TIn_Folder(const std::string& AFolder) { fs::current_path(AFolder); }
  ~TIn_Folder() { fs::current_path(Before); }
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Cases, Installer_Argument_Forms, ::testing::ValuesIn(kGiven_Arguments),
                         Case_Name<TGiven_Arguments>);

// Each value is taken whole, where it was given, and the folder is the one
// named: the installation starts at that revision and its administrator's
// password is that one.
TEST_P(Installer_Argument_Forms, Are_Taken) {
  std::unique_ptr<TTest_Data_Source> Data_Source;
  if (GetParam().bData_Source) {
    Data_Source = std::make_unique<TTest_Data_Source>();
    LUMDEN_REQUIRE_DATABASE(*Data_Source);
  }
  std::vector<std::string> vArgv{LUMDEN_INSTALL_PROGRAM};
  for (const std::string& sArg : GetParam().vArgs)
    vArgv.push_back(Data_Source ? String_Replace(sArg, "{dsn}", Data_Source->DSN()) : sArg);
  TProgram_Run Run;
  {
    const TIn_Folder In_Temp(Temp.Path());
    Run = Run_Program(vArgv);
  }
  ASSERT_EQ(Run.iExit, 0) << Run.sErr;
  EXPECT_EQ(Names_In(Temp.Path()), std::set<std::string>{GetParam().sFolder});
  EXPECT_EQ(Run.sOut.find("password"), std::string::npos) << "the given password was not taken:\n" << Run.sOut;
  Initialize_LUMDEN(Temp.Path() + "/" + GetParam().sFolder, 7078, true, false, lacKORVAL_Win);
  EXPECT_EQ(Get_iDB_Revision(false), GetParam().iRevision);
  EXPECT_TRUE(Admin_Password_Is(Temp.Path() + "/" + GetParam().sFolder, GetParam().sPassword));
}

namespace {
// A command line that asks for the help or the version: printed, and nothing
// else done, whatever else it holds (a folder, options before).
struct TPrinting_Arguments {
  const char* sName;
  std::vector<std::string> vArgs;  // "{dir}" stands for a folder of the test's
  const char* sAsked;              // "--help" or "--version"
};
void PrintTo(const TPrinting_Arguments& ACase, std::ostream* AOut) { *AOut << ACase.sName; }

const TPrinting_Arguments kPrinting_Arguments[] = {
    {"The_Short_Help", {"-h"}, "--help"},
    {"The_Short_Help_Before_A_Folder", {"-h", "{dir}"}, "--help"},
    {"The_Help_After_Options_And_A_Folder", {"--revision=4322", "{dir}", "--help"}, "--help"},
    {"The_Version_Before_A_Folder", {"--version", "{dir}"}, "--version"},
    {"The_Version_After_Options", {"--admin-password", kPassword, "--version"}, "--version"},
    {"The_Help_Abbreviated", {"--he"}, "--help"},
    {"The_Version_Abbreviated_Before_A_Folder", {"--vers", "{dir}"}, "--version"},
};

class Installer_Printing : public ::testing::TestWithParam<TPrinting_Arguments> {
 protected:
  TTemp_Folder Temp{"lumden_installer_printing"};
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Cases, Installer_Printing, ::testing::ValuesIn(kPrinting_Arguments),
                         Case_Name<TPrinting_Arguments>);

TEST_P(Installer_Printing, Prints_And_Does_Nothing_Else) {
  const TProgram_Run Alone = Run_Program({LUMDEN_INSTALL_PROGRAM, GetParam().sAsked});
  ASSERT_EQ(Alone.iExit, 0) << Alone.sErr;
  std::vector<std::string> vArgv{LUMDEN_INSTALL_PROGRAM};
  for (const std::string& sArg : GetParam().vArgs) vArgv.push_back(String_Replace(sArg, "{dir}", Temp.Path() + "/K"));
  const TProgram_Run Run = Run_Program(vArgv);
  EXPECT_EQ(Run.iExit, 0) << Run.sErr;
  EXPECT_EQ(Run.sErr, "");
  EXPECT_EQ(Run.sOut, Alone.sOut);
  EXPECT_TRUE(Names_In(Temp.Path()).empty());
}

// What a user reads before a first run: every option with what it does and
// its default, the administrator's login, the key file and its variable.
TEST(Installer_Help, Lists_Every_Option_With_Its_Default) {
  TInstallation_Options Found;
  Use_Build_Tree_Sources(Found);
  const TProgram_Run Run = Run_Program({LUMDEN_INSTALL_PROGRAM, "--help"});
  EXPECT_EQ(Run.iExit, 0);
  EXPECT_EQ(Run.sErr, "");
  const std::pair<std::string, std::string> kDefaults[] = {
      {"--admin-password PASSWORD", "random password"},
      {"--admin-password-file FILE", "random password"},
      {"--mysql-dsn DSN", "DIR/Database/KORVAL.db"},
      {"--revision N", "4323"},
      {"--plugins FOLDER", Found.sPlugin_Dir},
      {"--locale FOLDER", Found.sLocale_Dir},
  };
  for (const auto& [sOption, sDefault] : kDefaults) {
    const size_t iAt = Run.sOut.find("\n  " + sOption + "\n");
    ASSERT_NE(iAt, std::string::npos) << sOption << " is not listed:\n" << Run.sOut;
    const std::string sParagraph = Run.sOut.substr(iAt + 1, Run.sOut.find("\n  -", iAt + 1) - iAt - 1);
    EXPECT_NE(sParagraph.find("\n      Default: "), std::string::npos) << sParagraph;
    EXPECT_NE(sParagraph.find(sDefault), std::string::npos) << sParagraph;
  }
  for (const char* sSaid : {"login admin", "DIR/Administration/Configuration/KORVAL.key", "LUMDEN_CONFIGURATION_KEY_FILE"})
    EXPECT_NE(Run.sOut.find(sSaid), std::string::npos) << sSaid;
}

TEST(Installer_Help, Is_The_Usage_On_Standard_Output) {
  const TProgram_Run Run = Run_Program({LUMDEN_INSTALL_PROGRAM, "--help"});
  EXPECT_EQ(Run.iExit, 0);
  EXPECT_EQ(Run.sOut.rfind("usage: lumden-install ", 0), 0u) << Run.sOut;
  EXPECT_NE(Run.sOut.find("--revision"), std::string::npos);
  EXPECT_EQ(Run.sErr, "");
}

// A valid revision other than the library's lays out an installation of that revision.
TEST(Installer_Revision, A_Whole_Positive_Number_Is_Stored) {
  TTemp_Folder Temp{"lumden_installer_revision"};
  const std::string sDir = Temp.Path() + "/KORVAL";
  const TProgram_Run Run = Run_Program({LUMDEN_INSTALL_PROGRAM, "--admin-password", kPassword, "--revision", "4322", sDir});
  ASSERT_EQ(Run.iExit, 0) << Run.sErr;
  LUMDEN_Unload();
  Initialize_LUMDEN(sDir, 7078, true, false, lacKORVAL_Win);
  EXPECT_EQ(Get_iDB_Revision(false), 4322);
  LUMDEN_Unload();
}

namespace {
// A full disk at several points of the run, standing as file size limits:
// the first file copied, then one byte short of each of the three largest
// files a whole run writes (plug-ins, the embedded database), whatever size
// the build gave them.
std::vector<rlim_t> Full_Disk_Limits(const std::string& AProgram, const std::string& AReference) {
  const TProgram_Run Run = Run_Program({AProgram, "--admin-password", kPassword, AReference});
  EXPECT_EQ(Run.iExit, 0) << Run.sErr;
  std::vector<rlim_t> vSizes;
  for (const auto& Entry : fs::recursive_directory_iterator(AReference))
    if (Entry.is_regular_file()) vSizes.push_back(static_cast<rlim_t>(Entry.file_size()));
  std::sort(vSizes.rbegin(), vSizes.rend());
  std::vector<rlim_t> vLimits{16 * 1024};
  for (size_t i = 0; i < 3 && i < vSizes.size(); ++i)
    if (vSizes[i] > vLimits.front()) vLimits.push_back(vSizes[i] - 1);
  fs::remove_all(AReference);
  return vLimits;
}
}  // namespace

// However far it got, a failed run leaves nothing: no folder, no sibling of
// it, no table in the data source's database.
TEST_P(Installer_Program, A_Full_Disk_Leaves_Nothing_Behind) {
  const std::vector<rlim_t> vLimits = Full_Disk_Limits(sProgram, Dir("reference/KORVAL"));
  ASSERT_EQ(vLimits.size(), 4u);
  for (rlim_t iLimit : vLimits) {
    const std::string sParent = Dir("parent " + std::to_string(iLimit));
    fs::create_directories(sParent);
    const TProgram_Run Run = Install(sParent + "/KORVAL", {}, TProgram_Options{iLimit});
    EXPECT_NE(Run.iExit, 0) << iLimit;
    // The folder the user gave, never the one laid out beside it.
    EXPECT_NE(Run.sErr.find(sParent + "/KORVAL"), std::string::npos) << iLimit << ": " << Run.sErr;
    EXPECT_EQ(Run.sErr.find(".KORVAL.new-"), std::string::npos) << iLimit << ": " << Run.sErr;
    EXPECT_TRUE(Names_In(sParent).empty()) << iLimit << ": " << Run.sErr;
    EXPECT_FALSE(Database_Has_Schema()) << iLimit;
  }
}

// An empty folder given by the user stays, empty, after a failed run.
TEST_P(Installer_Program, A_Failed_Run_Leaves_An_Empty_Folder_Empty) {
  const std::string sDir = Dir("KORVAL");
  fs::create_directories(sDir);
  const TProgram_Run Run = Install(sDir, {}, TProgram_Options{16 * 1024});
  EXPECT_NE(Run.iExit, 0);
  ASSERT_TRUE(fs::is_directory(sDir));
  EXPECT_TRUE(Names_In(sDir).empty());
  EXPECT_EQ(Names_In(Temp.Path()), std::set<std::string>{"KORVAL"});
}

// An empty folder that the user may write to in a folder he may not (made
// for him by the system's administrator) cannot be replaced by a sibling: it
// is filled in place, and emptied again by a run that fails.
TEST_P(Installer_Program, An_Empty_Folder_In_A_Folder_The_User_May_Not_Write_To_Is_Filled_In_Place) {
  const TFolder_In_Unwritable_Parent Given(Dir("given"));
  const std::string &sParent = Given.sParent, &sDir = Given.sDir;
  const TProgram_Run Failed = Install(sDir, {}, TProgram_Options{16 * 1024, true});
  EXPECT_NE(Failed.iExit, 0);
  EXPECT_TRUE(Names_In(sDir).empty()) << Failed.sErr;
  EXPECT_FALSE(Database_Has_Schema());
  const TProgram_Run Run = Install(sDir, {}, TProgram_Options{0, true});
  ASSERT_EQ(Run.iExit, 0) << Run.sErr;
  EXPECT_EQ(Names_In(sParent), std::set<std::string>{"KORVAL"});
  Expect_Start_Up(sDir);
}

TEST_P(Installer_Program, A_Missing_Plugin_Leaves_Nothing_Behind) {
  fs::create_directories(Dir("no plug-ins"));
  const TProgram_Run Run = Install(Dir("KORVAL"), {"--plugins", Dir("no plug-ins")});
  EXPECT_NE(Run.iExit, 0);
  EXPECT_NE(Run.sErr.find("libCipher.so"), std::string::npos) << Run.sErr;
  EXPECT_EQ(Names_In(Temp.Path()), std::set<std::string>{"no plug-ins"});
  EXPECT_FALSE(Database_Has_Schema());
}

// The installer copied beside a sources file of its own, which names the
// build's plug-ins, catalogues and schema and a copy of its resources that
// lacks one file: refused before anything is written.
TEST_P(Installer_Program, A_Missing_Resource_Leaves_Nothing_Behind) {
  const std::string sBin = Dir("bin"), sResources = Dir("resources");
  fs::create_directories(sBin);
  sProgram = sBin + "/lumden-install";
  fs::copy_file(LUMDEN_INSTALL_PROGRAM, sProgram);
  std::istringstream Sources(Read_File(fs::path(LUMDEN_INSTALL_PROGRAM).parent_path() / "lumden-install.sources"));
  std::ofstream Own(sBin + "/lumden-install.sources");
  for (std::string sLine; std::getline(Sources, sLine);) {
    if (sLine.rfind("resources=", 0) == 0) {
      fs::copy(sLine.substr(std::string_view("resources=").size()), sResources, fs::copy_options::recursive);
      sLine = "resources=" + sResources;
    }
    Own << sLine << "\n";
  }
  Own.close();
  const std::string sMissing = sResources + "/Graphs/DM_SPLOM.xlt";
  ASSERT_TRUE(fs::remove(sMissing)) << "the build's sources name no resources folder";
  const TProgram_Run Run = Install(Dir("KORVAL"));
  EXPECT_NE(Run.iExit, 0);
  EXPECT_NE(Run.sErr.find(sMissing), std::string::npos) << Run.sErr;
  EXPECT_EQ(Names_In(Temp.Path()), (std::set<std::string>{"bin", "resources"}));
  EXPECT_FALSE(Database_Has_Schema());
}

TEST(Installer_Data_Source, An_Unknown_One_Leaves_Nothing_Behind) {
  TTemp_Folder Temp{"lumden_installer_dsn"};
  const TProgram_Run Run = Run_Program(
      {LUMDEN_INSTALL_PROGRAM, "--admin-password", kPassword, "--mysql-dsn", "lumden_no_such_dsn", Temp.Path() + "/K"});
  EXPECT_NE(Run.iExit, 0);
  EXPECT_NE(Run.sErr.find("lumden_no_such_dsn"), std::string::npos) << Run.sErr;
  EXPECT_TRUE(Names_In(Temp.Path()).empty());
}

// A data source whose database already holds the schema (another
// installation's) is refused before anything is written, and that
// installation keeps its database.
TEST(Installer_Data_Source, A_Database_Holding_The_Schema_Is_Refused) {
  LUMDEN_Unload();
  TTest_Data_Source Data_Source;
  LUMDEN_REQUIRE_DATABASE(Data_Source);
  TTemp_Folder Temp{"lumden_installer_dsn"};
  auto Install = [&](const std::string& AName) {
    return Run_Program({LUMDEN_INSTALL_PROGRAM, "--admin-password", kPassword, "--mysql-dsn", Data_Source.DSN(),
                        Temp.Path() + "/" + AName});
  };
  ASSERT_EQ(Install("first").iExit, 0);
  const TProgram_Run Second = Install("second");
  EXPECT_NE(Second.iExit, 0);
  EXPECT_NE(Second.sErr.find(Data_Source.DSN()), std::string::npos) << Second.sErr;
  EXPECT_EQ(Names_In(Temp.Path()), std::set<std::string>{"first"});
  try {
    Initialize_LUMDEN(Temp.Path() + "/first", 7078, false, false, lacKORVAL_Win);
  } catch (const ECoded_Error& e) {
    ADD_FAILURE() << "the first installation no longer starts: " << e.iError_Code << " " << e.Message();
  }
  LUMDEN_Unload();
}
