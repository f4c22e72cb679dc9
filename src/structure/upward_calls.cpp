#include "structure/upward_calls.h"

TStructure_Upward_Calls& Structure_Upward_Calls() {
  static TStructure_Upward_Calls* pCalls = new TStructure_Upward_Calls();
  return *pCalls;
}

void Call_Delete_Series_Values(int32_t AID_Series_Type) { Structure_Upward_Calls().Delete_Series_Values(AID_Series_Type); }

void Call_Upward(TUpward_Delete TStructure_Upward_Calls::*AEntry, int32_t ATD, int32_t AID) {
  (Structure_Upward_Calls().*AEntry)(ATD, AID);
}
