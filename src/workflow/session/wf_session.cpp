/*
 * Opens and closes the client's workflow session and fills the shared workflow state with the
 * service bindings, session identifier and process list. Open_WF_Session opens the session first,
 * because Load_Processes passes its identifier to every call. Close_WF_Session undoes all of it
 * and also serves as the cleanup when opening fails.
 */
#include "workflow/session/wf_session.h"

#include <utility>

#include "foundation/startup/korval_settings.h"
#include "foundation/startup/session_state.h"
#include "foundation/startup/startup.h"
#include "lumden/login.h"
#include "platform/text/ustring.h"
#include "workflow/bindings/url_probe.h"
#include "workflow/session/wf_process.h"
#include "workflow/workflow_state.h"

namespace {
constexpr const char* sKill_Process_Name = "KVSP_Kill_Object_Instances";
constexpr const char* sSystem_Prefix = "KVSP_";

std::string Application_Credential() {
  TA_KORVAL_Connection_Settings* pSettings = Foundation_State().Settings.get();
  // Without connection settings, open receives an empty credential.
  return pSettings ? pSettings->Get_WF_Application_Credential() : "";
}

bool Is_System_Process(const std::string& AName) {
  const size_t iLen = std::string(sSystem_Prefix).size();
  // Ignores case; the kill process's name carries this prefix too, so Load_Processes tests for it
  // before dropping system processes.
  return AName.size() >= iLen && Same_Text(AName.substr(0, iLen), sSystem_Prefix);
}

void Load_Initial_DataSet(TWF_Process& AProcess) {
  TWorkflow_State& State = Workflow_State();
  // One server call per kept process; any earlier data set is replaced.
  AProcess.DS = std::make_unique<DataSet>(
      State.ProcessWS_Service->getInitialDataSet(State.sWF_Session_ID, AProcess.Prcss->id));
}

// The server's processes, sorted; the newest version of each name kept; the
// kill process set apart; the other system processes dropped. Every process
// is tested, the first one too.
void Load_Processes() {
  TWorkflow_State& State = Workflow_State();
  std::vector<Process> Processes = State.ProcessWS_Service->selectProcesses(State.sWF_Session_ID, Filter());
  TObjectList Sorted(true);
  for (const Process& P : Processes) Sorted.Add(new TWF_Process(P));
  Sorted.Sort(Compare_WF_Process);
  std::string sPrevious;
  bool bAny = false;
  while (!Sorted.Empty()) {
    std::unique_ptr<TWF_Process> pProcess(static_cast<TWF_Process*>(Sorted.Extract_At(0)));
    const std::string sName = pProcess->Prcss->name_;
    // Sorting put the newest version of each name first, so a later entry with the same name is
    // older and is deleted when pProcess leaves scope.
    const bool bOlder = bAny && Same_Text(sName, sPrevious);
    sPrevious = sName;
    bAny = true;
    if (bOlder) continue;
    if (Same_Text(sName, sKill_Process_Name)) {
      Load_Initial_DataSet(*pProcess);
      State.WF_Process_Kill_Object_Instances = std::move(pProcess);
    } else if (!Is_System_Process(sName)) {
      Load_Initial_DataSet(*pProcess);
      State.OL_WF_Process->Add(pProcess.release());
    }
  }
}
}  // namespace

std::string WF_Service_URL(const std::string& AURL_Workflow, const char* AService) {
  return AURL_Workflow + "axis/services/" + AService;
}

void Open_WF_Session() {
  const std::string sURL = Get_URL_Workflow();
  // With no workflow address nothing is opened, and an existing session is left as it is.
  if (sURL.empty()) return;
  // A second login replaces the first session, never adds to it.
  Close_WF_Session();
  TWorkflow_State& State = Workflow_State();
  try {
    State.SessionWS_Service = GetSessionWS(false, WF_Service_URL(sURL, "SessionWS"), State.HTTP_Options);
    State.sWF_Session_ID = State.SessionWS_Service->open(Get_Active_User_Login(), Application_Credential());
    State.TaskWS_Service = GetTaskWS(false, WF_Service_URL(sURL, "TaskWS"), State.HTTP_Options);
    State.ProcessWS_Service = GetProcessWS(false, WF_Service_URL(sURL, "ProcessWS"), State.HTTP_Options);
    Load_Processes();
  } catch (const Exception& E) {
    // The text is kept before cleanup; any Exception from a binding or from Load_Processes becomes
    // EWF_Connection once the partial state is cleared.
    const std::string sCause = E.Message();
    Close_WF_Session();
    throw EWF_Connection(sCause);
  }
}

void Close_WF_Session() {
  TWorkflow_State& State = Workflow_State();
  if (!State.sWF_Session_ID.empty() && State.SessionWS_Service) {
    try {
      State.SessionWS_Service->close(State.sWF_Session_ID);
    } catch (const Exception&) {
      // The server forgets the session by itself; the user still goes.
    }
  }
  // Cleared whether or not close succeeded; SessionWS_Service is reset only after close has used
  // it.
  State.OL_WF_Process->Clear();
  State.WF_Process_Kill_Object_Instances.reset();
  State.sWF_Session_ID.clear();
  State.sWF_Admin_Login.clear();
  State.SessionWS_Service.reset();
  State.TaskWS_Service.reset();
  State.ProcessWS_Service.reset();
}

void Check_WF_Services(const std::string& AURL_Workflow) {
  // The first service that does not answer 2xx raises, and the ones after it are not probed.
  for (const char* sService : {"SessionWS", "TaskWS", "ProcessWS"})
    URL_Exists(WF_Service_URL(AURL_Workflow, sService), true, Workflow_State().HTTP_Options);
}
