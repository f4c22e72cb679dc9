// lumden-install run as a user runs it, a child process on a temporary
// folder: its arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/database/query_layer.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/startup/startup.h"
#include "platform/database/ado_connection.h"
#include "support/case_names.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/test_database.h"

namespace fs = std::filesystem;

namespace {
const char kPassword[] = "Installer-Test-1";

std::set<std::string> Names_In(const fs::path& ADir) {
  std::set<std::string> Names;
  for (const auto& Entry : fs::directory_iterator(ADir)) Names.insert(Entry.path().filename().string());
  return Names;
}

}  // namespace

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

