// The session's process list: sorted, the newest version of each name, the
// kill process set apart, the other system processes dropped, data sets
// loaded, and a second session replacing the first.
#include <gtest/gtest.h>

#include "data/upward_calls.h"
#include "foundation/login/login_calls.h"
#include "workflow_fixture.h"

namespace {
TEST_F(Workflow_Session, The_List_Keeps_The_Newest_Version_Of_Each_Process) {
  struct TCase {
    const char* sName;
    std::vector<TFake_Process> Processes;
    const char* sList;
    const char* sKill;  // the kill process's version, "" when none
  };
  const TFake_Process Kill1{"K-1", "KVSP_Kill_Object_Instances", "1", {{"ID_Object", ""}, {"sLogin", ""}}};
  // The two kill versions differ in the case of their name, showing the kill process is recognised
  // whatever its case.
  const TFake_Process Kill3{"K-3", "kvsp_kill_object_instances", "3", {{"ID_Object", ""}, {"sLogin", ""}}};
  // Versions compare as numbers when both parse, so 10 beats 2, and the kept entry keeps the name
  // written on the winning version. Otherwise they compare as text, so 1.b beats 1.a. The list is
  // sorted by name. Any other name starting with KVSP_, in either case, is dropped.
  const TCase Cases[] = {
      {"versions compare as numbers",
       {{"A-2", "Approval", "2", {}}, {"A-1", "Approval", "1", {}}, {"A-10", "approval", "10", {}},
        {"R-1", "Review", "1", {}}},
       "approval:10 Review:1", ""},
      {"versions that are no numbers compare as text",
       {{"A-b", "Approval", "1.b", {}}, {"A-a", "Approval", "1.a", {}}},
       "Approval:1.b", ""},
      {"the kill process sorting first",
       {Kill1, {"Z-1", "Zeta", "1", {}}},
       "Zeta:1", "1"},
      {"the kill process sorting among others, in two versions",
       {{"A-1", "Approval", "1", {}}, Kill1, Kill3, {"Z-1", "Zeta", "1", {}}},
       "Approval:1 Zeta:1", "3"},
      {"another system process dropped even when it sorts first",
       {{"S-1", "KVSP_Archive", "1", {}}, {"Z-1", "Zeta", "1", {}}, {"S-2", "kvsp_zz", "1", {}}},
       "Zeta:1", ""},
      {"no process", {}, "", ""},
  };
  for (const TCase& Case : Cases) {
    Server.Processes = Case.Processes;
    Open_WF_Session();
    // Every session gets the fake's id S-42, so the id alone does not tell sessions apart.
    EXPECT_EQ(Workflow_State().sWF_Session_ID, "S-42") << Case.sName;
    EXPECT_EQ(Process_List(), Case.sList) << Case.sName;
    TWF_Process* pKill = Workflow_State().WF_Process_Kill_Object_Instances.get();
    // The kill process also keeps its newest version, 3 over 1.
    EXPECT_EQ(pKill ? pKill->Get_Version() : "", Case.sKill) << Case.sName;
    // Closing between cases empties the list, so each case starts fresh.
    Close_WF_Session();
  }
}

TEST_F(Workflow_Session, Every_Kept_Process_Has_Its_Data_Set_And_The_Index_Ignores_Case) {
  Server.Processes = {{"A-1", "Approval", "1", {{"ID_Object", ""}}},
                      {"K-1", "KVSP_Kill_Object_Instances", "1", {{"ID_Object", ""}, {"sLogin", ""}}},
                      {"R-1", "Review", "1", {{"id_object", ""}, {"Comment", "none"}}}};
  Open_WF_Session();
  // The kill process is not counted: only Approval and Review are in the list.
  ASSERT_EQ(Get_OL_WF_Process()->Count(), 2);
  // Index 1 is Review because the list is sorted by name.
  auto* pReview = static_cast<TWF_Process*>(Get_OL_WF_Process()->Items(1));
  ASSERT_TRUE(pReview->DS);
  ASSERT_EQ(pReview->DS->dataSetElements.size(), 2u);
  // Element lookup ignores case and returns the element under the name the server gave it.
  EXPECT_EQ(Find_DataSet_Element(pReview->DS.get(), "ID_Object").name_, "id_object");
  // A name absent from the data set raises 307.
  EXPECT_EQ(WF_Error_Code_Of([&] { Find_DataSet_Element(pReview->DS.get(), "sLogin"); }), 307);
  EXPECT_EQ(pReview->Get_ID(), "R-1");
  EXPECT_EQ(pReview->Get_Description(), "Process Review");
  ASSERT_TRUE(Workflow_State().WF_Process_Kill_Object_Instances->DS);
  // One data set read per process kept or set apart.
  EXPECT_EQ(Server.Requests_Of("getInitialDataSet").size(), 3u);
  // Index lookup ignores case; the kill process is not in the list, so its name gives -1, just as
  // an unknown name does.
  EXPECT_EQ(Get_WF_Process_Index("REVIEW"), 1);
  EXPECT_EQ(Get_WF_Process_Index("approval"), 0);
  EXPECT_EQ(Get_WF_Process_Index("KVSP_Kill_Object_Instances"), -1);
  EXPECT_EQ(Get_WF_Process_Index("Missing"), -1);
}

TEST_F(Workflow_Session, The_Session_Opens_With_The_Login_And_The_Credential_Then_Binds_Every_Service) {
  Server.Processes = {{"A-1", "Approval", "1", {}}};
  Open_WF_Session();
  const auto Opens = Server.Requests_Of("open");
  ASSERT_EQ(Opens.size(), 1u);
  EXPECT_EQ(Opens[0].sService, "SessionWS");
  EXPECT_EQ(Opens[0].Params.at("in0"), "jdupont");
  // in0 carries the active user's login and in1 the configured credential.
  EXPECT_EQ(Opens[0].Params.at("in1"), "app-key");
  ASSERT_EQ(Server.Requests_Of("selectProcesses").size(), 1u);
  EXPECT_EQ(Server.Requests_Of("selectProcesses")[0].sService, "ProcessWS");
  // Services are bound under axis/services/ of the configured address.
  EXPECT_EQ(Workflow_State().TaskWS_Service->URL(), Server.URL() + "axis/services/TaskWS");
}

TEST_F(Workflow_Session, A_Second_Session_Closes_The_First_And_Does_Not_Add_Its_Processes_Again) {
  Server.Processes = {{"A-1", "Approval", "1", {}}, {"R-1", "Review", "1", {}}};
  Open_WF_Session();
  // The second open first closes the session left by the first, then rebuilds the list instead of
  // appending to it.
  Open_WF_Session();
  EXPECT_EQ(Process_List(), "Approval:1 Review:1");
  ASSERT_EQ(Server.Requests_Of("close").size(), 1u);
  // The close sends the first session's id.
  EXPECT_EQ(Server.Requests_Of("close")[0].Params.at("in0"), "S-42");
  Close_WF_Session();
  EXPECT_EQ(Server.Requests_Of("close").size(), 2u);
  // Closing clears the list, the session id and the service bindings.
  EXPECT_EQ(Get_OL_WF_Process()->Count(), 0);
  EXPECT_TRUE(Workflow_State().sWF_Session_ID.empty());
  EXPECT_FALSE(Workflow_State().SessionWS_Service);
  // Nothing left to close.
  Close_WF_Session();
  EXPECT_EQ(Server.Requests_Of("close").size(), 2u);
}

TEST_F(Workflow_Session, Unloading_Closes_An_Open_Session) {
  Open_WF_Session();
  // Unloading closes the open session through the server before the state is reset.
  LUMDEN_Unload();
  EXPECT_EQ(Server.Requests_Of("close").size(), 1u);
  EXPECT_TRUE(Workflow_State().sWF_Session_ID.empty());
  // The layer is loaded again after the unload.
  LUMDEN_Load();
}

TEST_F(Workflow_Session, Without_An_Address_Nothing_Reaches_The_Server) {
  Configure_Workflow("");
  Open_WF_Session();
  EXPECT_TRUE(Workflow_State().sWF_Session_ID.empty());
  // Arbitrary ids are enough: without an address, the start calls return without sending a
  // request.
  Start_WF_Processes_Of_Object(5, 12);
  Start_WF_Kill_Object_Instances(-3, 12);
  EXPECT_TRUE(Server.Requests().empty());
}
}  // namespace

namespace {
TEST_F(Workflow_Session, Loading_The_Layer_Fills_Logins_And_The_Data_Layers_Entries) {
  // Loading the layer fills login's entries and the data layer's entries with the workflow
  // functions.
  EXPECT_TRUE(Login_Calls().Open_WF_Session);
  EXPECT_TRUE(Login_Calls().Close_WF_Session);
  EXPECT_TRUE(Data_Upward_Calls().Start_WF_Processes_Of_Object);
  EXPECT_TRUE(Data_Upward_Calls().Start_WF_Kill_Object_Instances);
  // Through login's entry, as activation calls it.
  Login_Calls().Open_WF_Session();
  // The entry reaches the same open as a direct call.
  EXPECT_EQ(Workflow_State().sWF_Session_ID, "S-42");
  Login_Calls().Close_WF_Session();
  EXPECT_EQ(Server.Requests_Of("close").size(), 1u);
}
}  // namespace
