#include "foundation/login/login.h"

#include <cmath>

#include "foundation/database/connection_errors.h"
#include "foundation/database/db_session.h"
#include "foundation/login/login_state.h"
#include "foundation/startup/database_failures.h"
#include "foundation/startup/paths.h"
#include "foundation/startup/session_state.h"
#include "foundation/startup/startup.h"
#include "foundation/database/temp_tables.h"
#include "foundation/login/translation.h"
#include "foundation/upward/foundation_upward_calls.h"
#include "platform/account.h"
#include "platform/text/ustring.h"

namespace {
// From the third counted attempt on, a failure ends the program's tries.
constexpr int32_t kMax_Tries = 3;
constexpr int32_t kWarning_Days = 15;

TA_KORVAL_Connection_Settings* Settings() { return Foundation_State().Settings.get(); }

// The result of a counted attempt: returned while tries are left, else 282.
int32_t Counted_Result(int32_t ATries, int32_t ACode, const std::string& AMessage) {
  if (ATries < kMax_Tries) return ACode;
  throw EMax_Number_Of_Tries_Reached(ACode, AMessage);
}

// The login of an automatic connection: the web login when the web side
// stored one, else the account the process runs under. On the web side the
// account is the service's, not the user's: no automatic login without a
// web login there.
std::string Session_Login(TA_Authentification_Type AType) {
  const TFoundation_State& State = Foundation_State();
  if (!State.sWeb_Login.empty()) return State.sWeb_Login;
  if (State.iContext == lacKORVAL_Web) return "";
  const std::string sAccount = Current_Account_Name();
  if (sAccount.empty() || AType != atKORVAL) return sAccount;
  return Account_Domain() + "\\" + sAccount;
}

int32_t Users_Table_Login(const std::string& ALogin, const std::string& APassword, bool ACheck_Password,
                          int32_t& AID_User) {
  const TLogin_Calls& Calls = Login_Calls();
  AID_User = Calls.Check_User_Login(ALogin, APassword, ACheck_Password);
  if (AID_User <= 0) {
    AID_User = 0;
    throw EBind_Not_Correct();
  }
  return Calls.Get_User_Nb_UG(AID_User);
}

// What a checked login leaves for the activation.
struct TChecked_Login {
  std::string sPassword;          // kept for the session's later checks
  bool bWindows_Session = false;  // the account the process runs under, taken without a password
};

// A login given by the host turns into the automatic one where the
// configuration's automatic connection prohibits manual ones; the
// administrator's alias never does.
bool Turns_Automatic(const std::string& ALogin) {
  return ALogin != Administrator_Alias && Get_Automated_Connection_Type() != actManual && Settings() &&
         Settings()->Get_Prohibit_Manual_Connection();
}

// A login given by the host: the attempt counted, the login checked with its
// password against the configuration's directory or the users table (the
// administrator's alias always against the table) and, unless ACheck_Only,
// the expiry of its user's account and password. 0, else a code with its
// message; from the third counted attempt on, a refusal is raised (282).
int32_t Check_Named_Login(std::string ALogin, const std::string& APassword, bool ACheck_Only, int32_t& AID_User,
                          std::string& AMessage) {
  TA_Authentification_Type iType = Get_Authentification_Type();
  if (ALogin == Administrator_Alias) {
    ALogin = Login_Calls().Get_User_Login(1);
    iType = atKORVAL;
  }
  const int32_t iTries = Count_Login_Attempt(ALogin);
  int32_t iCode = Authentificate_Login(ALogin, APassword, true, AMessage, AID_User, iType);
  if (iCode != 0) return Counted_Result(iTries, iCode, AMessage);
  // On the web side the counter of a login counts its failures since its last success.
  if (Foundation_State().iContext == lacKORVAL_Web) Login_State().Tries_Per_Login.erase(ALogin);
  if (ACheck_Only || iType == atLDAP) return 0;
  const std::optional<TLogin_User> User = Login_Calls().Read_User(AID_User);
  if (!User) throw EBind_Not_Correct();
  iCode = Check_Expiry(*User, Date());
  if (iCode == 0) return 0;
  AMessage = Tr("Votre mot de passe arrive à expiration. Un renouvellement sera bientôt obligatoire.");
  return Counted_Result(iTries, iCode, AMessage);
}

// The configuration's automatic login: its default login with that login's
// password, or the account the process runs under, taken without one. 0,
// else a code with its message, raised where manual logins are prohibited.
int32_t Check_Automatic_Login(TChecked_Login& AChecked, int32_t& AID_User, std::string& AMessage) {
  const TA_Authentification_Type iType = Get_Authentification_Type();
  std::string sLogin;
  bool bCheck_Password = true;
  switch (Get_Automated_Connection_Type()) {
    case actManual:
      throw EManual_Connection_Only();
    case actDefault_User:
      sLogin = Settings() ? Settings()->Get_Default_Login() : "";
      AChecked.sPassword = Settings() ? Settings()->Get_Password_Default_Login() : "";
      if (sLogin.empty()) throw ENo_Default_Login_Defined();
      break;
    case actWindows_Login:
      sLogin = Session_Login(iType);
      AChecked.sPassword.clear();
      AChecked.bWindows_Session = true;
      bCheck_Password = false;
      if (sLogin.empty()) throw E_No_Session_Opened();
      break;
  }
  const int32_t iCode = Authentificate_Login(sLogin, AChecked.sPassword, bCheck_Password, AMessage, AID_User, iType);
  if (iCode != 0 && Settings() && Settings()->Get_Prohibit_Manual_Connection())
    throw EManual_Connection_Prohibited(iCode, AMessage);
  return iCode;
}

// The checked user made active with the language; the session keeps the
// password, the help file of the user's language and how the user logged in.
void Activate(int32_t AID_User, const TChecked_Login& AChecked, int32_t AID_Language) {
  Set_Active_User(AID_User);
  Login_State().Password.Set(AChecked.sPassword);
  Set_Active_Language(AID_Language);
  Foundation_State().sPath_File_Help_PDF =
      Get_Localized_File_Path(Foundation_State().sDir_Resources_Root + "Resources/Helps/Help.pdf");
  Login_State().bLogged_With_WSession = AChecked.bWindows_Session;
}

// A refused login leaves nobody active: its code, its message in AMessage.
int32_t Refused(const ECoded_Error& AError, std::string& AMessage) {
  Deactivate_Active_User();
  AMessage = AError.Message();
  return AError.iError_Code;
}
}  // namespace

int32_t Count_Login_Attempt(const std::string& ALogin) {
  TLogin_State& State = Login_State();
  if (Foundation_State().iContext == lacKORVAL_Web) return ++State.Tries_Per_Login[ALogin];
  return ++State.iNb_Tries;
}

int32_t Check_Expiry(const TLogin_User& AUser, TDateTime AToday) {
  const TDateTime fToday = DateOf(AToday);
  // An absent date (NaN) compares false: it never expires.
  if (AUser.ID != 1 && AUser.fAccount_Expiration_Date < fToday) throw EAccount_Expired();
  if (AUser.iDuration_Password_Validity > 0 && !std::isnan(AUser.fLast_Change_Password_Date)) {
    // A limit past 9999-12-31 is +infinity: never reached, nor its warning.
    const TDateTime fLimit = DateOf(IncMonth(AUser.fLast_Change_Password_Date, AUser.iDuration_Password_Validity));
    if (fToday >= fLimit) throw EPassword_Expired();
    if (fToday >= fLimit - kWarning_Days) return LUMDEN_Password_About_To_Expire;
  }
  return 0;
}

int32_t Authentificate_Login(const std::string& ALogin, const std::string& APassword, bool ACheck_Password,
                             std::string& AMessage, int32_t& AID_User, TA_Authentification_Type AType) {
  try {
    if (ALogin.empty()) throw EEmpty_Login();
    // Never sent anywhere: an empty password would pass many directories as an anonymous bind.
    if (ACheck_Password && APassword.empty()) throw EBind_Not_Correct();
    int32_t iNb_UG = 0;
    if (AType == atLDAP) {
      const int32_t iCode =
          Authentificate_Directory_Login(ALogin, APassword, ACheck_Password, AMessage, AID_User, iNb_UG);
      if (iCode != 0 || AID_User == 1) return iCode;
    } else {
      iNb_UG = Users_Table_Login(ALogin, APassword, ACheck_Password, AID_User);
    }
    if (iNb_UG < 2 && AID_User != 1) {
      AID_User = 0;
      throw EUser_With_No_UG();
    }
    return 0;
  } catch (const ECoded_Error& e) {
    AMessage = e.Message();
    return e.iError_Code;
  }
}

int32_t Authentificate(const std::string& ALogin, const std::string& APassword, int32_t& AID_User,
                       std::string& AMessage, int32_t AID_Language, bool ACheck_Only) {
  const std::string sLogin = Trim(ALogin);
  AMessage.clear();
  try {
    TChecked_Login Checked{APassword};
    const int32_t iCode = sLogin.empty() || Turns_Automatic(sLogin)
                              ? Check_Automatic_Login(Checked, AID_User, AMessage)
                              : Check_Named_Login(sLogin, APassword, ACheck_Only, AID_User, AMessage);
    if (iCode != 0 || ACheck_Only) return iCode;
    Activate(AID_User, Checked, AID_Language);
    return 0;
  } catch (const ECoded_Error& e) {
    return Refused(e, AMessage);
  } catch (const EDatabaseError& e) {
    // A database that cannot serve the login (read-only, lacking a table):
    // the code of its kind, as for every other failure.
    Deactivate_Active_User();
    try {
      Raise_Database_Failure(e);
    } catch (const ECoded_Error& Coded) {
      AMessage = Coded.Message();
      return Coded.iError_Code;
    }
  } catch (...) {
    Deactivate_Active_User();
    throw;
  }
}

// --- the active user

void Set_Active_User(int32_t AID_User) {
  TLogin_State& State = Login_State();
  const TLogin_Calls& Calls = Login_Calls();
  if (State.Active_User) throw EUser_Already_Connected();
  std::optional<TLogin_User> User;
  if (AID_User > 0) User = Calls.Open_Active_User(AID_User);
  if (!User) {
    Calls.Close_Active_User();
    throw EUser_Not_Existing(AID_User);
  }
  State.Active_User = *User;
  State.bLayer_User_Open = true;
  try {
    if (Calls.Open_WF_Session.Reached()) {
      Calls.Open_WF_Session();
      State.bWF_Session_Open = true;
    }
    State.bTrash_Mode = Calls.Is_User_In_Group(AID_User, 1);
    // The active user keeps the previous date, which hosts show.
    Calls.Write_Last_Connection_Date(AID_User, Now());
    Create_User_Temp_Tables();
    Foundation_Upward_Calls().Handle_Action(latOpening, 0, 0, Foundation_State().iContext, "");
    State.bOpening_Logged = true;
  } catch (...) {
    Deactivate_Active_User();
    throw;
  }
}

int32_t Get_Active_User_ID() {
  const auto& User = Login_State().Active_User;
  return User ? User->ID : 0;
}
std::string Get_Active_User_Login() {
  const auto& User = Login_State().Active_User;
  return User ? User->sLogin : "";
}
std::string Get_Active_User_Name() {
  const auto& User = Login_State().Active_User;
  return User ? User->sName : "";
}
std::string Get_Active_User_Password() { return Login_State().Active_User ? Login_State().Password.Get() : ""; }
int32_t Get_Active_User_ID_Object() {
  const auto& User = Login_State().Active_User;
  return User ? User->ID_Object : 0;
}
TDateTime Get_Active_User_Last_Connection_Date() {
  const auto& User = Login_State().Active_User;
  return User ? User->fLast_Connection_Date : NaN;
}

int32_t Get_Active_User_ID_Users_Group() {
  TLogin_State& State = Login_State();
  if (!State.Active_User) return 0;
  if (!State.ID_Users_Group)
    State.ID_Users_Group = Login_Calls().Get_ID_Users_Group_From_User(State.Active_User->ID);
  return State.ID_Users_Group.value_or(0);
}

int32_t Get_Active_User_Function_Right(int32_t AFunction_Right) {
  const auto& User = Login_State().Active_User;
  if (!User) return 0;
  return Login_Calls().Get_User_Function_Right(User->ID, AFunction_Right);
}

void Update_Active_User_Password(const std::string& AOld_Password, const std::string& ANew_Password,
                                 const std::string& AConfirmation) {
  TLogin_State& State = Login_State();
  if (!State.Active_User) return;
  if (AOld_Password != State.Password.Get()) throw EBind_Not_Correct();
  if (ANew_Password == AOld_Password) throw EPassword_Not_Changed();
  if (ANew_Password != AConfirmation) throw EPassword_Not_Correctly_Confirmed();
  const TLogin_Calls& Calls = Login_Calls();
  // Without the users layer no policy can be checked nor password stored:
  // both entries raise EDev "not available yet".
  if (!Calls.Check_Password_Policy(ANew_Password)) throw EPassword_Policy_Not_Respected();
  const TDateTime fNow = Now();
  Calls.Write_User_Password(State.Active_User->ID, ANew_Password, fNow);
  State.Password.Set(ANew_Password);
  State.Active_User->fLast_Change_Password_Date = fNow;
}

std::string Get_URL_Online_Help() { return "https://help.korval.example/"; }


