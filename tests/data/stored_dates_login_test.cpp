// Logins on a new installation whatever dates the rows hold: on both kinds, a
// password validity that reaches past 9999 never expires.
#include <exception>
#include <memory>
#include <string>

#include "data_fixture.h"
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
