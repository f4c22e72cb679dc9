#include "data/upward_calls.h"

TData_Upward_Calls& Data_Upward_Calls() {
  static TData_Upward_Calls* pCalls = new TData_Upward_Calls();
  return *pCalls;
}

std::string Call_Execute_Model_Applications(int32_t AEvent, int32_t AID_Object_Type, int32_t AID_Object) {
  const auto& Call = Data_Upward_Calls().Execute_Model_Applications;
  return Call ? Call(AEvent, AID_Object_Type, AID_Object, {}) : std::string();
}

void Call_Start_WF_Processes_Of_Object(int32_t AID_Object_Type, int32_t AID_Object) {
  if (Data_Upward_Calls().Start_WF_Processes_Of_Object)
    Data_Upward_Calls().Start_WF_Processes_Of_Object(AID_Object_Type, AID_Object);
}

void Call_Start_WF_Kill_Object_Instances(int32_t ATD, int32_t AID) {
  if (Data_Upward_Calls().Start_WF_Kill_Object_Instances) Data_Upward_Calls().Start_WF_Kill_Object_Instances(ATD, AID);
}
