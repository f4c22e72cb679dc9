#include "data/upward_calls.h"

TData_Upward_Calls& Data_Upward_Calls() {
  static TData_Upward_Calls* pCalls = new TData_Upward_Calls();
  return *pCalls;
}

std::string Call_Execute_Model_Applications(int32_t AEvent, int32_t AID_Object_Type, int32_t AID_Object) {
  return Data_Upward_Calls().Execute_Model_Applications(AEvent, AID_Object_Type, AID_Object, std::vector<int32_t>());
}

void Call_Start_WF_Processes_Of_Object(int32_t AID_Object_Type, int32_t AID_Object) {
  Data_Upward_Calls().Start_WF_Processes_Of_Object(AID_Object_Type, AID_Object);
}

void Call_Start_WF_Kill_Object_Instances(int32_t ATD, int32_t AID) {
  Data_Upward_Calls().Start_WF_Kill_Object_Instances(ATD, AID);
}
