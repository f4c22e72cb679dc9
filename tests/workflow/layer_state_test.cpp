// The workflow layer's process-wide state: an unload then a load give it what
// a first load gives, whatever the session left in it (without calling any
// server), and no static holds state outside the state object.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/startup/startup.h"
#include "foundation/subsystems.h"
#include "support/layers.h"
#include "support/stateful_statics.h"
#include "workflow/session/wf_process.h"
#include "workflow/workflow_state.h"

namespace {
class Workflow_Layer_State : public testing::Test {
 protected:
  void SetUp() override {
    Load_Layers_Up_To<tlWorkflow>({.Without = {tlStructure, tlData, tlAnalysis, tlExchange}});
  }
  void TearDown() override {
    LUMDEN_Unload();
    Clear_Subsystems();
  }

  static std::string Fingerprint() {
    const TWorkflow_State& W = Workflow_State();
    const THTTP_Options& H = W.HTTP_Options;
    return W.sWF_Session_ID + "|" + W.sWF_Admin_Login + "|" + std::to_string(W.OL_WF_Process->Count()) + "|" +
           std::to_string(W.WF_Process_Kill_Object_Instances != nullptr) + "|" +
           std::to_string(W.SessionWS_Service != nullptr) + std::to_string(W.TaskWS_Service != nullptr) +
           std::to_string(W.ProcessWS_Service != nullptr) + "|" + std::to_string(H.iConnect_Timeout_ms) + "|" +
           std::to_string(H.iTimeout_ms) + "|" + std::to_string(H.iMax_Answer_Size) + "|" + H.sCA_File + "|" +
           W.Sleep.target_type().name();
  }
};

TEST_F(Workflow_Layer_State, Unload_Then_Load_Gives_The_State_Of_A_First_Load) {
  const std::string sFirst = Fingerprint();
  TWorkflow_State& W = Workflow_State();
  // A session id without its service: the unload has no server to call.
  W.sWF_Session_ID = "session";
  W.sWF_Admin_Login = "admin";
  const Process Remote;
  W.OL_WF_Process->Add(new TWF_Process(Remote));
  W.WF_Process_Kill_Object_Instances = std::make_unique<TWF_Process>(Remote);
  W.HTTP_Options.iConnect_Timeout_ms = 1;
  W.HTTP_Options.iTimeout_ms = 2;
  W.HTTP_Options.iMax_Answer_Size = 3;
  W.HTTP_Options.sCA_File = "ca.pem";
  W.Sleep = [](int32_t) {};
  ASSERT_NE(Fingerprint(), sFirst);
  LUMDEN_Unload();
  LUMDEN_Load();
  EXPECT_EQ(Fingerprint(), sFirst);
}

TEST(Workflow_Layer_Statics, No_Static_Holds_State_Outside_The_State_Object) {
  EXPECT_EQ(testing::PrintToString(Stateful_Statics("workflow")), "{}");
}
}  // namespace
