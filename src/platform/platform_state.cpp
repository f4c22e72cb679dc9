#include "platform/platform_state.h"

TPlatform_State& Platform_State() {
  // Never destroyed: the library's unload empties it, and may run after the
  // host's static objects are gone.
  static TPlatform_State* pState = new TPlatform_State();
  return *pState;
}

void Reset_Platform_State() {
  TPlatform_State& State = Platform_State();
  {
    std::lock_guard Lock(State.Parsed_SQL_Mutex);
    State.Parsed_SQL.clear();
  }
  State.Format_Settings = TFormatSettings();
  State.ODBC_Driver_Names = TODBC_Driver_Names();
  State.sAccount_Domain.clear();
}
