/*
 * Backs the login layer's calls with this library's users. Fill_User_Login_Calls must run before
 * the login layer uses these calls; it sets each entry of Login_Calls to a lambda over the users'
 * functions. Open_Active_User loads a user and keeps it in the structure state as the active user.
 * Get_User_Function_Right and Write_User_Password act only on that user, and only when the
 * identifier asked for matches it. Close_Active_User drops the active user.
 */
#include "structure/users/user_login.h"
#include "structure/structure_state.h"

#include <memory>
#include <optional>

#include "foundation/login/login_calls.h"
#include "foundation/database/query_layer.h"
#include "platform/database/ado_query.h"
#include "lumden/structure_cache.h"
#include "structure/users/users.h"

namespace {
std::unique_ptr<TRM_User>& Active_User() { return Structure_State().Active_User; }

// The user of that identifier, nullptr when there is none.
std::unique_ptr<TRM_User> Load_User(int32_t AID_User) {
  // A user whose identifier isn't positive after loading counts as not found.
  std::unique_ptr<TRM_User> pUser(Create_User(AID_User));
  if (!pUser || pUser->Get_ID() <= 0) return nullptr;
  return pUser;
}

// Copies the user's fields into a plain record, so the login layer holds no TRM_User.
TLogin_User Login_User_Of(TRM_User& AUser) {
  TLogin_User User;
  User.ID = AUser.Get_ID();
  User.sLogin = AUser.Get_Login();
  User.sName = AUser.Get_Name();
  User.ID_Object = AUser.Get_ID_Object();
  User.fLast_Connection_Date = AUser.Get_Last_Connection_Date();
  User.fAccount_Expiration_Date = AUser.Get_Account_Expiration_Date();
  User.fLast_Change_Password_Date = AUser.Get_Last_change_Password_Date();
  User.iDuration_Password_Validity = AUser.Get_Duration_Password_Validity();
  return User;
}

// The unblocked user whose login is exactly ALogin: the database's collation
// may ignore case and trailing blanks, the comparison here does not.
int32_t Find_Unblocked_User(const std::string& ALogin) {
  // Example: under a collation that ignores case, "Bob" also selects "bob". That row is skipped,
  // and the first exact, unblocked match in identifier order wins; no match gives 0.
  auto Query = Create_Query();
  Query->Set_SQL("SELECT ID_RM_User, sLogin, bBlocked FROM RM_User WHERE sLogin = :pLogin ORDER BY ID_RM_User");
  Set_Param_String(*Query, "pLogin", ALogin);
  Query->Open();
  for (; !Query->Eof(); Query->Next()) {
    if (Query->Fields(1).AsString() != ALogin) continue;
    // Blocked is any value but 0; NULL is not blocked.
    if (!Query->Fields(2).IsNull() && Query->Fields(2).AsInteger() != 0) continue;
    return Query->Fields(0).AsInteger();
  }
  return 0;
}
}  // namespace

TRM_User* Get_Active_User() { return Active_User().get(); }

void Fill_User_Login_Calls() {
  TLogin_Calls& Calls = Login_Calls();
  Calls.Check_User_Login = [](const std::string& ALogin, const std::string& APassword, bool ACheck_Password) {
    const int32_t iID = Find_Unblocked_User(ALogin);
    // An unknown or blocked login runs the same check as a known one.
    if (ACheck_Password && !Check_User_Password(iID, APassword)) return 0;
    // When the password isn't checked, an unknown or blocked login still gives 0.
    return iID > 0 ? iID : 0;
  };
  Calls.Get_User_Login = [](int32_t AID_User) { return Get_User_Login(AID_User); };
  Calls.Get_ID_User_From_Login = [](const std::string& ALogin) { return Get_ID_User_From_Login(ALogin); };
  Calls.Is_User_Blocked = [](int32_t AID_User) {
    auto pUser = Load_User(AID_User);
    // An unknown user counts as not blocked.
    return pUser && pUser->Get_Blocked();
  };
  Calls.Get_User_Nb_UG = [](int32_t AID_User) { return Get_User_Nb_UG(AID_User); };
  Calls.Get_ID_OT_User = [] { return Get_ID_OT_User(); };
  Calls.Create_Directory_User = [](const std::string& ALogin, const std::string& AName, int32_t AID_Object) {
    std::unique_ptr<TRM_User> pUser(Create_User(0));
    pUser->Set_Login(ALogin);
    pUser->Set_Name(AName);
    pUser->Set_ID_Object(AID_Object);
    pUser->Write();
    // Inside the login's transaction the new key reaches the object only at the
    // commit: the row has it already.
    const int32_t iID_User = Get_ID_User_From_Login(ALogin);
    // Each directory user gets its own users group, built from the user and named after it.
    std::unique_ptr<TRM_Users_Group> pGroup(Create_Users_Group_From_User(iID_User, AName));
    pGroup->Write();
    return iID_User;
  };
  // Removes the user's memberships in users groups, chosen through the user's type code.
  Calls.Delete_Users_Group_Users = [](int32_t AID_User) { Delete_Users_Group_Users(iTD_User, AID_User); };
  Calls.Read_User = [](int32_t AID_User) -> std::optional<TLogin_User> {
    auto pUser = Load_User(AID_User);
    if (!pUser) return std::nullopt;
    return Login_User_Of(*pUser);
  };
  Calls.Open_Active_User = [](int32_t AID_User) -> std::optional<TLogin_User> {
    // The previous active user is destroyed even when the load fails, which leaves no active user.
    Active_User() = Load_User(AID_User);
    if (!Active_User()) return std::nullopt;
    return Login_User_Of(*Active_User());
  };
  Calls.Close_Active_User = [] { Active_User().reset(); };
  Calls.Write_Last_Connection_Date = [](int32_t AID_User, TDateTime ADate) {
    // A copy: the active user keeps the previous date.
    auto pCopy = Load_User(AID_User);
    if (!pCopy) return;
    pCopy->Set_Last_Connection_Date(ADate);
    pCopy->Set_Action(dbaModif);
    pCopy->Write();
  };
  Calls.Is_User_In_Group = [](int32_t AID_User, int32_t AID_Users_Group) {
    return Test_Binding_Between_User_And_Users_Group(AID_User, AID_Users_Group);
  };
  Calls.Get_ID_Users_Group_From_User = [](int32_t AID_User) { return Get_ID_Users_Group_From_User(AID_User); };
  Calls.Get_User_Function_Right = [](int32_t AID_User, int32_t AFunction_Right) -> int32_t {
    TRM_User* pUser = Get_Active_User();
    // Any right with an index below 0 or at iFunction_Right_Count or above gives 0 instead of an
    // error, as does any user other than the active one.
    if (!pUser || pUser->Get_ID() != AID_User || AFunction_Right < 0 || AFunction_Right >= iFunction_Right_Count)
      return 0;
    return pUser->Get_Function_Right(static_cast<TFunction_Right>(AFunction_Right)) ? 1 : 0;
  };
  Calls.Check_Password_Policy = [](const std::string& APassword) { return Check_Password_Policy(APassword); };
  Calls.Write_User_Password = [](int32_t AID_User, const std::string& APassword, TDateTime ADate) {
    TRM_User* pUser = Get_Active_User();
    // Changes the active user itself, so its in-memory password date follows the stored one; a
    // call for any other user does nothing.
    if (!pUser || pUser->Get_ID() != AID_User) return;
    pUser->Set_Password(APassword);
    pUser->Set_Last_change_Password_Date(ADate);
    pUser->Set_Action(dbaModif);
    pUser->Write();
  };
}
