#include "workflow/workflow_subsystem.h"

#include <utility>

#include "data/upward_calls.h"
#include "foundation/login/login_calls.h"
#include "foundation/subsystems.h"
#include "foundation/upward/foundation_upward_calls.h"
#include "workflow/session/wf_session.h"
#include "workflow/workflow_state.h"

namespace {
// Every entry of the lower layers that the workflow client answers, filled
// in one place.
void Fill_Upward_Entries() {
  Login_Calls().Open_WF_Session = Open_WF_Session;
  Login_Calls().Close_WF_Session = Close_WF_Session;
  Data_Upward_Calls().Start_WF_Processes_Of_Object = Start_WF_Processes_Of_Object;
  Data_Upward_Calls().Start_WF_Kill_Object_Instances = Start_WF_Kill_Object_Instances;
  Foundation_Upward_Calls().Check_WF_Services = Check_WF_Services;
}

void Load_Workflow_Layer() {
  Reset_Workflow_State();
  Fill_Upward_Entries();
}

void Unload_Workflow_Layer() {
  // Login's deactivation has closed the session already; this closes one
  // left open by any other road.
  Close_WF_Session();
  Reset_Workflow_State();
  Foundation_Upward_Calls().Check_WF_Services.Clear();
}
}  // namespace

void Register_Workflow_Subsystem() {
  TSubsystem Workflow;
  Workflow.sName = "workflow";
  Workflow.Load = Load_Workflow_Layer;
  Workflow.Unload = Unload_Workflow_Layer;
  Register_Subsystem(std::move(Workflow));
}
