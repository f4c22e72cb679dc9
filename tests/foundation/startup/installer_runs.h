// The lumden-install program run as a user runs it, a child process on a
// temporary folder, on the embedded database or on a MariaDB data source of
// the test's own: what the installer tests share.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/database/query_layer.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/login/passwords.h"
#include "foundation/startup/startup.h"
#include "platform/database/ado_connection.h"
#include "platform/database/db_schema.h"
#include "support/built_paths.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/test_database.h"

namespace installer_runs {
inline constexpr char kPassword[] = "Installer-Test-1";

inline std::string Read_File(const std::filesystem::path& APath) {
  std::ifstream File(APath, std::ios::binary);
  std::ostringstream Text;
  Text << File.rdbuf();
  return Text.str();
}

// Every file of a folder with its bytes.
inline std::map<std::string, std::string> Files_Of(const std::filesystem::path& ADir) {
  std::map<std::string, std::string> Files;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(ADir))
    if (Entry.is_regular_file()) Files[std::filesystem::relative(Entry.path(), ADir).string()] = Read_File(Entry.path());
  return Files;
}

inline std::set<std::string> Names_In(const std::filesystem::path& ADir) {
  std::set<std::string> Names;
  for (const auto& Entry : std::filesystem::directory_iterator(ADir)) Names.insert(Entry.path().filename().string());
  return Names;
}

// An empty folder for the installation, KORVAL, in a folder the user may not
// write to (made for him by the system's administrator), which is writable
// again at the end.
struct TFolder_In_Unwritable_Parent {
  std::string sParent, sDir;
  explicit TFolder_In_Unwritable_Parent(std::string AParent) : sParent(std::move(AParent)), sDir(sParent + "/KORVAL") {
    std::filesystem::create_directories(sDir);
    std::filesystem::permissions(
        sParent,
        std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write,
        std::filesystem::perm_options::remove);
  }
  ~TFolder_In_Unwritable_Parent() {
    std::error_code Error;
    std::filesystem::permissions(sParent, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                 Error);
  }
};

// Whether APassword is the administrator's of the installation in ADir, as
// its database holds it (the library is started on it, and unloaded after).
inline bool Admin_Password_Is(const std::string& ADir, const std::string& APassword) {
  LUMDEN_Unload();
  Initialize_LUMDEN(ADir, 7078, true, false, lacKORVAL_Win);
  auto Query = Create_Query();
  Query->Set_SQL("SELECT sPassword FROM RM_User WHERE ID_RM_User = 1");
  Query->Open();
  const bool bIs = !Query->Eof() && Check_Password(APassword, Query->Fields(0).AsString()).bMatch;
  Query.reset();
  LUMDEN_Unload();
  return bIs;
}

// A connection to the database of AData_Source straight to the server, past
// any relay that its data source goes through.
inline std::unique_ptr<TADOConnection> Open_Database_Of(const TTest_Data_Source& AData_Source) {
  auto Connection = std::make_unique<TADOConnection>();
  Connection->Open(Test_MySQL_Server_String() + ";initial catalog=" + AData_Source.Database());
  return Connection;
}

// The table ATable made in the connection's MariaDB database as the schema
// makes it (its CREATE TABLE statement alone).
inline void Create_As_The_Schema_Does(TADOConnection& AConnection, const std::string& ATable) {
  const std::regex Create("^CREATE TABLE " + ATable + "\\s");
  for (const std::string& sStatement : Split_Schema_Statements(Read_File(Default_Schema_Folder() + "/mysql.sql")))
    if (std::regex_search(sStatement, Create)) {
      AConnection.Execute(sStatement);
      return;
    }
  ADD_FAILURE() << "the schema makes no table " << ATable;
}

// The fixture of a suite; each says its backend (its parameter, or a part of it).
class Installer_Runs : public ::testing::Test {
 protected:
  void SetUp() override {
    LUMDEN_Unload();
    if (Backend() == TTest_Backend::MariaDB) {
      Data_Source = std::make_unique<TTest_Data_Source>();
      LUMDEN_REQUIRE_DATABASE(*Data_Source);
    }
  }
  void TearDown() override { LUMDEN_Unload(); }

  virtual TTest_Backend Backend() const = 0;

  // The folder ANAME in the test's own folder (not made).
  std::string Dir(const std::string& AName) const { return Temp.Path() + "/" + AName; }

  // The program's arguments on ADir with the backend's database and AArgs before the folder.
  std::vector<std::string> Arguments(const std::string& ADir, std::vector<std::string> AArgs = {}) const {
    std::vector<std::string> vArgv = vPassword_Arguments;
    if (Data_Source) vArgv.insert(vArgv.end(), {"--mysql-dsn", Data_Source->DSN()});
    vArgv.insert(vArgv.end(), AArgs.begin(), AArgs.end());
    vArgv.push_back(ADir);
    return vArgv;
  }

  // lumden-install on ADir with the backend's database and AArgs before the folder.
  TProgram_Run Install(const std::string& ADir, std::vector<std::string> AArgs = {},
                       const TProgram_Options& AOptions = {}) const {
    std::vector<std::string> vArgv{sProgram};
    for (std::string& sArg : Arguments(ADir, std::move(AArgs))) vArgv.push_back(std::move(sArg));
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
  // The installer that Install runs, and how it is given the administrator's password.
  std::string sProgram = LUMDEN_INSTALL_PROGRAM;
  std::vector<std::string> vPassword_Arguments{"--admin-password", kPassword};
};

// A run that goes wrong ends the test instead of hanging it.
inline constexpr int kBound_Seconds = 120;

// Runs of the installer that wait at a step of theirs, for the tests that
// act on them there (signal or kill them, cut their connection).
class Installer_Stop : public Installer_Runs {
 protected:
  // The installer started on ADir and standing at AStep, where it waits for
  // a signal; iPid is -1 when it ended before (a failure is added).
  TProgram_Child Start_Paused(const std::string& AStep, const std::string& ADir, const TProgram_Options& AOptions = {}) {
    const std::string sReady = Ready.Path() + "/" + AStep + "." + std::to_string(++iRuns);
    std::vector<std::string> vArgv{LUMDEN_PAUSED_INSTALLER, AStep, sReady};
    for (std::string& sArg : Arguments(ADir)) vArgv.push_back(std::move(sArg));
    TProgram_Child Child = Start_Program(vArgv, AOptions);
    const timespec Pause{0, 10 * 1000 * 1000};
    int iStatus = 0;
    for (long i = 0; !std::filesystem::exists(sReady); ++i) {
      if (!Program_Runs(Child.iPid, iStatus)) {
        Child.iPid = -1;
        ADD_FAILURE() << "the installer ended before the step " << AStep << ": "
                      << Read_File(Child.Output->Path() + "/err");
        break;
      }
      if (i == kBound_Seconds * 100L) {
        ADD_FAILURE() << "the installer did not reach the step " << AStep;
        break;
      }
      nanosleep(&Pause, nullptr);
    }
    return Child;
  }

  // Sends ASignal to the run and waits for it to end (bounded).
  static TProgram_Run Stop(TProgram_Child& AChild, int ASignal) {
    if (AChild.iPid > 0) kill(AChild.iPid, ASignal);
    TProgram_Run Run = Wait_Program(AChild, kBound_Seconds);
    EXPECT_FALSE(Run.bTimed_Out) << "the stopped installer did not end";
    return Run;
  }

  // The folders laid out beside ANAME in the test's folder.
  std::vector<std::filesystem::path> Siblings_Of(const std::string& AName) const {
    std::vector<std::filesystem::path> vSiblings;
    for (const std::string& sName : Names_In(Temp.Path()))
      if (sName.rfind("." + AName + ".new-", 0) == 0) vSiblings.push_back(Dir(sName));
    return vSiblings;
  }

  TTemp_Folder Ready{"lumden_installer_ready"};
  int iRuns = 0;
};

// A suite of TFixture whose parameter is the backend.
template <class TFixture>
class On_Each_Backend : public TFixture, public ::testing::WithParamInterface<TTest_Backend> {
 protected:
  TTest_Backend Backend() const override { return this->GetParam(); }
};
}  // namespace installer_runs
