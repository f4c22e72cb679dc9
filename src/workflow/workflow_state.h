// The workflow layer's process-wide state, in one object: the session with
// the server, its bindings and its processes. Reset_Workflow_State (the
// layer's unload step) frees it without calling the server.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "lumden/object_list.h"
#include "platform/web/http_transport.h"
#include "workflow/bindings/ws_services.h"
#include "workflow/session/wf_process.h"

struct TWorkflow_State {
  TWorkflow_State();
  ~TWorkflow_State();
  TWorkflow_State(TWorkflow_State&&) = default;
  TWorkflow_State& operator=(TWorkflow_State&&) = default;

  // Empty while no session is open.
  std::string sWF_Session_ID;
  // Login of user 1, fetched on first need.
  std::string sWF_Admin_Login;
  // The deployable processes (TWF_Process), owned, sorted by name.
  std::unique_ptr<TObjectList> OL_WF_Process;
  // "KVSP_Kill_Object_Instances", kept out of the list; none without it.
  std::unique_ptr<TWF_Process> WF_Process_Kill_Object_Instances;
  std::unique_ptr<SessionWS> SessionWS_Service;
  std::unique_ptr<TaskWS> TaskWS_Service;
  std::unique_ptr<ProcessWS> ProcessWS_Service;

  // Time-outs, answer bound and trusted certificates of every call to the
  // server; tests shorten and set them.
  THTTP_Options HTTP_Options;
  // The pause after starting processes (milliseconds); tests record it.
  std::function<void(int32_t AMilliseconds)> Sleep;
};

TWorkflow_State& Workflow_State();
void Reset_Workflow_State();
