// The tasks the server assigns to the active user for an object.
#include <memory>

#include "foundation/login/translation.h"
#include "lumden/login.h"
#include "lumden/object_tree.h"
#include "lumden/workflow.h"
#include "workflow/bindings/ws_types.h"
#include "workflow/workflow_state.h"

// Builds an owning list that stays empty if there is no session or task service, if no user is
// active, or if Get_Object_Folder gives a true value for the object. Otherwise it holds one
// TWF_Task for each task the server returns that is active, assigned to the active login, and
// whose custom-attribute criterion equals the object's ID as text. The caller owns the result.
TObjectList* Create_OL_WF_Task_Filtered(int32_t AID_OT, int32_t AID_Object) {
  // The list is held in a unique_ptr so it is freed if selectTasks or a TWF_Task constructor
  // throws. Each release hands ownership to the caller.
  auto Result = std::make_unique<TObjectList>(true);
  TWorkflow_State& State = Workflow_State();
  if (State.sWF_Session_ID.empty() || !State.TaskWS_Service) return Result.release();
  if (Get_Active_User_ID() <= 0 || Get_Object_Folder(AID_Object)) return Result.release();
  Filter Criteria;
  Criteria.criteria = {{"TASK__ASSIGNED_TO", "EQ", Get_Active_User_Login()},
                       {"TASK__PROCESS_INSTANCE_CUSTOM_ATTRIBUTE_NAMES", "EQ", std::to_string(AID_Object)},
                       {"TASK__STATE", "EQ", "ACTIVE"}};
  for (const Task& T : State.TaskWS_Service->selectTasks(State.sWF_Session_ID, Criteria))
    Result->Add(new TWF_Task(AID_OT, AID_Object, T, false));
  return Result.release();
}

TWF_Task* Create_WF_Task(int32_t AID_OT, int32_t AID_Object, const std::string& AID_Task) {
  TWorkflow_State& State = Workflow_State();
  // The filtered list returns nothing when there is no session, but fetching one task by key
  // throws EWF_Connection instead.
  if (State.sWF_Session_ID.empty() || !State.TaskWS_Service)
    throw EWF_Connection(Tr("Aucune session de workflow n'est ouverte."));
  const Task Server_Task = State.TaskWS_Service->getTask(State.sWF_Session_ID, AID_Task);
  return new TWF_Task(AID_OT, AID_Object, Server_Task, true);
}
