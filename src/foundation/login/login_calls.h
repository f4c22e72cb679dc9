// What login asks of the layers above the foundation: users, groups and
// their passwords (structure), the users' objects (data), the workflow
// session, the installation's languages. Each layer fills its entries in its
// Load (foundation/upward/upward_entries.h; docs/upward-calls.md holds the
// table); Clear_Subsystems and the unload empty them.
//
// An entry of a layer that is not there gives its empty result: a login that
// needs it fails the way a missing user fails (EBind_Not_Correct,
// EUser_With_No_UG...), and what only records or closes does nothing. A
// password change without the users raises EDev "not available yet".
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/upward/upward_entries.h"
#include <optional>
#include <string>

#include "platform/text/date_time.h"
#include "platform/sys_utils.h"

// What login reads of a user.
struct TLogin_User {
  int32_t ID = 0;
  std::string sLogin;
  std::string sName;
  int32_t ID_Object = 0;
  TDateTime fLast_Connection_Date = NaN;
  TDateTime fAccount_Expiration_Date = NaN;
  TDateTime fLast_Change_Password_Date = NaN;
  // In months; 0 or less: the password never expires.
  int32_t iDuration_Password_Validity = 0;
};

struct TLogin_Calls {
  // --- users and groups (structure)
  // The unblocked user whose login is exactly ALogin and, with
  // ACheck_Password, whose stored password matches APassword (a legacy stored
  // form is replaced by a hash on success); 0 when there is none.
  TUpward_Entry<int32_t(const std::string& ALogin, const std::string& APassword, bool ACheck_Password)>
      Check_User_Login{
      "Login_Calls().Check_User_Login", "structure", ueNothing};
  TUpward_Entry<std::string(int32_t AID_User)> Get_User_Login{"Login_Calls().Get_User_Login", "structure", ueNothing};
  // 0 when no user has exactly that login.
  TUpward_Entry<int32_t(const std::string& ALogin)> Get_ID_User_From_Login{
      "Login_Calls().Get_ID_User_From_Login", "structure", ueNothing};
  TUpward_Entry<bool(int32_t AID_User)> Is_User_Blocked{"Login_Calls().Is_User_Blocked", "structure", ueNothing};
  // The number of groups of the user, its own group included.
  TUpward_Entry<int32_t(int32_t AID_User)> Get_User_Nb_UG{"Login_Calls().Get_User_Nb_UG", "structure", ueNothing};
  // The object type of users, 0 when there is none.
  TUpward_Entry<int32_t()> Get_ID_OT_User{"Login_Calls().Get_ID_OT_User", "structure", ueNothing};
  // A new user with an empty password and its own users group, written; its identifier.
  TUpward_Entry<int32_t(const std::string& ALogin, const std::string& AName, int32_t AID_Object)>
      Create_Directory_User{
      "Login_Calls().Create_Directory_User", "structure", ueNothing};
  // Every membership of the user except in its own group.
  TUpward_Entry<void(int32_t AID_User)> Delete_Users_Group_Users{
      "Login_Calls().Delete_Users_Group_Users", "structure", ueNothing};
  // The user as stored, nullopt when it does not exist.
  TUpward_Entry<std::optional<TLogin_User>(int32_t AID_User)> Read_User{
      "Login_Calls().Read_User", "structure", ueNothing};
  // Loads the user as the layer's active user (nullopt when it does not
  // exist), and frees it again.
  TUpward_Entry<std::optional<TLogin_User>(int32_t AID_User)> Open_Active_User{
      "Login_Calls().Open_Active_User", "structure", ueNothing};
  TUpward_Entry<void()> Close_Active_User{"Login_Calls().Close_Active_User", "structure", ueNothing};
  TUpward_Entry<void(int32_t AID_User, TDateTime ADate)> Write_Last_Connection_Date{
      "Login_Calls().Write_Last_Connection_Date", "structure", ueNothing};
  TUpward_Entry<bool(int32_t AID_User, int32_t AID_Users_Group)> Is_User_In_Group{
      "Login_Calls().Is_User_In_Group", "structure", ueNothing};
  TUpward_Entry<int32_t(int32_t AID_User)> Get_ID_Users_Group_From_User{
      "Login_Calls().Get_ID_Users_Group_From_User", "structure", ueNothing};
  TUpward_Entry<int32_t(int32_t AID_User, int32_t AFunction_Right)> Get_User_Function_Right{
      "Login_Calls().Get_User_Function_Right", "structure", ueNothing};
  TUpward_Entry<bool(const std::string& APassword)> Check_Password_Policy{
      "Login_Calls().Check_Password_Policy", "structure", ueNot_Available};
  // Stores the new password (as a hash) with its date of change.
  TUpward_Entry<void(int32_t AID_User, const std::string& APassword, TDateTime ADate)> Write_User_Password{
      "Login_Calls().Write_User_Password", "structure", ueNot_Available};

  // --- objects (data, filled straight by the data layer)
  // A new object of the type, named so, written; its identifier. (The opening
  // and closing of the session go to the action log through
  // Foundation_Upward_Calls().Handle_Action.)
  TUpward_Entry<int32_t(int32_t AID_Object_Type, const std::string& AName)> Create_User_Object{
      "Login_Calls().Create_User_Object", "data", ueNothing};

  // --- the workflow session
  TUpward_Entry<void()> Open_WF_Session{"Login_Calls().Open_WF_Session", "workflow", ueNothing};
  TUpward_Entry<void()> Close_WF_Session{"Login_Calls().Close_WF_Session", "workflow", ueNothing};

  // --- languages (structure): the code of the installation's language of
  // that identifier, nullopt when there is none.
  TUpward_Entry<std::optional<std::string>(int32_t AID_Language)> Find_Language{
      "Login_Calls().Find_Language", "structure", ueNothing};
};

TLogin_Calls& Login_Calls();
