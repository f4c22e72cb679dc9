// lumden-install run as a user runs it, a child process on a temporary
// folder: its arguments, a folder that already holds an installation, and a
// run that fails midway (a full disk, a bad data source, a missing file to
// copy), after which nothing of it is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/database/query_layer.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/startup/startup.h"
#include "platform/database/ado_connection.h"
#include "support/built_paths.h"
#include "support/case_names.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/test_database.h"

namespace fs = std::filesystem;

namespace {
const char kPassword[] = "Installer-Test-1";

std::string Read_File(const fs::path& APath) {
  std::ifstream File(APath, std::ios::binary);
  std::ostringstream Text;
  Text << File.rdbuf();
  return Text.str();
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Files_Of(const fs::path& ADir) {
  std::map<std::string, std::string> Files;
  for (const auto& Entry : fs::recursive_directory_iterator(ADir))
    if (Entry.is_regular_file()) Files[fs::relative(Entry.path(), ADir).string()] = Read_File(Entry.path());
  return Files;
}

std::set<std::string> Names_In(const fs::path& ADir) {
  std::set<std::string> Names;
  for (const auto& Entry : fs::directory_iterator(ADir)) Names.insert(Entry.path().filename().string());
  return Names;
}

class Installer_Program : public ::testing::TestWithParam<TTest_Backend> {
 protected:
  void SetUp() override {
    LUMDEN_Unload();
    if (GetParam() == TTest_Backend::MariaDB) {
      Data_Source = std::make_unique<TTest_Data_Source>();
      LUMDEN_REQUIRE_DATABASE(*Data_Source);
    }
  }
  void TearDown() override { LUMDEN_Unload(); }

  // The folder ANAME in the test's own folder (not made).
  std::string Dir(const std::string& AName) const { return Temp.Path() + "/" + AName; }

  // lumden-install on ADir with the backend's database and AArgs before the folder.
  TProgram_Run Install(const std::string& ADir, std::vector<std::string> AArgs = {},
                       const TProgram_Options& AOptions = {}) const {
    std::vector<std::string> vArgv{sProgram, "--admin-password", kPassword};
    if (Data_Source) vArgv.insert(vArgv.end(), {"--mysql-dsn", Data_Source->DSN()});
    vArgv.insert(vArgv.end(), AArgs.begin(), AArgs.end());
    vArgv.push_back(ADir);
    return Run_Program(vArgv, AOptions);
  }

  // Start-up on the installation succeeds (its configuration, key and database agree).
  static void Expect_Start_Up(const std::string& ADir) {
    try {
      Initialize_LUMDEN(ADir, 7078, false, false, lacKORVAL_Win);
    } catch (const ECoded_Error& e) {
      ADD_FAILURE() << "start-up failed with " << e.iError_Code << ": " << e.Message();
    }
    LUMDEN_Unload();
  }

  // Whether the backend's database holds the schema's tables (the revision table stands for them).
  bool Database_Has_Schema() const {
    if (!Data_Source) return false;
    TADOConnection Connection;
    Connection.Open(Build_Connection_String(dbtMySQL, Data_Source->DSN(), "", "", ""));
    try {
      Connection.Execute("SELECT 1 FROM DB_Revision WHERE 1 = 0");
      return true;
    } catch (const EDatabaseError&) {
      return false;
    }
  }

  TTemp_Folder Temp{"lumden_installer"};
  std::unique_ptr<TTest_Data_Source> Data_Source;
  // The installer that Install runs.
  std::string sProgram = LUMDEN_INSTALL_PROGRAM;
};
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
struct TBad_Arguments {
  const char* sName;
  std::vector<std::string> vArgs;
  const char* sSaid;  // what the message names
};
void PrintTo(const TBad_Arguments& ACase, std::ostream* AOut) { *AOut << ACase.sName; }

class Installer_Arguments : public ::testing::TestWithParam<TBad_Arguments> {
 protected:
  TTemp_Folder Temp{"lumden_installer_args"};
};

const TBad_Arguments kBad_Arguments[] = {
    {"A_Word_As_Revision", {"--revision", "abc"}, "--revision"},
    {"A_Revision_With_Letters_After_It", {"--revision", "4323x"}, "--revision"},
    {"A_Zero_Revision", {"--revision", "0"}, "--revision"},
    {"A_Negative_Revision", {"--revision", "-4323"}, "--revision"},
    {"An_Empty_Revision", {"--revision", ""}, "--revision"},
    {"A_Revision_Past_32_Bits", {"--revision", "4294971619"}, "--revision"},
    {"A_Revision_With_A_Blank", {"--revision", " 4323"}, "--revision"},
    {"An_Empty_Data_Source", {"--mysql-dsn", ""}, "--mysql-dsn"},
    {"An_Unknown_Option", {"--colour", "blue"}, "usage"},
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Cases, Installer_Arguments, ::testing::ValuesIn(kBad_Arguments),
                         Case_Name<TBad_Arguments>);

// Refused before anything is written: the folder is not even made.
TEST_P(Installer_Arguments, Are_Refused_Before_Anything_Is_Written) {
  std::vector<std::string> vArgv{LUMDEN_INSTALL_PROGRAM, "--admin-password", kPassword};
  vArgv.insert(vArgv.end(), GetParam().vArgs.begin(), GetParam().vArgs.end());
  vArgv.push_back(Temp.Path() + "/KORVAL");
  const TProgram_Run Run = Run_Program(vArgv);
  EXPECT_NE(Run.iExit, 0);
  EXPECT_NE(Run.sErr.find(GetParam().sSaid), std::string::npos) << Run.sErr;
  EXPECT_TRUE(Names_In(Temp.Path()).empty());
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
    EXPECT_NE(Run.sErr, "") << iLimit;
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
  const std::string sParent = Dir("given"), sDir = sParent + "/KORVAL";
  fs::create_directories(sDir);
  fs::permissions(sParent, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  struct TRestore {
    std::string sPath;
    ~TRestore() { fs::permissions(sPath, fs::perms::owner_write, fs::perm_options::add); }
  } Restore{sParent};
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
