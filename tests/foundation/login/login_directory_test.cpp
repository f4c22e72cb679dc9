// Login against the test directory of scripts/with-slapd, on an installation
// on SQLite and on MariaDB; users, objects and the action log are recording
// stand-ins, the groups and memberships are the database's.
#include <gtest/gtest.h>

#include <set>

#include "fake_login_layers.h"
#include "foundation/startup/korval_settings.h"
#include "foundation/login/login.h"
#include "foundation/login/login_state.h"
#include "foundation/startup/plugin_loaders.h"
#include "foundation/database/query_layer.h"
#include "foundation/subsystems.h"
#include "installation_fixture.h"
#include "platform/database/ado_query.h"
#include "support/layers.h"

namespace {

// Installs per test on each backend, sets the connection settings to LDAP with groups, and adds
// one directory entry that points at the test server named by the environment. Users and objects
// come from fake layers, while groups and memberships are real rows.
class Directory_Login : public TOn_Both_Backends<Installation> {
 protected:
  void SetUp() override {
    // This is checked before the installation, so no folder or database is made when there is no
    // server.
    if (Env("LUMDEN_TEST_LDAP_PORT").empty())
      LUMDEN_SKIP_WITHOUT_SERVER("no test directory (run under scripts/with-slapd)");
    Installation::SetUp();
    // The base SetUp can also skip, when the database server is absent.
    if (IsSkipped()) return;
    Load_Layers_Up_To<tlFoundation>();
    Initialize_LUMDEN(sDir, 7078, false, false, lacKORVAL_Win);
    TA_KORVAL_Connection_Settings& Settings = *Foundation_State().Settings;
    Settings.Set_Authentification_Type(atLDAP);
    Settings.Set_LDAP_Authentification_Type(latLogin_And_Users_Groups);
    pDirectory = Create_CS_LDAP();
    pDirectory->Set_DB_Type(dbtLDAP);
    pDirectory->Set_Path(Env("LUMDEN_TEST_LDAP_HOST"));
    pDirectory->Set_Port(std::stoi(Env("LUMDEN_TEST_LDAP_PORT")));
    pDirectory->Set_Active_Directory(false);
    pDirectory->Set_Root(Env("LUMDEN_TEST_LDAP_BASE"));
    pDirectory->Set_Login(Env("LUMDEN_TEST_LDAP_SERVICE_DN"));
    pDirectory->Set_Password(Env("LUMDEN_TEST_LDAP_SERVICE_PASSWORD"));
    // The login is read from uid, the display name from cn and group names from the description
    // attribute.
    pDirectory->Set_Field_Login("uid");
    pDirectory->Set_Field_Name("cn");
    pDirectory->Set_Field_Member_Of("description");
    Settings.Get_OL_LDAP_Connection_Settings()->Add(pDirectory);
    sJDoe_Password = Env("LUMDEN_TEST_LDAP_JDOE_PASSWORD");
    sASmith_Password = Env("LUMDEN_TEST_LDAP_ASMITH_PASSWORD");

    // At the start the administrator is the only user the fake layer knows.
    Layers.Add(1, "admin", "unused");
    Layers.Install();
    // Memberships other than in the user's own group, as the users layer deletes them.
    Login_Calls().Delete_Users_Group_Users = [](int32_t AID_User) {
      auto Query = Create_Query();
      Query->Set_SQL("DELETE FROM RM_Users_Group_User WHERE ID_RM_User = :pID_User ");
      Set_Param_Integer(*Query, "pID_User", AID_User, false);
      Query->ExecSQL();
    };
    // A group whose name differs only in case is another group.
    for (const char* sName : {"Ingénierie", "Qualité", "Achats", "QUALITÉ"}) {
      auto Query = Create_Query();
      Query->Set_SQL("INSERT INTO RM_Users_Group (sName, iType) VALUES (:pName, 0) ");
      Set_Param_String(*Query, "pName", sName);
      Query->ExecSQL();
    }
  }
  void TearDown() override {
    Installation::TearDown();
    Clear_Subsystems();
  }

  // Clears the outputs before each call and returns the code, which is 0 on success.
  int32_t Login_As(const std::string& ALogin, const std::string& APassword) {
    iID = 0;
    sMessage.clear();
    return Authentificate(ALogin, APassword, iID, sMessage, 0, false);
  }
  std::set<std::string> Groups_Of(int32_t AID_User) {
    auto Query = Create_Query();
    Query->Set_SQL(
        "SELECT g.sName FROM RM_Users_Group_User m INNER JOIN RM_Users_Group g ON g.ID_RM_Users_Group = "
        "m.ID_RM_Users_Group WHERE m.ID_RM_User = :pID_User ");
    Set_Param_Integer(*Query, "pID_User", AID_User, false);
    Query->Open();
    std::set<std::string> Names;
    for (; !Query->Eof(); Query->Next()) Names.insert(Query->Fields(0).AsString());
    return Names;
  }
  void Add_Membership(int32_t AID_User, const std::string& AGroup) {
    // The group of exactly that name: the collation of MariaDB would also match "QUALITÉ".
    auto Groups = Create_Query();
    Groups->Set_SQL("SELECT ID_RM_Users_Group, sName FROM RM_Users_Group ");
    Groups->Open();
    int32_t iID_Group = 0;
    // Names are compared here in C++, so only an exact match is taken.
    for (; !Groups->Eof(); Groups->Next())
      if (Groups->Fields(1).AsString() == AGroup) iID_Group = Groups->Fields(0).AsInteger();
    ASSERT_NE(iID_Group, 0) << AGroup;
    auto Query = Create_Query();
    Query->Set_SQL("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (:pID_Group, :pID_User) ");
    Set_Param_Integer(*Query, "pID_Group", iID_Group, false);
    Set_Param_Integer(*Query, "pID_User", AID_User, false);
    Query->ExecSQL();
  }

  TA_CS_LDAP* pDirectory = nullptr;  // owned by the settings
  std::string sJDoe_Password, sASmith_Password;
  TFake_Login_Layers Layers;
  int32_t iID = 0;
  std::string sMessage;
};

// An unknown user with the right password is created as user 100, with one new object named from
// the directory and the memberships the directory lists.
TEST_P(Directory_Login, ANewUserGetsAnObjectAndTheDirectorysGroups) {
  ASSERT_EQ(Login_As("jdoe", sJDoe_Password), 0) << sMessage;
  EXPECT_EQ(iID, 100);
  EXPECT_EQ(Get_Active_User_ID(), 100);
  ASSERT_EQ(Layers.Created_Objects.size(), 1u);
  EXPECT_EQ(Layers.Created_Objects.begin()->second, "Jean Doé");
  EXPECT_EQ(Layers.Users[100].User.sLogin, "jdoe");
  EXPECT_EQ(Layers.Users[100].User.ID_Object, Layers.Created_Objects.begin()->first);
  EXPECT_EQ(Groups_Of(100), (std::set<std::string>{"Ingénierie", "Qualité"}));
}

// When the member-of attribute cannot be read, the login fails, no user is active and the old
// membership stays. With the right attribute the directory's groups replace it and no object is
// made.
TEST_P(Directory_Login, AnExistingUsersGroupsFollowTheDirectory) {
  Layers.Add(11, "asmith", "");
  Add_Membership(11, "Qualité");
  // The groups cannot be read: the memberships stay as they were.
  pDirectory->Set_Field_Member_Of("no such attribute!");
  EXPECT_NE(Login_As("asmith", sASmith_Password), 0);
  EXPECT_FALSE(sMessage.empty());
  EXPECT_EQ(Get_Active_User_ID(), 0);
  EXPECT_EQ(Groups_Of(11), (std::set<std::string>{"Qualité"}));

  pDirectory->Set_Field_Member_Of("description");
  ASSERT_EQ(Login_As("asmith", sASmith_Password), 0) << sMessage;
  EXPECT_EQ(Get_Active_User_ID(), 11);
  EXPECT_EQ(Groups_Of(11), (std::set<std::string>{"Achats"}));
  EXPECT_TRUE(Layers.Created_Objects.empty());
}

TEST_P(Directory_Login, RefusedLogins) {
  Layers.Add(12, "asmith", "").bBlocked = true;
  Add_Membership(12, "Qualité");
  struct TCase {
    std::string sLogin, sPassword;
    int32_t iCode;  // -1: any code of the plug-in
  };
  // Codes 259 and 49 are checked exactly, while logins made of filter characters need only a
  // nonzero code. Every case must give a message that does not contain the password.
  const TCase Cases[] = {
      {"asmith", sASmith_Password, 259},  // blocked in the installation
      {"jdoe", sJDoe_Password + "x", 49},  // the directory refuses the password
      {"*", sJDoe_Password, -1},
      {")(", sJDoe_Password, -1},
      {"jdoe)(uid=*", sJDoe_Password, -1},
      {"*)(|(uid=*", sJDoe_Password, -1},
  };
  for (const TCase& Case : Cases) {
    const int32_t iCode = Login_As(Case.sLogin, Case.sPassword);
    if (Case.iCode >= 0) {
      EXPECT_EQ(iCode, Case.iCode) << Case.sLogin << ": " << sMessage;
    } else {
      EXPECT_NE(iCode, 0) << Case.sLogin;
    }
    EXPECT_FALSE(sMessage.empty()) << Case.sLogin;
    EXPECT_EQ(sMessage.find(Case.sPassword), std::string::npos) << Case.sLogin;
    EXPECT_EQ(Get_Active_User_ID(), 0);
    // The try count is reset so failed tries do not build up across cases.
    Login_State().iNb_Tries = 0;
  }
  EXPECT_TRUE(Layers.Created_Objects.empty());
  EXPECT_EQ(Groups_Of(12), (std::set<std::string>{"Qualité"}));
}

// An empty password is refused with 259, and the LDAP library is not even loaded.
TEST_P(Directory_Login, AnEmptyPasswordNeverReachesThePlugin) {
  EXPECT_EQ(Login_As("jdoe", ""), 259);
  EXPECT_FALSE(LDAP_Library_Loaded());
  EXPECT_TRUE(Layers.Created_Objects.empty());
}

TEST_P(Directory_Login, WithoutGroupsFromTheDirectory) {
  // Only the login: an unknown user is refused, a known one keeps its groups.
  Foundation_State().Settings->Set_LDAP_Authentification_Type(latLogin);
  EXPECT_EQ(Login_As("jdoe", sJDoe_Password), 261);
  Layers.Add(11, "asmith", "");
  ASSERT_EQ(Login_As("asmith", sASmith_Password), 0) << sMessage;
  EXPECT_TRUE(Groups_Of(11).empty());
  // The user must be deactivated before logging in again. Once the fake layer reports one group
  // for user 11, the same login gets 261.
  Deactivate_Active_User();
  Layers.Users[11].iNb_UG = 1;
  Login_State().iNb_Tries = 0;
  EXPECT_EQ(Login_As("asmith", sASmith_Password), 261);
  // A new user that the directory puts in no known group is not kept.
  Foundation_State().Settings->Set_LDAP_Authentification_Type(latLogin_And_Users_Groups);
  // The mail attribute names no known group, so the new user is refused and no membership is
  // written for ID 100.
  pDirectory->Set_Field_Member_Of("mail");
  Login_State().iNb_Tries = 0;
  EXPECT_EQ(Login_As("jdoe", sJDoe_Password), 261);
  EXPECT_EQ(iID, 0);
  EXPECT_TRUE(Groups_Of(100).empty());
}

// A wrong service password makes every directory fail with 303, and the message names connection
// number 1. With no directory configured the code is 302.
TEST_P(Directory_Login, NoDirectoryAnswers) {
  pDirectory->Set_Password("wrong");
  EXPECT_EQ(Login_As("jdoe", sJDoe_Password), 303);
  EXPECT_NE(sMessage.find("Connexion n°1 : "), std::string::npos) << sMessage;
  Foundation_State().Settings->Get_OL_LDAP_Connection_Settings()->Clear();
  EXPECT_EQ(Login_As("jdoe", sJDoe_Password), 302);
}

// Instantiates the suite on both backends.
LUMDEN_ON_BOTH_BACKENDS(Directory_Login);

}  // namespace
