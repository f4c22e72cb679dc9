// Login against the users of the layers above (recording stand-ins), the
// active user's session on SQLite and MariaDB, the try counter and the
// automatic logins.
#include <gtest/gtest.h>

#include <memory>

#include "fake_login_layers.h"
#include "installation_fixture.h"
#include "foundation/database/connection_errors.h"
#include "foundation/database/db_session.h"
#include "foundation/startup/korval_settings.h"
#include "foundation/login/login.h"
#include "foundation/login/login_state.h"
#include "foundation/startup/session_state.h"
#include "foundation/startup/startup.h"
#include "foundation/subsystems.h"
#include "foundation/database/temp_tables.h"
#include "platform/account.h"
#include "support/case_names.h"
#include "support/layers.h"
#include "support/session_on_database.h"

namespace {

// Each test runs on both backends through the instantiation at the end of the file, with three
// users (1 admin, 2 jdoe, 3 asmith) installed in the fake layers.
class Login : public ::testing::TestWithParam<TTest_Backend> {
 protected:
  // The settings object is replaced in each test, so automatic-login and authentication options
  // start from their defaults. Users are added before Install.
  void SetUp() override {
    Database = std::make_unique<TTest_Database>(GetParam());
    LUMDEN_REQUIRE_DATABASE(*Database);
    Load_Layers_Up_To<tlFoundation>();
    Open_Session_On(*Database);
    Foundation_State().Settings = std::make_unique<TA_KORVAL_Connection_Settings>();
    Layers.Add(1, "admin", "Adm1n-pw");
    Layers.Add(2, "jdoe", "secret");
    Layers.Add(3, "asmith", "pw-asmith");
    Layers.Install();
  }
  // Unloading closes any user still active. The account domain is cleared because AutomaticLogins
  // sets it to "CORP".
  void TearDown() override {
    LUMDEN_Unload();
    Clear_Subsystems();
    Set_Account_Domain("");
  }

  TA_KORVAL_Connection_Settings& Settings() { return *Foundation_State().Settings; }
  // iID and sMessage are cleared first, so a value left over from an earlier attempt cannot
  // satisfy an assertion.
  int32_t Login_As(const std::string& ALogin, const std::string& APassword, bool ACheck_Only = false) {
    iID = 0;
    sMessage.clear();
    return Authentificate(ALogin, APassword, iID, sMessage, 2, ACheck_Only);
  }
  // Nothing of a user stays: no active user, no registered table.
  void Expect_Nobody_Active() {
    EXPECT_EQ(Get_Active_User_ID(), 0);
    EXPECT_TRUE(DB_Session().Temp_Tables.empty());
    EXPECT_EQ(Get_Temp_Attribute_Table_Name(), "");
    EXPECT_EQ(Get_Temp_Link_Table_Name(), "");
    EXPECT_EQ(Get_Active_User_Password(), "");
  }

  std::unique_ptr<TTest_Database> Database;
  TFake_Login_Layers Layers;
  // Identifier returned by the last Login_As; it is set even when the call returns the expiry
  // warning.
  int32_t iID = 0;
  std::string sMessage;
};

// The typed login is trimmed: "  jdoe " finds jdoe. The object, group and language values are
// those the fake layers give user 2, and the temporary table names carry the user's ID.
TEST_P(Login, ATypedLoginBecomesTheActiveUser) {
  ASSERT_EQ(Login_As("  jdoe ", "secret"), 0) << sMessage;
  EXPECT_EQ(iID, 2);
  EXPECT_EQ(Get_Active_User_ID(), 2);
  EXPECT_EQ(Get_Active_User_Login(), "jdoe");
  EXPECT_EQ(Get_Active_User_Name(), "Name of jdoe");
  EXPECT_EQ(Get_Active_User_Password(), "secret");
  EXPECT_EQ(Get_Active_User_ID_Object(), 1002);
  EXPECT_EQ(Get_Active_User_ID_Users_Group(), 502);
  EXPECT_EQ(Get_Active_Language_ID(), 2);
  EXPECT_EQ(Get_Active_Language_Code(), "en");
  EXPECT_FALSE(Get_Trash_Mode());
  EXPECT_FALSE(Get_Logged_With_WSession());
  // The previous connection's date stays on the active user; the stored one is now.
  EXPECT_TRUE(std::isnan(Get_Active_User_Last_Connection_Date()));
  EXPECT_FALSE(std::isnan(Layers.Users[2].User.fLast_Connection_Date));
  EXPECT_EQ(Get_Temp_Attribute_Table_Name(), "tmpAttribute_2_0");
  EXPECT_EQ(Get_Temp_Link_Table_Name(), "tmpLink_2_0");
  EXPECT_EQ(DB_Session().Temp_Tables.size(), 2u);
  EXPECT_EQ(Layers.iWF_Opened, 1);
  EXPECT_EQ(Layers.iOpening_Logged, 1);
}

// The alias logs in as user 1 even though no directory is configured, with trash mode on and
// function right 3 granted.
TEST_P(Login, TheAdministratorAliasIsCheckedAgainstTheUsersTable) {
  Settings().Set_Authentification_Type(atLDAP);  // no directory is configured: the alias does not need one
  ASSERT_EQ(Login_As(Administrator_Alias, "Adm1n-pw"), 0) << sMessage;
  EXPECT_EQ(Get_Active_User_ID(), 1);
  EXPECT_TRUE(Get_Trash_Mode());
  EXPECT_EQ(Get_Active_User_Function_Right(3), 1);
}

// Layers.iChecks stays 0: the empty password is refused with 259 before any layer verifies it.
TEST_P(Login, AnEmptyPasswordIsRefusedBeforeAnyCheck) {
  EXPECT_EQ(Login_As("jdoe", ""), 259);
  EXPECT_EQ(Layers.iChecks, 0);
  EXPECT_NE(sMessage.find("Le login ou mot de passe est incorrect."), std::string::npos) << sMessage;
  Expect_Nobody_Active();
}

// A second login, and failures after the user became active, close what the
// activation opened, each once, and leave nothing registered.
TEST_P(Login, DeactivationClosesEverythingOnce) {
  // sFailing_Step names the fake layer step made to fail. iClosing_Logged is the expected number
  // of closing log entries, 1 only where an opening entry was written before the failure.
  struct TCase {
    std::string sName;
    std::string sFailing_Step;  // empty: a second login while the first is active
    int32_t iCode;
    int iClosing_Logged;
  };
  const TCase Cases[] = {
      {"SecondLogin", "", 3337, 1},
      {"LanguageAfterActivation", "language", 999, 1},
      {"OpeningLog", "opening", 999, 0},
      {"LastConnectionDate", "last connection", 999, 0},
  };
  // Each case ends with a clean login, a deactivation and a reset of the try counter. Without that
  // reset, the failures of earlier cases would add up and turn a later attempt into 282.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.sName);
    Layers.iWF_Closed = Layers.iClosing_Logged = Layers.iUser_Closed = 0;
    Layers.sFailing_Step = Case.sFailing_Step;
    if (Case.sFailing_Step.empty()) {
      ASSERT_EQ(Login_As("jdoe", "secret"), 0) << sMessage;
    }
    // With jdoe active, the second login fails with 3337, the same code Set_Active_User raises for
    // an already active user.
    EXPECT_EQ(Login_As("asmith", "pw-asmith"), Case.iCode) << sMessage;
    Expect_Nobody_Active();
    EXPECT_EQ(Layers.iWF_Closed, 1);
    EXPECT_EQ(Layers.iClosing_Logged, Case.iClosing_Logged);
    EXPECT_EQ(Layers.iUser_Closed, 1);
    Layers.sFailing_Step.clear();
    // Nothing stays in the way of the next login.
    ASSERT_EQ(Login_As("asmith", "pw-asmith"), 0) << sMessage;
    Deactivate_Active_User();
    Login_State().iNb_Tries = 0;
  }
}

// Unloading closes the session, its log entry and the user once each, just as a deactivation does.
TEST_P(Login, UnloadClosesTheActiveUser) {
  ASSERT_EQ(Login_As("jdoe", "secret"), 0) << sMessage;
  LUMDEN_Unload();
  EXPECT_EQ(Layers.iWF_Closed, 1);
  EXPECT_EQ(Layers.iClosing_Logged, 1);
  EXPECT_EQ(Layers.iUser_Closed, 1);
  EXPECT_EQ(Get_Active_User_ID(), 0);
}

// An unknown identifier raises 3338. A second activation raises 3337 and leaves user 3 active.
TEST_P(Login, SetActiveUserFromAnIdentifier) {
  EXPECT_EQ(Code_Of([] { Set_Active_User(42); }), 3338);
  EXPECT_EQ(Get_Active_User_ID(), 0);
  Set_Active_User(3);
  EXPECT_EQ(Get_Active_User_ID(), 3);
  EXPECT_EQ(Get_Active_User_Password(), "");  // no login gave one
  EXPECT_EQ(Code_Of([] { Set_Active_User(2); }), 3337);
  EXPECT_EQ(Get_Active_User_ID(), 3);  // raised before anything changed
}

// The order of checks shows in the codes. First the old password is compared exactly (259). Then a
// new password equal to the old one gives 285, even with a wrong confirmation. Then a mismatched
// confirmation gives 283, and the too short "abc" gives 284.
TEST_P(Login, PasswordChangeChecksInOrder) {
  ASSERT_EQ(Login_As("jdoe", "secret"), 0) << sMessage;
  struct TCase {
    const char* sOld;
    const char* sNew;
    const char* sConfirmation;
    int iCode;
  };
  const TCase Cases[] = {
      {"Secret", "other", "other", 259},  // exact comparison
      {"secret", "secret", "different", 285},  // before the confirmation
      {"secret", "other", "Other", 283},
      {"secret", "abc", "abc", 284},
      {"secret", "longer-one", "longer-one", 0},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(Code_Of([&] { Update_Active_User_Password(Case.sOld, Case.sNew, Case.sConfirmation); }), Case.iCode)
        << Case.sOld << " -> " << Case.sNew;
  // Only the last, successful change reaches both the stored and the active password.
  EXPECT_EQ(Layers.Users[2].sPassword, "longer-one");
  EXPECT_EQ(Get_Active_User_Password(), "longer-one");
}

// --- the try counter

struct TAttempt {
  std::string sLogin, sPassword;
  bool bCheck_Only;
  // iCode is the value Login_As must return for this attempt.
  int32_t iCode, iReal_Code;
};
struct TTries_Case {
  std::string sName;
  TLog_Action_Context iContext;
  std::vector<TAttempt> Attempts;
};

// In the Windows context, successful check-only logins count as tries: two of them and one wrong
// password give 282. The count also crosses logins: asmith's first failure after two of jdoe's
// gives 282. On the web side, asmith reaches 282 on its own third failure. jdoe's four check-only
// successes did not make jdoe's later failure 282.
TEST_P(Login, TheTryCounter) {
  const TTries_Case Cases[] = {
      {"CheckOnlySuccessesCount",
       lacKORVAL_Win,
       {{"jdoe", "secret", true, 0, 0}, {"jdoe", "secret", true, 0, 0}, {"jdoe", "wrong", false, 282, 259}}},
      {"ADifferentLoginAfterFailures",
       lacKORVAL_Win,
       {{"jdoe", "wrong", false, 259, 259}, {"jdoe", "wrong", false, 259, 259}, {"asmith", "bad", false, 282, 259}}},
      {"WebSideCountsPerLogin",
       lacKORVAL_Web,
       {{"jdoe", "secret", true, 0, 0},
        {"jdoe", "secret", true, 0, 0},
        {"jdoe", "secret", true, 0, 0},
        {"jdoe", "secret", true, 0, 0},
        {"asmith", "bad", false, 259, 259},
        {"asmith", "bad", false, 259, 259},
        {"asmith", "bad", false, 282, 259},
        {"jdoe", "wrong", false, 259, 259},
        {"jdoe", "secret", true, 0, 0},
        {"asmith", "pw-asmith", true, 0, 0}}},
  };
  for (const TTries_Case& Case : Cases) {
    SCOPED_TRACE(Case.sName);
    // Each case starts with a zero counter, so tries do not carry over from the case before.
    Reset_Login_State();
    Foundation_State().iContext = Case.iContext;
    int iStep = 0;
    for (const TAttempt& Attempt : Case.Attempts) {
      const int32_t iCode = Login_As(Attempt.sLogin, Attempt.sPassword, Attempt.bCheck_Only);
      EXPECT_EQ(iCode, Attempt.iCode) << "attempt " << iStep << ": " << sMessage;
      // The refusal for too many tries still carries the wrong-login text.
      if (iCode == 282) {
        EXPECT_NE(sMessage.find("Le login ou mot de passe est incorrect."), std::string::npos);
      }
      ++iStep;
    }
    // Check-only successes never activate anybody.
    EXPECT_EQ(Get_Active_User_ID(), 0);
  }
}

// --- expiry through Authentificate

TEST_P(Login, APasswordAboutToExpireWarnsWithoutActivating) {
  TLogin_User& User = Layers.Users[2].User;
  User.iDuration_Password_Validity = 3;
  // IncMonth(Date(), -3) + 10 puts the limit 10 days ahead, inside the 15-day warning window
  // traced in the expiry test.
  User.fLast_Change_Password_Date = IncMonth(Date(), -3) + 10;  // the limit is 10 days ahead
  EXPECT_EQ(Login_As("jdoe", "secret"), 281);
  EXPECT_EQ(sMessage, "Votre mot de passe arrive à expiration. Un renouvellement sera bientôt obligatoire.");
  Expect_Nobody_Active();
  EXPECT_EQ(Login_As("jdoe", "secret", true), 0);  // a check only does not look at expiry
  // Changed exactly three months ago, so the limit is today.
  User.fLast_Change_Password_Date = IncMonth(Date(), -3);
  // Third counted attempt: an expired password is refused as such, not as one try too many.
  EXPECT_EQ(Login_As("jdoe", "secret"), 266);
  Expect_Nobody_Active();
}

// The warning's login sets the user's identifier, so that the host makes the
// user active itself once it has shown the warning. That user holds no
// password: a renewal then gives "" as the old one, and the password just
// typed is refused as wrong.
TEST_P(Login, AfterAPasswordAboutToExpireTheHostMakesTheUserActive) {
  TLogin_User& User = Layers.Users[2].User;
  User.iDuration_Password_Validity = 3;
  User.fLast_Change_Password_Date = IncMonth(Date(), -3) + 10;
  // The named constant is the 281 of the test above.
  ASSERT_EQ(Login_As("jdoe", "secret"), LUMDEN_Password_About_To_Expire);
  Expect_Nobody_Active();
  EXPECT_EQ(iID, 2);
  // This is the host's step, the one Authentificate leaves undone.
  Set_Active_User(iID);
  EXPECT_EQ(Get_Active_User_ID(), 2);
  EXPECT_EQ(Get_Active_User_Login(), "jdoe");
  EXPECT_EQ(Get_Temp_Attribute_Table_Name(), "tmpAttribute_2_0");
  EXPECT_EQ(Layers.iOpening_Logged, 1);
  EXPECT_EQ(Get_Active_User_Password(), "");
  // The active user holds "" as its password, so the password just typed is refused as the old one
  // and the stored value stays unchanged.
  EXPECT_EQ(Code_Of([] { Update_Active_User_Password("secret", "renewed-1", "renewed-1"); }), 259);
  EXPECT_EQ(Layers.Users[2].sPassword, "secret");
  EXPECT_EQ(Code_Of([] { Update_Active_User_Password("", "renewed-1", "renewed-1"); }), 0);
  EXPECT_EQ(Layers.Users[2].sPassword, "renewed-1");
}

// --- automatic logins

TEST_P(Login, AutomaticLogins) {
  // User 7's login is the domain set below, a backslash, then the current account name. That is
  // the login a Windows-type connection builds. User 8 is the name given for the web side.
  Layers.Add(7, "CORP\\" + Current_Account_Name(), "");
  Layers.Add(8, "webuser", "");
  struct TCase {
    std::string sName;
    TA_Automated_Connection_Type iType;
    bool bProhibit_Manual;
    std::string sTyped_Login, sDefault_Login, sDefault_Password, sWeb_Login;
    TLog_Action_Context iContext;
    int32_t iCode, iReal_Code, iUser;
  };
  // The typed password is always "typed". An empty typed login, or a manual connection prohibited
  // by the settings, goes to the automatic login. With actManual there is none, so 278. A
  // default-user type without a default login gives 279. A failed default login gives 280 when
  // manual logins are prohibited, 259 otherwise. On the web side, a Windows-type connection uses
  // sWeb_Login, and when that is empty it fails with 260.
  const TCase Cases[] = {
      {"ManualOnly", actManual, false, "", "", "", "", lacKORVAL_Win, 278, 0, 0},
      {"NoDefaultLogin", actDefault_User, false, "", "", "", "", lacKORVAL_Win, 279, 0, 0},
      {"DefaultLogin", actDefault_User, false, "", "asmith", "pw-asmith", "", lacKORVAL_Win, 0, 0, 3},
      {"TypedLoginIgnoredWhenProhibited", actDefault_User, true, "jdoe", "asmith", "pw-asmith", "", lacKORVAL_Win, 0,
       0, 3},
      {"FailedDefaultLoginWhenProhibited", actDefault_User, true, "jdoe", "asmith", "wrong", "", lacKORVAL_Win, 280,
       259, 0},
      {"FailedDefaultLogin", actDefault_User, false, "", "asmith", "wrong", "", lacKORVAL_Win, 259, 0, 0},
      {"AccountWithDomain", actWindows_Login, false, "", "", "", "", lacKORVAL_Win, 0, 0, 7},
      {"WebLogin", actWindows_Login, false, "", "", "", "webuser", lacKORVAL_Web, 0, 0, 8},
      {"NoServiceAccountOnTheWebSide", actWindows_Login, false, "", "", "", "", lacKORVAL_Web, 260, 0, 0},
  };
  Set_Account_Domain("CORP");
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.sName);
    Settings().Set_Automated_Connection_Type(Case.iType);
    Settings().Set_Prohibit_Manual_Connection(Case.bProhibit_Manual);
    Settings().Set_Default_Login(Case.sDefault_Login);
    Settings().Set_Password_Default_Login(Case.sDefault_Password);
    Foundation_State().sWeb_Login = Case.sWeb_Login;
    Foundation_State().iContext = Case.iContext;
    EXPECT_EQ(Login_As(Case.sTyped_Login, "typed"), Case.iCode) << sMessage;
    EXPECT_EQ(Get_Active_User_ID(), Case.iUser);
    // The Windows-session flag is set only by a successful Windows-type login.
    EXPECT_EQ(Get_Logged_With_WSession(), Case.iType == actWindows_Login && Case.iUser != 0);
    // Deactivating and resetting the login state keeps one case's active user and failed tries
    // from affecting the next.
    Deactivate_Active_User();
    Reset_Login_State();
  }
}

// Both reasons reach the message: the wrong password of the default login and the settings
// forbidding a manual connection.
TEST_P(Login, TheRealCodeOfAProhibitedManualConnection) {
  Settings().Set_Automated_Connection_Type(actDefault_User);
  Settings().Set_Prohibit_Manual_Connection(true);
  Settings().Set_Default_Login("asmith");
  Settings().Set_Password_Default_Login("wrong");
  EXPECT_EQ(Login_As("", ""), 280);
  EXPECT_NE(sMessage.find("Le login ou mot de passe est incorrect."), std::string::npos) << sMessage;
  EXPECT_NE(sMessage.find("n'autorisent pas la connexion manuelle"), std::string::npos) << sMessage;
}

LUMDEN_ON_BOTH_BACKENDS(Login);

}  // namespace
