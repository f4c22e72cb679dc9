// Start-up and login on a new installation that a user has damaged, as a host
// meets them, on the embedded file and on MariaDB: each failure is a coded
// error with its code and, in its message, the file, folder or table at
// fault; and until a user's language is active, the messages follow the
// configuration's language.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data_fixture.h"
#include "foundation/database/query_layer.h"
#include "foundation/installation_fixture.h"
#include "foundation/login/login.h"
#include "foundation/startup/korval_settings.h"
#include "foundation/startup/session_state.h"
#include "platform/database/ado_connection.h"

namespace fs = std::filesystem;

namespace {
// What start-up then login gave: the code and message of the first failure, 0 when both passed.
struct TOutcome {
  int iCode = 0;
  std::string sMessage;
  bool bAt_Login = false;
};

TOutcome Start_And_Log_In(const std::string& ADir, const std::string& APassword) {
  TOutcome Outcome;
  try {
    Initialize_LUMDEN(ADir, Get_Revision_API(), false, false, lacKORVAL_Win);
  } catch (const ECoded_Error& e) {
    Outcome.iCode = e.iError_Code;
    Outcome.sMessage = e.Message();
    return Outcome;
  } catch (const std::exception& e) {
    Outcome.iCode = -1;
    Outcome.sMessage = std::string("no code: ") + e.what();
    return Outcome;
  }
  Outcome.bAt_Login = true;
  int32_t iID_User = 0;
  try {
    Outcome.iCode = Authentificate("KORVAL\\Admin", APassword, iID_User, Outcome.sMessage, 0, false);
  } catch (const std::exception& e) {
    Outcome.iCode = -1;
    Outcome.sMessage = std::string("raised without a code: ") + e.what();
  }
  return Outcome;
}

// The same in a child process that file permissions bind, as they bind any
// user but the super-user (whose overriding capabilities it drops).
TOutcome Start_And_Log_In_Bound_By_Permissions(const std::string& ADir, const std::string& APassword) {
  int Pipe[2];
  if (pipe(Pipe) != 0) return {-2, "no pipe", false};
  const pid_t iPid = fork();
  if (iPid == 0) {
    close(Pipe[0]);
    __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct Data[2] = {};
    std::string sReport = "-3\nthe capabilities could not be dropped";
    if (syscall(SYS_capset, &Header, Data) == 0) {
      const TOutcome Outcome = Start_And_Log_In(ADir, APassword);
      sReport = std::to_string(Outcome.iCode) + (Outcome.bAt_Login ? " login" : " start-up") + "\n" + Outcome.sMessage;
    }
    const ssize_t iWritten = write(Pipe[1], sReport.data(), sReport.size());
    _exit(iWritten == static_cast<ssize_t>(sReport.size()) ? 0 : 1);
  }
  close(Pipe[1]);
  std::string sReport;
  char Buffer[4096];
  for (ssize_t n; (n = read(Pipe[0], Buffer, sizeof Buffer)) > 0;) sReport.append(Buffer, static_cast<size_t>(n));
  close(Pipe[0]);
  int iStatus = 0;
  waitpid(iPid, &iStatus, 0);
  TOutcome Outcome;
  const size_t iLine = sReport.find('\n');
  if (iLine == std::string::npos) return {-2, "the child reported nothing", false};
  Outcome.iCode = std::stoi(sReport.substr(0, iLine));
  Outcome.bAt_Login = sReport.substr(0, iLine).find("login") != std::string::npos;
  Outcome.sMessage = sReport.substr(iLine + 1);
  return Outcome;
}

class Damaged_Installation : public Installation {
 public:
  // A statement on the installation's database, reached as its settings name it.
  void Execute(const std::string& ASQL) const {
    TADOConnection Connection;
    Connection.Open(Options.sMySQL_DSN.empty()
                        ? Build_Connection_String(dbtACCESS, sDir + "Database/", "KORVAL.db", "", "")
                        : Build_Connection_String(dbtMySQL, Options.sMySQL_DSN, "", "", ""));
    Connection.Execute(ASQL);
  }
  // The installation's configuration changed as an administration host
  // changes it once started; then a new session, as of a new process.
  void Configure(const std::function<void(TA_KORVAL_Connection_Settings&)>& AChange) const {
    Initialize_LUMDEN(sDir, Get_Revision_API(), false, false, lacKORVAL_Win);
    std::unique_ptr<TA_KORVAL_Connection_Settings> pSettings(Create_KORVAL_Connection_Settings(false));
    AChange(*pSettings);
    pSettings->Write();
    LUMDEN_Unload();
    LUMDEN_Load();
  }

 protected:
  void SetUp() override {
    Installation::SetUp();
    if (IsSkipped()) return;
    Load_Layers_Up_To<tlData>({.bXML_Tags = true});
    setenv("XDG_DATA_HOME", Local.Path().c_str(), 1);
  }
  void TearDown() override {
    Installation::TearDown();
    Unload_Data_As_The_Library();
    unsetenv("XDG_DATA_HOME");
  }

  // The user's local folder, apart from the installation.
  TTemp_Folder Local{"lumden_local"};
};

struct TDamage {
  const char* sName;
  // What the user did to the installation (its folder given).
  std::function<void(Damaged_Installation&, const std::string&)> Damage;
  // Only where the database is a file of the installation.
  bool bEmbedded_Only;
  bool bAt_Login;
  int iCode;
  // What the message names, from the installation's folder.
  std::function<std::string(const std::string&)> Named;
};

struct TDamage_Case {
  const TDamage* pDamage;
  TTest_Backend iBackend;
};
void PrintTo(const TDamage_Case& ACase, std::ostream* AOut) {
  *AOut << ACase.pDamage->sName << " on " << Test_Backend_Text(ACase.iBackend);
}

class Damaged_Installations : public Damaged_Installation, public ::testing::WithParamInterface<TDamage_Case> {
 public:
  Damaged_Installations() { bOn_MariaDB = GetParam().iBackend == TTest_Backend::MariaDB; }
};

// Leaves no one the right to write anything of the installation.
void Make_Read_Only(Damaged_Installation&, const std::string& ADir) {
  constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  for (const auto& Entry : fs::recursive_directory_iterator(ADir))
    fs::permissions(Entry.path(), kWrite, fs::perm_options::remove);
  fs::permissions(ADir, kWrite, fs::perm_options::remove);
}

// Users log in against a directory (one server, which no test reaches).
void Use_Directory_Login(TA_KORVAL_Connection_Settings& ASettings) {
  ASettings.Set_Authentification_Type(atLDAP);
  TA_CS_LDAP* pDirectory = Create_CS_LDAP();
  pDirectory->Set_DB_Type(dbtLDAP);
  pDirectory->Set_Path("localhost");
  pDirectory->Set_Port(389);
  ASettings.Get_OL_LDAP_Connection_Settings()->Add(pDirectory);
}

const TDamage kDamages[] = {
    {"A_Read_Only_Installation", Make_Read_Only, true, true, 270,
     [](const std::string& ADir) { return ADir + "Database/KORVAL.db"; }},
    {"A_Database_Without_The_Users_Table",
     [](Damaged_Installation& AThis, const std::string&) { AThis.Execute("DROP TABLE RM_User"); }, false, true, 271,
     [](const std::string&) { return std::string("RM_User"); }},
    {"A_Database_Without_The_Languages_Table",
     [](Damaged_Installation& AThis, const std::string&) { AThis.Execute("DROP TABLE T_Language"); }, false, false,
     271, [](const std::string&) { return std::string("T_Language"); }},
    {"A_Key_File_Others_May_Read",
     [](Damaged_Installation&, const std::string& ADir) {
       fs::permissions(ADir + "Administration/Configuration/KORVAL.key", fs::perms::others_read, fs::perm_options::add);
     },
     false, false, 268,
     [](const std::string& ADir) { return "chmod o-rw '" + ADir + "Administration/Configuration/KORVAL.key'"; }},
    {"A_Key_File_Others_May_Write",
     [](Damaged_Installation&, const std::string& ADir) {
       fs::permissions(ADir + "Administration/Configuration/KORVAL.key", fs::perms::others_write, fs::perm_options::add);
     },
     false, false, 268,
     [](const std::string& ADir) { return "chmod o-rw '" + ADir + "Administration/Configuration/KORVAL.key'"; }},
    {"A_Missing_Cipher_Plugin",
     [](Damaged_Installation&, const std::string& ADir) { fs::remove(ADir + "Administration/Dlls/libCipher.so"); },
     false, false, 3, [](const std::string& ADir) { return ADir + "Administration/Dlls/libCipher.so"; }},
    // With directory login configured, start-up loads the directory plug-in.
    {"A_Missing_Directory_Plugin",
     [](Damaged_Installation& AThis, const std::string& ADir) {
       AThis.Configure(Use_Directory_Login);
       fs::remove(ADir + "Administration/Dlls/libLDAP.so");
     },
     false, false, 3, [](const std::string& ADir) { return ADir + "Administration/Dlls/libLDAP.so"; }},
};

std::vector<TDamage_Case> Damage_Cases() {
  std::vector<TDamage_Case> vCases;
  for (const TDamage& Damage : kDamages) {
    vCases.push_back({&Damage, TTest_Backend::SQLite});
    if (!Damage.bEmbedded_Only) vCases.push_back({&Damage, TTest_Backend::MariaDB});
  }
  return vCases;
}

std::string Damage_Name(const ::testing::TestParamInfo<TDamage_Case>& AInfo) {
  return std::string(AInfo.param.pDamage->sName) + "_" + Test_Backend_Text(AInfo.param.iBackend);
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Cases, Damaged_Installations, ::testing::ValuesIn(Damage_Cases()), Damage_Name);

// Its group may read the key: the installation starts and its administrator logs in.
TEST_F(Damaged_Installation, A_Key_File_Its_Group_May_Read_Serves) {
  fs::permissions(sDir + "Administration/Configuration/KORVAL.key", fs::perms::group_read, fs::perm_options::add);
  const TOutcome Outcome = Start_And_Log_In(sDir, sAdmin_Password);
  EXPECT_EQ(Outcome.iCode, 0) << Outcome.sMessage;
  EXPECT_TRUE(Outcome.bAt_Login);
}

TEST_P(Damaged_Installations, Fail_With_The_Code_Of_Their_Kind_Naming_What_Is_At_Fault) {
  const TDamage& Damage = *GetParam().pDamage;
  Damage.Damage(*this, sDir);
  // In a child process, bound by file permissions whoever runs the tests.
  const TOutcome Outcome = Start_And_Log_In_Bound_By_Permissions(sDir, sAdmin_Password);
  EXPECT_EQ(Outcome.iCode, Damage.iCode) << Outcome.sMessage;
  EXPECT_EQ(Outcome.bAt_Login, Damage.bAt_Login) << Outcome.sMessage;
  EXPECT_NE(Outcome.sMessage.find(Damage.Named(sDir)), std::string::npos) << Outcome.sMessage;
}

namespace {
// A damaged installation on each backend.
using Damaged_Installation_On = TOn_Both_Backends<Damaged_Installation>;

class Configured_Language : public Damaged_Installation_On {};
}  // namespace

LUMDEN_ON_BOTH_BACKENDS(Configured_Language);

// Before a user's language is active, start-up and login speak the
// configuration's language: here English.
TEST_P(Configured_Language, Start_Up_And_Login_Errors_Follow_It_Before_A_User_Is_Active) {
  Configure([](TA_KORVAL_Connection_Settings& ASettings) { ASettings.Set_Code_Language("en"); });
  ASSERT_EQ(Code_Of([&] { Initialize_LUMDEN(sDir, Get_Revision_API(), false, false, lacKORVAL_Win); }), 0);
  int32_t iID_User = 0;
  std::string sMessage;
  EXPECT_EQ(Authentificate("KORVAL\\Admin", "Wrong-Password-1", iID_User, sMessage, 0, false), 259);
  EXPECT_EQ(sMessage, "Connection impossible.\r\nThe login or password is incorrect.");
  // Refused before the configuration is read again: the language of the one read before.
  try {
    Initialize_LUMDEN(sDir, 7077, false, false, lacKORVAL_Win);
    ADD_FAILURE() << "another build started";
  } catch (const ECoded_Error& e) {
    EXPECT_EQ(e.iError_Code, 267);
    EXPECT_EQ(e.Message(), "This version of the software (7077) is incompatible with the version of the LUMDEN (7078).");
  }
  // Stopped by the connection tests, and by a database that lacks the users' table.
  std::filesystem::remove_all(sDir + "Documents");
  try {
    Initialize_LUMDEN(sDir, Get_Revision_API(), false, false, lacKORVAL_Win);
    ADD_FAILURE() << "started without the files folder";
  } catch (const ECoded_Error& e) {
    EXPECT_EQ(e.iError_Code, 272);
    EXPECT_EQ(e.Message(), "The files folder was not found.");
  }
  std::filesystem::create_directories(sDir + "Documents");
  LUMDEN_Unload();
  Execute("DROP TABLE RM_User");
  LUMDEN_Load();
  ASSERT_EQ(Code_Of([&] { Initialize_LUMDEN(sDir, Get_Revision_API(), false, false, lacKORVAL_Win); }), 0);
  EXPECT_EQ(Authentificate("KORVAL\\Admin", sAdmin_Password, iID_User, sMessage, 0, false), 271);
  EXPECT_EQ(sMessage, "The Database is not up to date (version 4323 expected): the table RM_User is missing. Please "
                      "update it!");
}

namespace {
class Directory_Plugin_At_Login : public Damaged_Installation_On {};
}  // namespace

LUMDEN_ON_BOTH_BACKENDS(Directory_Plugin_At_Login);

// Switched to directory login once started, the installation loads the
// directory plug-in at a user's login: one that cannot be loaded is a code
// naming it, no user becomes active, and the administrator still logs in.
TEST_P(Directory_Plugin_At_Login, A_Plugin_That_Cannot_Be_Loaded_Is_A_Code_Naming_It) {
  const std::string sPlugin = sDir + "Administration/Dlls/libLDAP.so";
  struct TCase {
    const char* sWhat;
    std::function<void()> Damage;
    int iCode;
    std::vector<std::string> vNamed;
  };
  const TCase Cases[] = {
      {"missing", [&] { fs::remove(sPlugin); }, 3, {sPlugin}},
      {"not a library", [&] { std::ofstream(sPlugin) << "not a library"; }, 3, {sPlugin}},
      {"a library without the directory's entry points",
       [&] {
         fs::copy_file(sDir + "Administration/Dlls/libCipher.so", sPlugin, fs::copy_options::overwrite_existing);
       },
       4, {"libLDAP.so", "SLDAP_Init"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.sWhat);
    ASSERT_EQ(Code_Of([&] { Initialize_LUMDEN(sDir, Get_Revision_API(), false, false, lacKORVAL_Win); }), 0);
    Use_Directory_Login(*Foundation_State().Settings);
    Case.Damage();
    int32_t iID_User = 0;
    std::string sMessage;
    EXPECT_EQ(Authentificate("jdupont", "Directory-Password-1", iID_User, sMessage, 0, false), Case.iCode)
        << sMessage;
    for (const std::string& sNamed : Case.vNamed) EXPECT_NE(sMessage.find(sNamed), std::string::npos) << sMessage;
    EXPECT_EQ(iID_User, 0);
    EXPECT_EQ(Get_Active_User_ID(), 0);
    EXPECT_EQ(Authentificate("KORVAL\\Admin", sAdmin_Password, iID_User, sMessage, 0, false), 0) << sMessage;
    LUMDEN_Unload();
    LUMDEN_Load();
  }
}
