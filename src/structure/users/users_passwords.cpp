// The installation's password policy, generated passwords, and the check of
// a user's stored password.
#include "foundation/login/passwords.h"
#include "foundation/database/query_layer.h"
#include "foundation/startup/startup.h"
#include "structure/users/users.h"
#include "foundation/database/write_support.h"

bool Check_Password_Policy(const std::string& APassword) {
  return Password_Meets_Policy(APassword, Get_Strong_PassWord(), Get_Authentification_Type() == atLDAP);
}

std::string Get_Generated_Password(const std::string& AText) {
  if (AText.empty()) return "";
  return New_Random_Password();
}

bool Check_User_Password(int32_t AID_User, const std::string& ACandidate) {
  if (ACandidate.empty()) return false;
  std::string sStored;
  if (AID_User > 0) {
    auto Query = Create_Query();
    Query->Set_SQL("SELECT sPassword FROM RM_User WHERE ID_RM_User = :pID");
    Set_Param_Integer(*Query, "pID", AID_User, false);
    Query->Open();
    if (!Query->Eof() && !Query->Fields(0).IsNull()) sStored = Query->Fields(0).AsString();
  }
  // Without a user or a stored password the candidate is still checked, against
  // a hash that never matches: how long a refusal takes tells nothing.
  if (sStored.empty()) {
    Run_Password_Check(ACandidate, Dummy_Password_Hash());
    return false;
  }
  const TPassword_Check Check = Run_Password_Check(ACandidate, sStored);
  if (Check.bMatch && Check.bUpgrade)
    Write_In_Transaction([&] {
      auto Query = Create_Query();
      Query->Set_SQL("UPDATE RM_User SET sPassword = :pPassword WHERE ID_RM_User = :pID");
      Set_Param_String(*Query, "pPassword", Hash_Password(ACandidate));
      Set_Param_Integer(*Query, "pID", AID_User, false);
      Exec_SQL(*Query, nullptr, true);
    });
  return Check.bMatch;
}
