#include "foundation/login/login_calls.h"

TLogin_Calls& Login_Calls() {
  static auto* pCalls = new TLogin_Calls();  // never destroyed: unload runs the closing calls
  return *pCalls;
}

