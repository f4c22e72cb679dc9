// On both backends: the processes of an object's type started when an object
// is created, the kill process when one is deleted, inside the lifecycle's
// transactions.
#include <gtest/gtest.h>

#include "data/lifecycle_fixture.h"
#include "lumden/preferences.h"
#include "structure/cache/structure_cache.h"
#include "workflow_fixture.h"

namespace {
class Object_Processes : public Lifecycle_On_Database {
 protected:
  // Everything up to the workflow layer is loaded except analysis and exchange, with XML tags
  // enabled.
  void Load_Layers() override {
    Load_Layers_Up_To<tlWorkflow>({.Without = {tlAnalysis, tlExchange}, .bXML_Tags = true});
  }
  void SetUp() override {
    Lifecycle_On_Database::SetUp();
    // A skipped backend leaves the fixture unprepared, so nothing below may run.
    if (IsSkipped()) return;
    // The lifecycle fixture records its own stand-ins; here the workflow client answers.
    Data_Upward_Calls().Start_WF_Processes_Of_Object = Start_WF_Processes_Of_Object;
    Data_Upward_Calls().Start_WF_Kill_Object_Instances = Start_WF_Kill_Object_Instances;
    // The workflow client is pointed at this fixture's fake server.
    Configure_Workflow(Server.URL());
    Quick_Time_Outs();
    // Each pause is recorded instead of slept, so tests can check how many pauses happened and how
    // long each was.
    Workflow_State().Sleep = [this](int32_t AMilliseconds) { Sleeps.push_back(AMilliseconds); };
    TLogin_User User;
    User.ID = 1;
    // The active user's login is the text the kill process's sLogin is expected to carry below.
    User.sLogin = "admin";
    Login_State().Active_User = User;
    // Type A gets two processes, Approval then Review, separated by <v>; this order is the start
    // order checked below.
    Execute("UPDATE S_Object_Type SET sProcesses = 'Approval<v>Review' WHERE ID_S_Object_Type = " + Str(iType_A));
    // The structure is reloaded so that it sees the new process list.
    Load_Structure();
    // Each fake process declares its data set variables with empty values; the client fills in
    // ID_Object and, for the kill process, sLogin.
    Server.Processes = {
        {"A-1", "Approval", "1", {{"ID_Object", ""}}},
        {"R-1", "Review", "1", {{"Comment", "x"}, {"ID_Object", ""}}},
        {"K-1", "KVSP_Kill_Object_Instances", "1", {{"ID_Object", ""}, {"sLogin", ""}}},
    };
  }
  void TearDown() override {
    // The user is cleared before the base teardown so that no login survives into the next test.
    Login_State().Active_User.reset();
    Lifecycle_On_Database::TearDown();
  }
  // The processes started and their data set's texts ("process:values").
  std::vector<std::string> Starts() const {
    std::vector<std::string> Result;
    // in1 carries the process id and in2 the data set as text.
    for (const TFake_Request& R : Server.Requests_Of("start")) Result.push_back(R.Params.at("in1") + ":" + R.Params.at("in2"));
    return Result;
  }
  // Builds the text a data set is expected to arrive as: each element's name and value followed by
  // falsefalse, so ID_Object with 7 gives ID_Object7falsefalse.
  static std::string Set_Of(const std::vector<std::pair<std::string, std::string>>& AElements) {
    std::string s;
    for (const auto& [sName, sValue] : AElements) s += sName + sValue + "falsefalse";
    return s;
  }

  TFake_Workflow_Server Server;
  std::vector<int32_t> Sleeps;
};

TEST_P(Object_Processes, A_New_Object_Starts_Its_Types_Processes_In_Order_Then_Pauses) {
  // Opening the session loads the process list that the creation looks up.
  Open_WF_Session();
  std::unique_ptr<TS_Object> pObject(
      Create_Object_In_DB("one", 0, iType_A, 0, false, -1, otNone, true, iTD_Object));
  const std::string sID = Str(pObject->ID);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"A-1:" + Set_Of({{"ID_Object", sID}}),
                                                "R-1:" + Set_Of({{"Comment", "x"}, {"ID_Object", sID}})}));
  // One pause follows the whole batch of starts, not one per process, and it lasts
  // Get_WF_Sleep_Duration.
  EXPECT_EQ(Sleeps, std::vector<int32_t>{Get_WF_Sleep_Duration()});
  // A folder starts nothing, nor does an object of a type without processes.
  delete Create_Object_In_DB("folder", 0, iType_A, 0, true, -1, otNone, false, iTD_Object);
  // Type B has no processes configured.
  delete Create_Object_In_DB("other", 0, iType_B, 0, false, -1, otNone, false, iTD_Object);
  EXPECT_EQ(Starts().size(), 2u);
  EXPECT_EQ(Sleeps.size(), 1u);
  // A type not given is the object's own.
  Start_WF_Processes_Of_Object(0, pObject->ID);
  // Nothing checks for instances already running: both processes start a second time.
  EXPECT_EQ(Starts().size(), 4u);
}

TEST_P(Object_Processes, A_Process_That_Is_Missing_Or_Lacks_Its_Variable_Undoes_The_Creation) {
  struct TCase {
    const char* sName;
    std::vector<TFake_Process> Processes;
    int iCode;
  };
  const TCase Cases[] = {
      {"a process unknown to the server", {{"A-1", "Approval", "1", {{"ID_Object", ""}}}}, 290},
      {"a data set without ID_Object", {{"A-1", "Approval", "1", {{"ID_Object", ""}}}, {"R-1", "Review", "1", {}}},
       307},
  };
  for (const TCase& Case : Cases) {
    Server.Processes = Case.Processes;
    // Each case reopens the session so that the process list reflects that case's server.
    Open_WF_Session();
    const int iRows = Count("Entite");
    try {
      delete Create_Object_In_DB("doomed", 0, iType_A, 0, false, -1, otNone, false, iTD_Object);
      ADD_FAILURE() << Case.sName << ": created";
    } catch (const ECoded_Error& E) {
      // Either cause reaches the caller as 514 from the creation, with the underlying message
      // embedded in it.
      EXPECT_EQ(E.iError_Code, 514) << Case.sName;
      const std::string sCause = Case.iCode == 290
                                     ? "Le Type d'Entités \"Type A\" fait référence à un processus de workflow "
                                       "(\"Review\") inexistant."
                                     : "La variable \"ID_Object\" n'a pu être trouvée.";
      EXPECT_NE(E.Message().find(sCause), std::string::npos) << Case.sName << ": " << E.Message();
    }
    // The row count and the name check show that the insertion was rolled back, not merely that
    // the call failed.
    EXPECT_EQ(Count("Entite"), iRows) << Case.sName;
    EXPECT_EQ(Count("Entite", "Nom = 'doomed'"), 0) << Case.sName;
  }
  // Called directly against the last case's server, the missing variable keeps its own code, 307.
  EXPECT_EQ(WF_Error_Code_Of([&] { Start_WF_Processes_Of_Object(iType_A, 5); }), 307);
}

TEST_P(Object_Processes, A_Deleted_Object_Ends_Its_Instances_With_The_Administrators_Login) {
  Open_WF_Session();
  // Added as a raw row of type B, which has no processes of its own, so only the kill process
  // starts.
  const int32_t iObject = Add_Row("gone", "NULL", iType_B, 0);
  Delete_Object(iObject, iTD_Object, true, true);
  EXPECT_EQ(Count("Entite", "ID_Entite = " + Str(iObject)), 0);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"K-1:" + Set_Of({{"ID_Object", Str(iObject)}, {"sLogin", "admin"}})}));
  // No pause follows the kill process.
  EXPECT_TRUE(Sleeps.empty());
  // Only objects end instances.
  Start_WF_Kill_Object_Instances(-1, iType_B);
  // The negative id started nothing, so the count stays at the one kill start.
  EXPECT_EQ(Starts().size(), 1u);

  // Without the kill process on the server, nothing reaches it.
  Server.Processes.pop_back();
  Open_WF_Session();
  const int32_t iOther = Add_Row("gone too", "NULL", iType_B, 0);
  Delete_Object(iOther, iTD_Object, true, true);
  EXPECT_EQ(Starts().size(), 1u);
}

// With an empty address, both the creation and the deletion skip the server rather than fail.
TEST_P(Object_Processes, Without_A_Workflow_Address_Nothing_Reaches_The_Server) {
  Configure_Workflow("");
  Open_WF_Session();
  std::unique_ptr<TS_Object> pObject(
      Create_Object_In_DB("one", 0, iType_A, 0, false, -1, otNone, true, iTD_Object));
  Delete_Object(pObject->ID, iTD_Object, true, true);
  EXPECT_TRUE(Server.Requests().empty());
  EXPECT_TRUE(Sleeps.empty());
}

// Every test above runs once on each database backend.
LUMDEN_ON_BOTH_BACKENDS(Object_Processes);
}  // namespace
