/*
 * Drives Initialize_LUMDEN and related start-up calls against a fixture installation. It checks
 * what a desktop start leaves in the state (revision, database type, folders, preferences and
 * resources copied into the user's data folder) and the error code of each failure. It also checks
 * how the web and external-developer contexts differ, localized file paths, an old or oversized
 * database revision, and LUMDEN_Unload clearing the state. The Startup fixture points
 * XDG_DATA_HOME into the test's folder after the installation is set up, and clears it after
 * teardown. With these installations, the second argument 7078 starts and 7077 is refused with
 * 267.
 */
#include "foundation/startup/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/database/db_session.h"
#include "foundation/startup/korval_settings.h"
#include "foundation/startup/paths.h"
#include "foundation/startup/preferences.h"
#include "foundation/database/query_layer.h"
#include "foundation/login/login_state.h"
#include "foundation/database/temp_tables.h"
#include "installation_fixture.h"
#include "platform/database/ado_connection.h"

namespace {
// Keeps the user's local copy of the resources inside the test's folder.
class Startup : public Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    // setenv overwrites any XDG_DATA_HOME already set, so the local copy never reaches the user's
    // real folder.
    sData_Home = sRoot / "local share";
    setenv("XDG_DATA_HOME", sData_Home.c_str(), 1);
  }
  void TearDown() override {
    Installation::TearDown();
    unsetenv("XDG_DATA_HOME");
  }
  std::filesystem::path sData_Home;
};

class Startup_Old_Database : public Startup {
  // The database is made one revision older than the 4323 that start-up expects.
  void Customize(TInstallation_Options& AOptions) override { AOptions.iDB_Revision = 4322; }
};
}  // namespace

TEST_F(Startup, DesktopStartUpOnANewInstallation) {
  Initialize_LUMDEN(sDir, 7078, false, true, lacKORVAL_Win);
  EXPECT_EQ(Get_iDB_Revision(false), 4323);
  EXPECT_EQ(Get_DB_Type(), dbtACCESS);
  EXPECT_EQ(Get_Log_Action_Context(), lacKORVAL_Win);
  EXPECT_EQ(Get_Dir_KORVAL(), sDir);
  EXPECT_EQ(Get_Dir_Customer_Resources(), sDir + "Customer resources/");
  EXPECT_EQ(Get_Dir_Archived_Files(), sDir + "Documents/");
  EXPECT_FALSE(Get_Archived_File_Stored_In_DB());
  EXPECT_EQ(Get_Nb_Max_Data_Displayed(), 50);
  EXPECT_EQ(Get_WF_Sleep_Duration(), 300);
  EXPECT_EQ(Get_Default_Language_Code(), "fr");
  // The resources are served from the user's local copy of the archive.
  const std::string sLocal = sData_Home.string() + "/KORVAL/Resources/";
  // The resources are served from the local copy under XDG_DATA_HOME, in KORVAL/Resources/.
  EXPECT_EQ(Get_Dir_Resources(), sLocal);
  EXPECT_TRUE(std::filesystem::exists(sLocal + "Texts and illustrations/Home/Home.html")) << sLocal;
  EXPECT_EQ(Get_Path_File_Home_HTML(), sLocal + "Texts and illustrations/Home/Home.html");
  EXPECT_EQ(Get_Path_File_Help_PDF(), sLocal + "Helps/Help.pdf");
  // The statistics' graph templates come with the installation.
  for (const std::string& sTemplate :
       {Get_Path_File_DM_SPLOM_XLT(), Get_Path_File_DM_Attribute_XLT(), Get_Path_File_DM_SP_XLT()})
    EXPECT_TRUE(std::filesystem::is_regular_file(sTemplate)) << sTemplate;
  EXPECT_EQ(Get_Path_File_DM_SP_XLT(), sLocal + "Graphs/DM_SP.xlt");
  ASSERT_NE(Get_IL_OT(), nullptr);
  // The archived files use the same connection string as the main database.
  EXPECT_EQ(Get_KORVAL_Archived_File_ConnectionString(), Get_KORVAL_ConnectionString());
  // The connections close and reopen on the next query.
  Close_LUMDEN_Connections();
  EXPECT_FALSE(Get_KORVAL_Connection().Connected());
  EXPECT_EQ(Get_iDB_Revision(true), 4323);
}

TEST_F(Startup, RevisionsAndContexts) {
  std::filesystem::remove(Get_Path_File_Configuration_Key());  // reading the file would now fail with 268
  // 7077 is refused with 267 before the file is read. 7078 gets as far as reading it and then
  // fails with 268, because the key was removed.
  EXPECT_EQ(Code_Of([&] { Initialize_LUMDEN(sDir, 7077, false, false, lacKORVAL_Win); }), 267);
  EXPECT_EQ(Code_Of([&] { Initialize_LUMDEN(sDir, 7078, false, false, lacKORVAL_Win); }), 268);
  try {
    // The message quotes both the version asked for, 3.6.1, and the one the installation has,
    // 3.6.0; 3.6.0 starts in the test below.
    Initialize_LUMDEN_For_External_Devs(sDir, 3, 6, 1, false);
    FAIL();
  } catch (const ECoded_Error& e) {
    EXPECT_EQ(e.iError_Code, 267);
    EXPECT_NE(e.Message().find("(3.6.1)"), std::string::npos);
    EXPECT_NE(e.Message().find("(3.6.0)"), std::string::npos);
  }
  // Web settings before any successful start fail with 3364.
  EXPECT_EQ(Code_Of([] { Initialize_WEB_Settings("http://korval/", "jdoe"); }), 3364);
  std::filesystem::remove(Get_Path_File_Configuration());
  // With the file itself gone, the code becomes 269.
  EXPECT_EQ(Code_Of([&] { Initialize_LUMDEN(sDir, 7078, false, false, lacKORVAL_Win); }), 269);
}

TEST_F(Startup, AnArchiveThatCannotBeExtractedLeavesTheInstallationResources) {
  // A junk archive does not stop start-up; resources then come from the installation's own
  // Resources folder, and copying is still on.
  std::ofstream(sDir + "Resources/Resources.7z", std::ios::trunc) << "not an archive";
  Initialize_LUMDEN(sDir, 7078, false, false, lacKORVAL_Win);
  EXPECT_TRUE(Get_Copy_Resources());
  EXPECT_EQ(Get_Dir_Resources(), sDir + "Resources/");
  EXPECT_EQ(Get_Path_File_Help_PDF(), sDir + "Resources/Helps/Help.pdf");
}

TEST_F(Startup, WebContextKeepsTheInstallationResources) {
  Initialize_LUMDEN(sDir, 7078, false, false, lacKORVAL_Web);
  EXPECT_FALSE(Get_Copy_Resources());
  EXPECT_EQ(Get_Dir_Resources(), sDir + "Resources/");
  // In the web context the user's data folder is never created, and temporary files go under the
  // installation.
  EXPECT_FALSE(std::filesystem::exists(sData_Home));
  EXPECT_EQ(Get_Dir_KORVAL_Temp(false), sDir + "temp/");
  Initialize_WEB_Settings("http://korval/", "jdoe");
  EXPECT_EQ(Get_URL_KORVAL(), "http://korval/");
}

TEST_F(Startup, ExternalDevelopersStartInTheirContext) {
  Initialize_LUMDEN_For_External_Devs(sDir, 3, 6, 0, false);
  EXPECT_EQ(Get_Log_Action_Context(), lacDev);
  EXPECT_EQ(Get_IL_OT(), nullptr);
}

TEST_F(Startup, LocalizedFilePaths) {
  Initialize_LUMDEN(sDir, 7078, false, false, lacKORVAL_Web);
  const std::string sHelp = sDir + "Resources/Helps/Help.pdf";
  EXPECT_EQ(Get_Localized_File_Path(sHelp), sHelp);  // French: the path itself
  // English active, as a login leaves it.
  Login_State().ID_Active_Language = 2;
  Login_State().sActive_Language_Code = "en";
  EXPECT_EQ(Get_Localized_File_Path(sHelp), sHelp);  // no English file
  // Once Help_en.pdf exists, the path gets the language code as a suffix before the extension.
  std::ofstream(sDir + "Resources/Helps/Help_en.pdf") << "%PDF";
  EXPECT_EQ(Get_Localized_File_Path(sHelp), sDir + "Resources/Helps/Help_en.pdf");
  // Login state is global, so it is reset for later tests.
  Reset_Login_State();
}

TEST_F(Startup_Old_Database, AnotherRevisionOnlyWhenAllowed) {
  try {
    Initialize_LUMDEN(sDir, 7078, false, false, lacKORVAL_Win);
    FAIL();
  } catch (const ECoded_Error& e) {
    // Without permission the start fails with 271, and the message gives the expected revision and
    // the one found.
    EXPECT_EQ(e.iError_Code, 271);
    EXPECT_NE(e.Message().find("version 4323 attendue, version 4322 trouvée"), std::string::npos) << e.Message();
  }
  // With true, start-up accepts another revision but stops early: no connection stays open, no
  // preferences are read, and the resources stay in the installation folder.
  Initialize_LUMDEN(sDir, 7078, true, false, lacKORVAL_Win);
  EXPECT_EQ(Get_iDB_Revision(false), 4322);
  EXPECT_FALSE(DB_Session().Main_Connection->Connected());
  EXPECT_FALSE(Get_Archived_Files_Connection().Connected());
  EXPECT_EQ(Get_Nb_Max_Data_Displayed(), 0);  // preferences not read
  EXPECT_EQ(Get_Dir_Resources(), sDir + "Resources/");
}

TEST_F(Startup, A_Revision_Past_32_Bits_Is_A_Wrong_Revision) {
  {
    // 4294971619 is 4323 plus 2^32.
    TADOConnection Connection;
    // An extra revision row is written straight into the embedded database before start-up.
    Connection.Open(Build_Connection_String(dbtACCESS, sDir + "Database/", "KORVAL.db", "", ""));
    Connection.Execute("INSERT INTO DB_Revision (iDB_Revision) VALUES (4294971619)");
  }
  // 4294971619 minus 2^32 is 4323, but it is not cut to 32 bits, so the start is refused with 271.
  EXPECT_EQ(Code_Of([&] { Initialize_LUMDEN(sDir, 7078, false, false, lacKORVAL_Win); }), 271);
  Initialize_LUMDEN(sDir, 7078, true, false, lacKORVAL_Win);
  // When allowed, the start reads a revision other than 4323.
  EXPECT_NE(Get_iDB_Revision(false), 4323);
}

TEST_F(Startup, A_Folder_In_Place_Of_The_Preferences_File_Is_A_Coded_Error) {
  const std::string sPreferences = sDir + "Customer resources/Preferences.ini";
  std::filesystem::remove(sPreferences);
  std::filesystem::create_directories(sPreferences);
  // A folder where the preferences file should be gives code 1.
  EXPECT_EQ(Code_Of([&] { Initialize_LUMDEN(sDir, 7078, false, false, lacKORVAL_Win); }), 1);
}

namespace {
using Startup_On_Backend = TOn_Both_Backends<Startup>;
}  // namespace

// The embedded file (its folder as the configuration holds it), or the server
// through ODBC with its data source.
TEST_P(Startup_On_Backend, StartUpOnTheBackend) {
  Initialize_LUMDEN(sDir, 7078, false, false, lacKORVAL_Win);
  EXPECT_EQ(Get_DB_Type(), On_MariaDB() ? dbtMySQL : dbtACCESS);
  EXPECT_EQ(Get_iDB_Revision(true), 4323);
  // The server URL is the data source's name on MariaDB, or the stored path "Database\\" on the
  // embedded file.
  EXPECT_EQ(Get_Server_URL(), On_MariaDB() ? Data_Source->DSN() : std::string("Database\\"));
}

LUMDEN_ON_BOTH_BACKENDS(Startup_On_Backend);

// The users list is offered when the configuration asks for it and users
// log in against the installation's own users, not a directory.
TEST_F(Startup, TheUsersListIsOfferedOnlyWhenConfiguredForTheInstallationsOwnLogins) {
  EXPECT_FALSE(Get_Display_Users_List()) << "no settings before start-up";
  Initialize_LUMDEN(sDir, 7078, false, false, lacKORVAL_Win);
  EXPECT_TRUE(Get_Display_Users_List()) << "the installer's configuration asks for it";
  // Switching to directory logins hides the list at once, without rereading the file.
  Foundation_State().Settings->Set_Authentification_Type(atLDAP);
  EXPECT_FALSE(Get_Display_Users_List()) << "directory logins";
  std::unique_ptr<TA_KORVAL_Connection_Settings> Settings(Create_KORVAL_Connection_Settings(false));
  // The installer's file is rewritten without the list, and the library is unloaded and started
  // again so that the new file is read.
  Settings->Set_Display_Users_List(false);
  Settings->Write();
  LUMDEN_Unload();
  Initialize_LUMDEN(sDir, 7078, false, false, lacKORVAL_Win);
  // The rewritten file kept the installation's own logins, so only the list setting differs.
  EXPECT_EQ(Get_Authentification_Type(), atKORVAL);
  EXPECT_FALSE(Get_Display_Users_List()) << "the configuration does not ask for it";
}

TEST_F(Startup, UnloadReleasesEverything) {
  Initialize_LUMDEN(sDir, 7078, false, true, lacKORVAL_Win);
  // A temporary table made in the session shows, after the unload, whether the session's
  // connection really closed.
  const std::string sTable = Create_Temp_Object_Table();
  const std::string sConnection_String = Get_KORVAL_ConnectionString();
  // Unloading drops the connections, the settings and the folders, and puts the context and
  // default language back at lacKORVAL_Win and "fr".
  LUMDEN_Unload();
  {
    // The session's temporary table is gone with it.
    TADOConnection Connection;
    Connection.Open(sConnection_String);
    // A fresh connection can no longer see the session's temporary table.
    EXPECT_THROW(Connection.Execute("SELECT * FROM " + sTable), EDatabaseError);
  }
  EXPECT_EQ(DB_Session().Main_Connection, nullptr);
  EXPECT_EQ(Foundation_State().Settings, nullptr);
  EXPECT_EQ(Get_IL_OT(), nullptr);
  EXPECT_EQ(Get_Dir_KORVAL(), "");
  EXPECT_EQ(Get_Log_Action_Context(), lacKORVAL_Win);
  EXPECT_EQ(Get_Default_Language_Code(), "fr");
}
