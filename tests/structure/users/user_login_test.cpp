// Login against the users table through the users layer, on SQLite and
// MariaDB: exact comparisons whatever the collation, the legacy scramble's
// upgrade, the active user's object, its password change, and the active
// language's object and translations.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/startup/korval_settings.h"
#include "foundation/login/login.h"
#include "foundation/login/login_state.h"
#include "foundation/login/passwords.h"
#include "structure/languages/active_language.h"
#include "structure/languages/languages.h"
#include "structure/users/user_login.h"
#include "users_fixture.h"

namespace {

// Fixture with one user, ID 2 and login jdoe, whose hashed password is Secret-1 and who belongs to
// two groups; each test logs in through Login_As and checks the code Authentificate returns.
class User_Login : public Users_On_Database {
 protected:
  void SetUp() override {
    Users_On_Database::SetUp();
    // IsSkipped is true after the base SetUp skips this backend; gtest then runs no test body, so
    // rows are inserted only where they will be used.
    if (IsSkipped()) return;
    // Each test starts from fresh default connection settings rather than whatever an earlier test
    // left in the shared foundation state.
    Foundation_State().Settings = std::make_unique<TA_KORVAL_Connection_Settings>();
    Add_User_Row(2, "jdoe", "Jean Doe");
    Set_Stored_Password(2, Hash_Password("Secret-1"));
    Add_Group_Row(10, "Engineers");
    // Group 11 has the same name as the user, while group 10 is separate. Removing the membership
    // in 10 leaves the user only in the group named after it, which the refusal test expects to
    // give 261.
    Add_Group_Row(11, "Jean Doe");
    Add_Membership_Row(10, 2);
    Add_Membership_Row(11, 2);
    // This is group 10's single function right. Through the membership, the active-user test
    // expects exactly one of the rights it checks to read as set.
    Execute("INSERT INTO RM_Right_Function (ID_RM_Users_Group, iRight) VALUES (10, 4)");
  }

  // Writes AStored as is into sPassword, so a test can store a hash or a legacy scramble without
  // going through the users layer.
  static void Set_Stored_Password(int32_t AID_User, const std::string& AStored) {
    auto Query = Create_Query();
    Query->Set_SQL("UPDATE RM_User SET sPassword = :pPassword WHERE ID_RM_User = :pID");
    Set_Param_String(*Query, "pPassword", AStored);
    Set_Param_Integer(*Query, "pID", AID_User, false);
    Query->ExecSQL();
  }
  // Reads back the raw stored column, so tests can see whether a login rewrote the scramble into a
  // hash.
  static std::string Stored_Password(int32_t AID_User) {
    auto Query = Create_Query();
    Query->Set_SQL("SELECT sPassword FROM RM_User WHERE ID_RM_User = " + S(AID_User));
    Query->Open();
    return Query->Fields(0).AsString();
  }
  // Returns Authentificate's code: 0 on success, otherwise a refusal such as 259 or 261 here. Any
  // message is kept in sMessage for the failure output.
  int32_t Login_As(const std::string& ALogin, const std::string& APassword, bool ACheck_Only) {
    // Clears the counted tries so refusals earlier in the same test do not carry over into this
    // attempt.
    Login_State().iNb_Tries = 0;
    int32_t iID = 0;
    sMessage.clear();
    // With ACheck_Only false, a successful login also makes the user active, which
    // TheActiveUserAndItsPasswordChange relies on. iID only receives an output the tests never
    // read.
    return Authentificate(ALogin, APassword, iID, sMessage, 0, ACheck_Only);
  }
  std::string sMessage;
};

// MariaDB's collation ignores case and trailing blanks; the login does not.
TEST_P(User_Login, LoginsAndPasswordsAreComparedExactly) {
  const struct {
    const char* sLogin;
    const char* sPassword;
    int32_t iCode;
  } Cases[] = {
      {"jdoe", "Secret-1", 0},   {" jdoe ", "Secret-1", 0},  // the typed login is trimmed
      {"jdoe", "secret-1", 259}, {"jdoe", "SECRET-1", 259}, {"jdoe", "Secret-1 ", 259},
      {"JDOE", "Secret-1", 259}, {"jdoe", "", 259},         {"nobody", "Secret-1", 259},
  };
  // Every case uses the check-only path. Only the typed login is trimmed, so the first two
  // succeed. A change of case or a trailing blank in the password, a change of case in the login,
  // an empty password or an unknown login each give 259.
  for (const auto& Case : Cases)
    EXPECT_EQ(Login_As(Case.sLogin, Case.sPassword, true), Case.iCode) << Case.sLogin << "/" << Case.sPassword;
  // Once the user is blocked, even the correct password gives the same 259 as a wrong one.
  Execute("UPDATE RM_User SET bBlocked = 1 WHERE ID_RM_User = 2");
  EXPECT_EQ(Login_As("jdoe", "Secret-1", true), 259);
}

TEST_P(User_Login, ALegacyScrambleLogsInAndIsUpgraded) {
  Set_Stored_Password(2, Scramble_Password("Old-pw-7"));
  // A wrong-case attempt against the scramble is refused and must leave the stored scramble
  // untouched.
  EXPECT_EQ(Login_As("jdoe", "old-pw-7", true), 259);
  EXPECT_FALSE(Is_Password_Hash(Stored_Password(2)));
  // The matching password succeeds and rewrites the stored value as a hash. The third login then
  // proves the new hash accepts the same password.
  EXPECT_EQ(Login_As("jdoe", "Old-pw-7", true), 0) << sMessage;
  EXPECT_TRUE(Is_Password_Hash(Stored_Password(2)));
  EXPECT_EQ(Login_As("jdoe", "Old-pw-7", true), 0) << sMessage;
}

TEST_P(User_Login, AUserWithoutAnotherGroupIsRefused) {
  Execute("DELETE FROM RM_Users_Group_User WHERE ID_RM_Users_Group = 10");
  EXPECT_EQ(Login_As("jdoe", "Secret-1", true), 261);
}

TEST_P(User_Login, TheActiveUserAndItsPasswordChange) {
  // ASSERT stops the test on a failed login before the active-user getters are dereferenced.
  ASSERT_EQ(Login_As("jdoe", "Secret-1", false), 0) << sMessage;
  ASSERT_NE(Get_Active_User(), nullptr);
  EXPECT_EQ(Get_Active_User()->Get_ID(), 2);
  EXPECT_EQ(Get_Active_User_Name(), "Jean Doe");
  EXPECT_EQ(Get_Active_User_ID_Object(), 1002);
  EXPECT_EQ(Get_Active_User_Function_Right(fruExportation), 1);
  EXPECT_EQ(Get_Active_User_Function_Right(fraStructure), 0);
  // A right number that no group holds reads as 0 rather than failing.
  EXPECT_EQ(Get_Active_User_Function_Right(99), 0);
  EXPECT_FALSE(Get_Trash_Mode());
  // The previous connection (none) stays on the active user; the row has now.
  EXPECT_TRUE(std::isnan(Get_Active_User_Last_Connection_Date()));
  EXPECT_EQ(Count("RM_User", "ID_RM_User = 2 AND fLast_Connection_Date IS NOT NULL"), 1);

  // The current password is passed, then the new one twice: once as the value and once as its
  // confirmation.
  Update_Active_User_Password("Secret-1", "Newer-pw-2", "Newer-pw-2");
  EXPECT_TRUE(Check_User_Password(2, "Newer-pw-2"));
  EXPECT_FALSE(Check_User_Password(2, "Secret-1"));
  // After deactivation there is no active user, yet the new password still logs in through the
  // check-only path.
  Deactivate_Active_User();
  EXPECT_EQ(Get_Active_User(), nullptr);
  EXPECT_EQ(Login_As("jdoe", "Newer-pw-2", true), 0) << sMessage;
}

TEST_P(User_Login, TheActiveLanguageAndItsTranslations) {
  Execute("INSERT INTO T_Language (ID_T_Language, sName, sCode) VALUES (3, 'English', 'en')");
  Execute("INSERT INTO T_Language (ID_T_Language, sName, sCode) VALUES (1, 'Français', 'fr')");
  Load_Languages();
  // Setting a translation fails while no language is active, even after Load_Languages.
  EXPECT_FALSE(Set_Translated_Name(-1, 7, "Pump"));  // no active language
  Set_Active_Language(3);
  ASSERT_NE(Get_Active_Language(), nullptr);
  EXPECT_EQ(Get_Active_Language()->Get_Code(), "en");
  // An untranslated name reads as an empty string.
  EXPECT_EQ(Get_Translated_Name(-1, 7), "");
  EXPECT_TRUE(Set_Translated_Name(-1, 7, "Pump"));
  EXPECT_TRUE(Set_Translated_Name(-1, 5, "Valve"));
  EXPECT_EQ(Get_Translated_Name(-1, 7), "Pump");
  EXPECT_EQ(Get_Translated_Name(-1, 5), "Valve");
  // Writing the same translation a second time still reports success.
  EXPECT_TRUE(Set_Translated_Name(-1, 7, "Pump"));
  EXPECT_FALSE(Set_Translated_Name(9999, 7, "Nothing"));  // no list for that kind
  // ID 2 matches neither inserted language row, so no language object becomes active.
  Set_Active_Language(2);
  EXPECT_EQ(Get_Active_Language(), nullptr);
  EXPECT_EQ(Get_Active_Language_Code(), "fr");
}

// A refusal takes as long whatever the login: an unknown login, a blocked
// one or one without password runs the password check once, against the
// dummy hash; a known one once, against its own.
TEST_P(User_Login, EveryRefusedLoginRunsThePasswordCheckOnce) {
  Add_User_Row(3, "blocked", "Bloqué");
  Set_Stored_Password(3, Hash_Password("Secret-3"));
  Execute("UPDATE RM_User SET bBlocked = 1 WHERE ID_RM_User = 3");
  Add_User_Row(4, "nopass", "Sans mot de passe");
  std::vector<std::pair<std::string, std::string>> Checks;
  // The hook records each candidate and stored value, then defers to the real Check_Password so
  // results do not change.
  Set_Password_Checker([&Checks](std::string_view ACandidate, std::string_view AStored) {
    Checks.emplace_back(ACandidate, AStored);
    return Check_Password(ACandidate, AStored);
  });
  // This is jdoe's own hash, the one a wrong password for that known login must be checked
  // against.
  const std::string sStored = Stored_Password(2);
  const struct {
    const char* sLogin;
    std::string sStored_Checked;
  } Cases[] = {{"nobody", std::string(Dummy_Password_Hash())},
               {"blocked", std::string(Dummy_Password_Hash())},
               {"nopass", std::string(Dummy_Password_Hash())},
               {"jdoe", sStored}};
  for (const auto& Case : Cases) {
    Checks.clear();
    // Every case gives the same 259 and exactly one recorded check with the typed password. Only
    // the stored side differs: the dummy hash for the unknown, blocked and password-less logins,
    // and the real hash for jdoe.
    EXPECT_EQ(Login_As(Case.sLogin, "Wrong-pw-1", true), 259) << Case.sLogin;
    ASSERT_EQ(Checks.size(), 1u) << Case.sLogin;
    EXPECT_EQ(Checks[0].first, "Wrong-pw-1") << Case.sLogin;
    EXPECT_EQ(Checks[0].second, Case.sStored_Checked) << Case.sLogin;
  }
  // Removes the hook so the lambda holding a reference to the local Checks vector does not outlive
  // this test.
  Set_Password_Checker(nullptr);
  EXPECT_TRUE(Is_Password_Hash(Dummy_Password_Hash()));
  // The dummy hash has the form of a real hash, but an empty password does not match it.
  EXPECT_FALSE(Check_Password("", Dummy_Password_Hash()).bMatch);
}

// Instantiates every TEST_P of this fixture for the two backends.
LUMDEN_ON_BOTH_BACKENDS(User_Login);

}  // namespace
