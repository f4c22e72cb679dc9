// Processes started for objects created and deleted, and the host's view of
// the process list.
#include <string>

#include "foundation/startup/preferences.h"
#include "lumden/object_tree.h"
#include "lumden/structure_cache.h"
#include "lumden/users.h"
#include "platform/text/ustring.h"
#include "workflow/session/wf_process.h"
#include "workflow/session/wf_session.h"
#include "workflow/workflow_state.h"

// Linear search by name, ignoring case; returns the first match's position, or -1.
int32_t Get_WF_Process_Index(const std::string& AName) {
  const TObjectList& List = *Workflow_State().OL_WF_Process;
  for (int i = 0; i < List.Count(); ++i)
    if (Same_Text(static_cast<TWF_Process*>(List[i])->Prcss->name_, AName)) return i;
  return -1;
}

TObjectList* Get_OL_WF_Process() { return Workflow_State().OL_WF_Process.get(); }

void Start_WF_Processes_Of_Object(int32_t AID_Object_Type, int32_t AID_Object) {
  TWorkflow_State& State = Workflow_State();
  // Without an open session or a process service, nothing starts and no error is raised.
  if (State.sWF_Session_ID.empty() || !State.ProcessWS_Service) return;
  // A non-positive type is looked up from the object itself.
  const int32_t iID_OT = AID_Object_Type > 0 ? AID_Object_Type : Get_Object_ID_OT(AID_Object);
  const TStringList* pNames = Get_OT_SL_Process(iID_OT);
  if (!pNames || pNames->Count() == 0) return;
  for (int i = 0; i < pNames->Count(); ++i) {
    const std::string& sName = pNames->Strings(i);
    const int32_t iIndex = Get_WF_Process_Index(sName);
    // A name missing from the loaded list ends the loop, and the processes already started for
    // this object keep running.
    if (iIndex < 0) throw EWF_Process_Not_Existing(Get_OT_Name(iID_OT), sName);
    auto* pProcess = static_cast<TWF_Process*>(State.OL_WF_Process->Items(iIndex));
    DataSetElement& Element = Find_DataSet_Element(pProcess->DS.get(), "ID_Object");
    // The stored initial data set is changed in place, so ID_Object keeps the last object's id
    // until the next call overwrites it.
    Element.value = std::to_string(AID_Object);
    Element.sValue_Type = "string";
    Element.bValue_Nil = false;
    State.ProcessWS_Service->start(State.sWF_Session_ID, pProcess->Prcss->id, *pProcess->DS);
  }
  // Reached only when at least one process name was listed, after every start.
  State.Sleep(Get_WF_Sleep_Duration());
}

void Start_WF_Kill_Object_Instances(int32_t ATD, int32_t AID) {
  TWorkflow_State& State = Workflow_State();
  if (State.sWF_Session_ID.empty() || !State.ProcessWS_Service) return;
  // The administrator login is fetched once and kept in the state until the session closes.
  if (State.sWF_Admin_Login.empty()) State.sWF_Admin_Login = Get_User_Login(1);
  TWF_Process* pKill = State.WF_Process_Kill_Object_Instances.get();
  // Only objects of type iTD_Object start the kill process, and only if the server provided one.
  if (ATD != iTD_Object || !pKill) return;
  DataSetElement& Object = Find_DataSet_Element(pKill->DS.get(), "ID_Object");
  DataSetElement& Login = Find_DataSet_Element(pKill->DS.get(), "sLogin");
  Object.value = std::to_string(AID);
  Object.sValue_Type = "string";
  Object.bValue_Nil = false;
  Login.value = State.sWF_Admin_Login;
  Login.sValue_Type = "string";
  Login.bValue_Nil = false;
  State.ProcessWS_Service->start(State.sWF_Session_ID, pKill->Prcss->id, *pKill->DS);
}
