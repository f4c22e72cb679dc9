// The active language: its identifier and code live here, the language
// object in the structure layer's list (Get_Active_Language).
#include "foundation/login/login_calls.h"
#include "foundation/login/login_state.h"
#include "foundation/login/message_catalog.h"
#include "lumden/korval_settings.h"
#include "lumden/login.h"

int32_t Get_Active_Language_ID() { return Login_State().ID_Active_Language; }

std::string Get_Active_Language_Code() {
  const std::string& sCode = Login_State().sActive_Language_Code;
  return Login_State().ID_Active_Language != 0 && !sCode.empty() ? sCode : Get_Default_Language_Code();
}

void Set_Active_Language(int32_t AID_Language) {
  TLogin_State& State = Login_State();
  std::optional<std::string> sCode;
  sCode = Login_Calls().Find_Language(AID_Language);
  State.ID_Active_Language = sCode ? AID_Language : 0;
  State.sActive_Language_Code = sCode.value_or("");
  Switch_UI_Language(Get_Active_Language_Code());
}
