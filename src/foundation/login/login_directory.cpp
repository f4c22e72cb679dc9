// Login against the configured directory servers: the first directory that
// accepts the service connection and the user's check is the user's; a user
// met there for the first time gets an object, a user row and its own group,
// and its groups follow the directory's "member of" attribute.
#include <algorithm>
#include <set>
#include <vector>

#include "foundation/database/connection_errors.h"
#include "foundation/login/login.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/startup/plugin_loaders.h"
#include "foundation/database/query_layer.h"
#include "foundation/startup/session_state.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/login/translation.h"
#include "platform/database/ado_query.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"

namespace {
// A failed call of the plug-in: its code with its own message.
struct TFailure {
  int iCode = 0;
  std::string sMessage;
};

// Of each "|"-separated item its first ","-separated part, and of that the
// part after "=": a distinguished name gives its first relative name's value.
std::set<std::string> Group_Names(const std::string& AMember_Of) {
  std::set<std::string> Names;
  const int iCount = Count_Tokens(AMember_Of, "|");
  for (int i = 1; i <= iCount; ++i) {
    std::string sName = Get_Token(Get_Token(AMember_Of, i, "|"), 1, ",");
    const size_t iEqual = sName.find('=');
    if (iEqual != std::string::npos) sName = sName.substr(iEqual + 1);
    if (!sName.empty()) Names.insert(sName);
  }
  return Names;
}

// Adds the user to each group of those names; the names are compared exactly
// in C++, as the directory gives them, whatever the database's collation.
int32_t Add_Memberships(int32_t AID_User, const std::set<std::string>& ANames) {
  int32_t iRows = 0;
  auto Select = Create_Query();
  auto Insert = Create_Query();
  Select->Set_SQL("SELECT ID_RM_Users_Group, sName FROM RM_Users_Group WHERE sName = :pName ");
  Insert->Set_SQL("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (:pID_Group, :pID_User) ");
  for (const std::string& sName : ANames) {
    Set_Param_String(*Select, "pName", sName);
    Select->Open();
    std::vector<int32_t> Groups;
    for (; !Select->Eof(); Select->Next())
      if (Select->Fields(1).AsString() == sName) Groups.push_back(Select->Fields(0).AsInteger());
    Select->Close();
    for (int32_t iID_Group : Groups) {
      Set_Param_Integer(*Insert, "pID_Group", iID_Group, false);
      Set_Param_Integer(*Insert, "pID_User", AID_User, false);
      Insert->ExecSQL();
      ++iRows;
    }
  }
  return iRows;
}

int Get_Infos(const std::string& ALogin, const std::string& AField, std::string& AValue, TFailure& AFailure) {
  std::string sMessage;
  const int iCode = SLDAP_Get_Infos_Call(ALogin, AField, AValue, sMessage);
  if (iCode != 0) AFailure = {iCode, sMessage};
  return iCode;
}

// The directory that knows the login, tried in list order; nullptr with the
// last failure when none does.
TA_CS_LDAP* Find_Directory(TObjectList& ADirectories, const std::string& ALogin, const std::string& APassword,
                           bool ACheck_Password, TFailure& AFailure) {
  std::vector<std::string> Lines;
  bool bAny_Connected = false;
  for (int i = 0; i < ADirectories.Count(); ++i) {
    auto* pDirectory = static_cast<TA_CS_LDAP*>(ADirectories[i]);
    std::string sMessage;
    int iCode = SLDAP_Init_Call(pDirectory->bActive_Directory, pDirectory->sPath, pDirectory->iPort,
                                pDirectory->sDNS_Domain, pDirectory->sLogin, pDirectory->sPassword,
                                pDirectory->sField_Login, sMessage);
    if (iCode != 0) {
      Lines.push_back(Fmt(Tr("Connexion n°%d : %d - %s"), i + 1, iCode, sMessage));
      AFailure = {iCode, sMessage};
      continue;
    }
    bAny_Connected = true;
    sMessage.clear();
    if (ACheck_Password) {
      iCode = SLDAP_Bind_Call(ALogin, APassword, sMessage);
    } else {
      std::string sValue;
      iCode = SLDAP_Get_Infos_Call(ALogin, pDirectory->sField_Name, sValue, sMessage);
    }
    if (iCode == 0) return pDirectory;
    AFailure = {iCode, sMessage};
  }
  if (!bAny_Connected) throw ENo_LDAP_Connected(Join_Str(Lines, sLineBreak));
  return nullptr;
}
}  // namespace

int32_t Authentificate_Directory_Login(const std::string& ALogin, const std::string& APassword,
                                       bool ACheck_Password, std::string& AMessage, int32_t& AID_User,
                                       int32_t& ANb_UG) {
  const TLogin_Calls& Calls = Login_Calls();
  TA_KORVAL_Connection_Settings* pSettings = Foundation_State().Settings.get();
  TObjectList* pDirectories = pSettings ? pSettings->Get_OL_LDAP_Connection_Settings() : nullptr;
  if (!pDirectories || pDirectories->Count() == 0) throw ENo_LDAP_Connection_Defined();
  Load_LDAP_Library(Foundation_State().sDir_KORVAL + LDAP_Library_Relative_Path);

  TFailure Failure;
  // The code and the message of one failure, the last one met.
  auto Failed = [&]() {
    AMessage = Failure.sMessage;
    return Failure.iCode;
  };
  TA_CS_LDAP* pDirectory = Find_Directory(*pDirectories, ALogin, APassword, ACheck_Password, Failure);
  if (!pDirectory) return Failed();

  const int32_t iID_OT_User = Calls.Get_ID_OT_User();
  if (iID_OT_User <= 0) throw EOT_User_Not_Found();
  std::string sName;
  if (Get_Infos(ALogin, pDirectory->sField_Name, sName, Failure) != 0) return Failed();

  AID_User = Calls.Get_ID_User_From_Login(ALogin);
  // The directory knows the person; the installation may still have blocked them.
  if (AID_User > 0 && Calls.Is_User_Blocked(AID_User)) {
    AID_User = 0;
    throw EBind_Not_Correct();
  }
  if (AID_User == 1) return 0;
  const bool bWith_Groups = pSettings->Get_LDAP_Authentification_Type() == latLogin_And_Users_Groups;
  if (AID_User <= 0 && !bWith_Groups) throw EUser_With_No_UG();
  if (!bWith_Groups) {
    ANb_UG = Calls.Get_User_Nb_UG(AID_User);
    return 0;
  }

  // The user (when new) and its memberships change together or not at all.
  const bool bNew_User = AID_User <= 0;
  DB_BeginTrans();
  bool bOpen = true;
  auto Rollback = [&] {
    if (bOpen) DB_RollbackTrans();
    bOpen = false;
  };
  try {
    if (bNew_User) {
      if (!Calls.Create_User_Object.Reached() || !Calls.Create_Directory_User.Reached()) throw EUser_With_No_UG();
      const int32_t iID_Object = Calls.Create_User_Object(iID_OT_User, sName);
      AID_User = Calls.Create_Directory_User(ALogin, sName, iID_Object);
    } else {
      Calls.Delete_Users_Group_Users(AID_User);
    }
    std::string sMember_Of;
    if (Get_Infos(ALogin, pDirectory->sField_Member_Of, sMember_Of, Failure) != 0) {
      Rollback();
      if (bNew_User) AID_User = 0;
      return Failed();
    }
    ANb_UG = 1 + Add_Memberships(AID_User, Group_Names(sMember_Of));
    // A new user without a group is not kept: nothing of it stays.
    if (ANb_UG < 2 && bNew_User) throw EUser_With_No_UG();
    DB_CommitTrans();
    bOpen = false;
  } catch (...) {
    Rollback();
    if (bNew_User) AID_User = 0;
    throw;
  }
  return 0;
}
