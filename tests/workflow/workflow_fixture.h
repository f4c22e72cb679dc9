// The workflow suites' fixture without a database: the foundation and the
// workflow layer loaded as the library loads them, settings naming the fake
// server, an active user, and short time-outs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/login/login_state.h"
#include "foundation/startup/korval_settings.h"
#include "foundation/startup/session_state.h"
#include "foundation/startup/startup.h"
#include "foundation/subsystems.h"
#include "support/fake_workflow_server.h"
#include "support/layers.h"
#include "workflow/session/wf_process.h"
#include "workflow/session/wf_session.h"
#include "workflow/workflow_state.h"

// The code of the coded error that the call raises, 0 when it raises none.
template <class TCall>
int WF_Error_Code_Of(TCall&& ACall) {
  try {
    ACall();
  } catch (const ECoded_Error& E) {
    return E.iError_Code;
  }
  return 0;
}

// Settings naming the workflow address and credential, as the configuration file gives them.
inline void Configure_Workflow(const std::string& AURL, const std::string& ACredential = "app-key") {
  auto Settings = std::make_unique<TA_KORVAL_Connection_Settings>();
  Settings->Set_URL_Workflow(AURL);
  Settings->Set_WF_Application_Credential(ACredential);
  Foundation_State().Settings = std::move(Settings);
}
inline void Quick_Time_Outs() {
  Workflow_State().HTTP_Options.iConnect_Timeout_ms = 1000;
  Workflow_State().HTTP_Options.iTimeout_ms = 2000;
}

class Workflow_Session : public ::testing::Test {
 protected:
  void SetUp() override {
    Load_Layers_Up_To<tlWorkflow>({.Without = {tlStructure, tlData, tlAnalysis, tlExchange}});
    Configure_Workflow(Server.URL());
    Quick_Time_Outs();
    TLogin_User User;
    User.ID = 7;
    User.sLogin = "jdupont";
    Login_State().Active_User = User;
  }
  void TearDown() override {
    Login_State().Active_User.reset();
    LUMDEN_Unload();
    Clear_Subsystems();
  }
  // The names and versions of the session's process list, "name:version" joined by spaces.
  static std::string Process_List() {
    std::string s;
    for (TObject* p : *Get_OL_WF_Process()) {
      auto* pProcess = static_cast<TWF_Process*>(p);
      s += (s.empty() ? "" : " ") + pProcess->Get_Name() + ":" + pProcess->Get_Version();
    }
    return s;
  }

  TFake_Workflow_Server Server;
};
