// Logins and the task list whatever dates the rows hold, on a new
// installation. An embedded file that older writers of this library left
// with dates beyond years 1 to 9999 (a year of five digits, 0 or below) in
// the administrator's row, another user's or a task's: each reads as the
// range's end, nobody is kept out but by the rules of expiry, and the next
// write stores the range's own text. And on both kinds, a password validity
// that reaches past 9999 never expires.
#include <exception>
#include <memory>
#include <string>

#include "data_fixture.h"
#include "foundation/database/query_layer.h"
#include "foundation/installation_fixture.h"
#include "foundation/login/login_state.h"
#include "lumden/object_lifecycle.h"
#include "lumden/tasks.h"
#include "lumden/users.h"
#include "platform/text/date_time.h"
#include "support/administrator_steps.h"
#include "support/date_seconds.h"

namespace {

constexpr char kUser_Login[] = "jdoe";
constexpr char kUser_Password[] = "Jd-secret-42";
constexpr char kFirst_Second[] = "0001-01-01 00:00:00";
constexpr char kLast_Second[] = "9999-12-31 23:59:59";

// The administrator and another user on a new installation, and a task.
class Logins_On_Installation : public Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    if (IsSkipped()) return;
    Load_Data_Layers();
    std::string sMessage;
    ASSERT_EQ(Start_As_Administrator(sDir, sAdmin_Password, sMessage), 0) << sMessage;
    iUser = New_User();
    std::unique_ptr<TS_Task> pTask(Create_Task(ttNone));
    pTask->Set_Name("Nightly");
    pTask->Write();
    iTask = pTask->Get_ID();
    Deactivate_Active_User();
  }
  void TearDown() override {
    Installation::TearDown();
    Unload_Data_As_The_Library();
  }

  // A user with a password, a member of its own group and of another one.
  static int32_t New_User() {
    std::unique_ptr<TS_Object> pObject(
        Create_Object_In_DB("Jean Doe", 0, Get_ID_OT_User(), 0, false, -1, otNone, false, -3));
    std::unique_ptr<TRM_User> pUser(Create_User(0));
    pUser->Set_Name("Jean Doe");
    pUser->Set_Login(kUser_Login);
    pUser->Set_Password(kUser_Password);
    pUser->Set_ID_Object(pObject->Get_ID());
    pUser->Write();
    std::unique_ptr<TRM_Users_Group> pOwn(Create_Users_Group_From_User(pUser->Get_ID(), "Jean Doe"));
    pOwn->Write();
    Add_User_To_Users_Group(Write_New_Users_Group("Ingénieurs"), pUser->Get_ID());
    return pUser->Get_ID();
  }

  // The code of a login (0: logged in, and out again), -1 for an error
  // without a code; its message in AMessage.
  static int32_t Login_Code(const std::string& ALogin, const std::string& APassword, std::string& AMessage) {
    Login_State().iNb_Tries = 0;
    int32_t iID = 0, iCode = -1;
    AMessage.clear();
    try {
      iCode = Authentificate(ALogin, APassword, iID, AMessage, 0, false);
    } catch (const std::exception& e) {
      AMessage = std::string("raised without a code: ") + e.what();
    }
    Deactivate_Active_User();
    return iCode;
  }
  int32_t Administrator_Login(std::string& AMessage) const {
    return Login_Code("KORVAL\\Admin", sAdmin_Password, AMessage);
  }
  static int32_t User_Login(std::string& AMessage) { return Login_Code(kUser_Login, kUser_Password, AMessage); }

  int32_t iUser = 0, iTask = 0;
};

// --- dates older writers left in the embedded file

enum TRow { rAdministrator, rUser, rTask };

struct TOld_Text {
  const char* sText;
  bool bPast;  // before the range, else after it
};

// What the older release wrote for 9999-12-31 23:59:59.999, 3e6 and -7e5,
// and a day of year 0.
const TOld_Text kOld_Texts[] = {
    {"10000-01-01 00:00:00", false},
    {"10113-09-19 00:00:00", false},
    {"-17-06-18 00:00:00", true},
    {"0000-12-31 00:00:00", true},
};

struct TOld_Date_Case {
  const char* sPlace;
  TRow iRow;
  const char* sColumn;
  int32_t iValidity_Months;  // of both users' passwords
  // The login of the row's user with a date before the range; with one after
  // it, and every other login, 0.
  int32_t iCode_Past;
};

const TOld_Date_Case kOld_Date_Cases[] = {
    // The installation's default: no password validity. The administrator's
    // account never expires; the user's past expiration is 265.
    {"the administrator's expiration date", rAdministrator, "fAccount_Expiration_Date", 0, 0},
    {"the administrator's last connection", rAdministrator, "fLast_Connection_Date", 0, 0},
    {"the administrator's last password change", rAdministrator, "fLast_change_Password_Date", 0, 0},
    {"the user's expiration date", rUser, "fAccount_Expiration_Date", 0, 265},
    {"the user's last connection", rUser, "fLast_Connection_Date", 0, 0},
    {"the user's last password change", rUser, "fLast_change_Password_Date", 0, 0},
    {"the task's next execution", rTask, "fDate_Next_Execution", 0, 0},
    // A month's validity: a password changed before the range has expired
    // (266, as any expired password), one changed after it has not.
    {"the administrator's last password change", rAdministrator, "fLast_change_Password_Date", 1, 266},
    {"the user's last password change", rUser, "fLast_change_Password_Date", 1, 266},
};

class Old_Date_Texts : public Logins_On_Installation {
 protected:
  // A statement of the test's own on the embedded file, as a file the older
  // release left holds its texts.
  static void Execute(const std::string& ASQL) {
    auto Query = Create_Query();
    Query->Set_SQL(ASQL);
    Query->ExecSQL();
  }
  // The text the embedded file holds.
  static std::string Stored_Text(const std::string& ATable, const std::string& AColumn, int32_t AID) {
    auto Query = Create_Query();
    Query->Set_SQL("SELECT CAST(" + AColumn + " AS TEXT) FROM " + ATable + " WHERE ID_" + ATable + " = " +
                   std::to_string(AID));
    Query->Open();
    return Query->Fields(0).AsString();
  }

  // The rows as a recent session left them, then the old text in the place.
  void Lay_Out(const TOld_Date_Case& ACase, const TOld_Text& AText) {
    for (int32_t iID : {1, iUser})
      Execute("UPDATE RM_User SET fAccount_Expiration_Date = NULL, fLast_Connection_Date = datetime('now'), "
              "fLast_change_Password_Date = datetime('now'), iDuration_Password_Validity = " +
              std::to_string(ACase.iValidity_Months) + " WHERE ID_RM_User = " + std::to_string(iID));
    Execute("UPDATE S_Task SET fDate_Next_Execution = datetime('now') WHERE ID_S_Task = " + std::to_string(iTask));
    Execute(std::string("UPDATE ") + Table(ACase) + " SET " + ACase.sColumn + " = '" + AText.sText + "' WHERE ID_" +
            Table(ACase) + " = " + std::to_string(Row_ID(ACase)));
  }
  static const char* Table(const TOld_Date_Case& ACase) { return ACase.iRow == rTask ? "S_Task" : "RM_User"; }
  int32_t Row_ID(const TOld_Date_Case& ACase) const {
    return ACase.iRow == rTask ? iTask : ACase.iRow == rUser ? iUser : 1;
  }

  // The place's date as the library reads it.
  TDateTime Read(const TOld_Date_Case& ACase) const {
    const int32_t iID = Row_ID(ACase);
    if (ACase.iRow == rTask) {
      std::unique_ptr<TObjectList> pTasks(Create_OL_Task(0));
      for (TObject* p : *pTasks)
        if (static_cast<TS_Task*>(p)->Get_ID() == iID) return static_cast<TS_Task*>(p)->Get_Date_Next_Execution();
      ADD_FAILURE() << "the task is not listed";
      return NaN;
    }
    const std::string sColumn = ACase.sColumn;
    if (sColumn == "fAccount_Expiration_Date") return Get_User_Expiration_Date(iID);
    if (sColumn == "fLast_Connection_Date") return Get_Date_Last_Connection(iID);
    return Get_User_Last_change_Password_Date(iID);
  }

  // The task written again as a host does after reading it.
  void Rewrite_Task() const {
    std::unique_ptr<TObjectList> pTasks(Create_OL_Task(0));
    for (TObject* p : *pTasks) {
      auto* pTask = static_cast<TS_Task*>(p);
      if (pTask->Get_ID() != iTask) continue;
      pTask->Set_Action(dbaModif);
      pTask->Write();
    }
  }
};

TEST_F(Old_Date_Texts, EachReadsAsTheRangesEndAndLocksNobodyOut) {
  for (const TOld_Date_Case& Case : kOld_Date_Cases) {
    for (const TOld_Text& Text : kOld_Texts) {
      SCOPED_TRACE(std::string(Case.sPlace) + " " + Text.sText + ", validity " +
                   std::to_string(Case.iValidity_Months));
      Lay_Out(Case, Text);
      const char* sEnd = Text.bPast ? kFirst_Second : kLast_Second;
      EXPECT_EQ(Second_Of(Read(Case)), sEnd);

      const int32_t iCode = Text.bPast ? Case.iCode_Past : 0;
      std::string sMessage;
      EXPECT_EQ(Administrator_Login(sMessage), Case.iRow == rAdministrator ? iCode : 0) << sMessage;
      EXPECT_EQ(User_Login(sMessage), Case.iRow == rUser ? iCode : 0) << sMessage;
      std::unique_ptr<TObjectList> pTasks;
      EXPECT_NO_THROW(pTasks.reset(Create_OL_Task(0)));

      // The next write of the row stores the range's own text: the login's
      // of a user's row (none after a refusal), a host's of the task.
      if (Case.iRow == rTask) {
        Rewrite_Task();
      } else if (iCode != 0) {
        continue;
      }
      const std::string sStored = Stored_Text(Table(Case), Case.sColumn, Row_ID(Case));
      // The login sets the last connection anew.
      if (std::string(Case.sColumn) == "fLast_Connection_Date")
        EXPECT_NE(sStored, Text.sText);
      else
        EXPECT_EQ(sStored, sEnd);
    }
  }
}

// --- a password validity past the range

class Validity_Past_The_Range : public TOn_Both_Backends<Logins_On_Installation> {
 protected:
  // The last password change of the user, as a host writes it, and its validity.
  static void Write_Password_Change(int32_t AID_User, TDateTime ADate, int32_t AMonths) {
    std::unique_ptr<TRM_User> pUser(Create_User(AID_User));
    pUser->Set_Last_change_Password_Date(ADate);
    pUser->Set_Duration_password_validity(AMonths);
    pUser->Set_Action(dbaModif);
    pUser->Write();
  }
};

TEST_P(Validity_Past_The_Range, ALimitPast9999IsNeverReached) {
  // The range's last month, at its first day and at its last second.
  const TDateTime Changes[] = {EncodeDate(9999, 12, 1), EncodeDateTime(9999, 12, 31, 23, 59, 59, 0)};
  for (const TDateTime fChange : Changes) {
    for (const int32_t iMonths : {1, 12, 1200}) {
      SCOPED_TRACE(Second_Of(fChange) + ", " + std::to_string(iMonths) + " months");
      Write_Password_Change(1, fChange, iMonths);
      Write_Password_Change(iUser, fChange, iMonths);
      std::string sMessage;
      EXPECT_EQ(Administrator_Login(sMessage), 0) << sMessage;
      EXPECT_EQ(User_Login(sMessage), 0) << sMessage;
    }
  }
}

LUMDEN_ON_BOTH_BACKENDS(Validity_Past_The_Range);

}  // namespace
