// A session that cannot be opened refuses the login with 289, whose message
// tells the cause and never the credential or an envelope; the probe of the
// connection test.
#include <gtest/gtest.h>

#include "foundation/login/login_calls.h"
#include "lumden/login.h"
#include "workflow_fixture.h"

namespace {
// Opens the session expecting EWF_Connection with 289 and returns its message; if the open
// succeeds, a failure is recorded and an empty string is returned.
std::string Message_Of_Open() {
  try {
    Open_WF_Session();
  } catch (const EWF_Connection& E) {
    EXPECT_EQ(E.iError_Code, 289);
    return E.Message();
  }
  ADD_FAILURE() << "no 289";
  return "";
}

TEST_F(Workflow_Session, Failures_At_Opening_Are_289_With_The_Cause_Only) {
  // A distinctive credential, so that the message can be searched for it.
  Configure_Workflow(Server.URL(), "s3cr3t-credential");
  struct TCase {
    const char* sName;
    std::function<void(TFake_Workflow_Server&)> Script;
    const char* sCause;
  };
  // The fault at the process list comes after the session has opened, so that session still has to
  // be closed; the HTML page shows that a non-SOAP answer is reported by its status alone.
  const TCase Cases[] = {
      {"a fault at open", [](TFake_Workflow_Server& S) { S.Faults["open"] = "WS-AUTH"; },
       "refused by the fake server (WS-AUTH)"},
      {"a fault at the process list", [](TFake_Workflow_Server& S) { S.Faults["selectProcesses"] = "WS-1"; },
       "refused by the fake server (WS-1)"},
      {"an HTML error page", [](TFake_Workflow_Server& S) { S.Raw_Answers["open"] = {500, "<html>oops</html>"}; },
       "HTTP status 500"},
  };
  for (const TCase& Case : Cases) {
    // The previous case's scripting is cleared, so only this case's fault applies.
    Server.Faults.clear();
    Server.Raw_Answers.clear();
    Case.Script(Server);
    const std::string sMessage = Message_Of_Open();
    EXPECT_NE(sMessage.find(Case.sCause), std::string::npos) << Case.sName << ": " << sMessage;
    EXPECT_EQ(sMessage.find("s3cr3t"), std::string::npos) << Case.sName;
    EXPECT_EQ(sMessage.find("Envelope"), std::string::npos) << Case.sName;
    EXPECT_TRUE(Workflow_State().sWF_Session_ID.empty()) << Case.sName;
    EXPECT_EQ(Get_OL_WF_Process()->Count(), 0) << Case.sName;
  }
  // The session that the failed process list left was closed.
  EXPECT_EQ(Server.Requests_Of("close").size(), 1u);
}

TEST_F(Workflow_Session, A_Failed_Session_Refuses_The_Login) {
  Login_State().Active_User.reset();
  // Stands in for the user lookup, so that Set_Active_User goes on to open the workflow session.
  Login_Calls().Open_Active_User = [](int32_t AID) {
    TLogin_User User;
    User.ID = AID;
    User.sLogin = "jdupont";
    return std::optional<TLogin_User>(User);
  };
  Server.Faults["open"] = "WS-AUTH";
  EXPECT_EQ(WF_Error_Code_Of([] { Set_Active_User(7); }), 289);
  // The refused login leaves no active user.
  EXPECT_FALSE(Login_State().Active_User);
}

TEST_F(Workflow_Session, A_TLS_Server_With_An_Unknown_Certificate_Is_Refused_Before_Any_Request) {
  TFake_Workflow_Server Tls(true);
  Configure_Workflow(Tls.URL());
  // The result is ignored; Message_Of_Open itself checks that 289 was raised.
  Message_Of_Open();
  EXPECT_TRUE(Tls.Requests().empty());
  EXPECT_EQ(Tls.Connections_Seen(), 0);
  // Once the fake's CA file is trusted, the same open succeeds.
  Workflow_State().HTTP_Options.sCA_File = Tls.CA_File();
  Open_WF_Session();
  EXPECT_EQ(Workflow_State().sWF_Session_ID, "S-42");
}

TEST_F(Workflow_Session, The_Probe_Asks_The_Three_Services_In_Order_And_Stops_At_The_First_Failure) {
  Check_WF_Services(Server.URL());
  std::vector<std::string> Services;
  for (const TFake_Request& R : Server.Requests()) Services.push_back(R.sMethod + " " + R.sService);
  EXPECT_EQ(Services, (std::vector<std::string>{"HEAD SessionWS", "HEAD TaskWS", "HEAD ProcessWS"}));
  Server.Head_Status["TaskWS"] = 404;
  EXPECT_THROW(Check_WF_Services(Server.URL()), EHTTP_Error);
  // Three requests came from the first probe; the second stops at TaskWS after SessionWS and
  // TaskWS, giving five, and ProcessWS is never asked.
  EXPECT_EQ(Server.Requests().size(), 5u);
}
}  // namespace
