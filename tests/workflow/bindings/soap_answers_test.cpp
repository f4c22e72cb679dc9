// How answers are read: inline and multiRef give the same values, nil and
// empty arrays, faults with their code, and answers that are no SOAP message.
#include <gtest/gtest.h>

#include <string>

#include "support/fake_workflow_server.h"
#include "workflow/bindings/ws_services.h"

namespace {
// The bool parameter chooses whether the fake server writes its answers inline or through multiRef
// elements, and every test of the suite expects the same values in both forms.
class Soap_Answers : public ::testing::TestWithParam<bool> {
 protected:
  // Set in SetUp so that the answer form is fixed before the test body sends its first request.
  void SetUp() override { Server.bMultiRef = GetParam(); }
  // Each call makes a fresh binding to the fake server's ProcessWS path with the fixture's
  // options, so a test can call it again after changing Server.Processes.
  std::unique_ptr<ProcessWS> Processes() {
    return GetProcessWS(false, Server.URL() + "axis/services/ProcessWS", Options);
  }
  TFake_Workflow_Server Server;
  THTTP_Options Options;
};

TEST_P(Soap_Answers, Processes_And_Data_Sets_Read_Alike_Inline_And_Through_References) {
  // The first process has one element with a value and one with an empty value. The second has an
  // ampersand in its name and no elements, so escaping and empty arrays are read too.
  Server.Processes = {{"P-1", "Approval", "2", {{"ID_Object", "5"}, {"sLogin", ""}}},
                      {"P-2", "Review & sign", "10", {}}};
  // The expected author "fake" and the description "Process " plus the name come from the fake
  // server's answer, not from the data set here.
  const std::vector<Process> List = Processes()->selectProcesses("S-42", Filter());
  ASSERT_EQ(List.size(), 2u);
  EXPECT_EQ(List[0].id, "P-1");
  EXPECT_EQ(List[0].name_, "Approval");
  EXPECT_EQ(List[0].version, "2");
  EXPECT_EQ(List[0].author, "fake");
  EXPECT_EQ(List[1].name_, "Review & sign");
  EXPECT_EQ(List[1].description, "Process Review & sign");

  // The element given "" on the server is expected back with bValue_Nil true, while "5" comes back
  // as a value with the flag false.
  const DataSet Set = Processes()->getInitialDataSet("S-42", "P-1");
  ASSERT_EQ(Set.dataSetElements.size(), 2u);
  EXPECT_EQ(Set.dataSetElements[0].name_, "ID_Object");
  EXPECT_EQ(Set.dataSetElements[0].value, "5");
  EXPECT_FALSE(Set.dataSetElements[0].bValue_Nil);
  EXPECT_EQ(Set.dataSetElements[1].name_, "sLogin");
  EXPECT_TRUE(Set.dataSetElements[1].bValue_Nil);

  // P-2 has no elements, so an empty array must read as an empty vector, and a nil data set must
  // read the same way.
  EXPECT_TRUE(Processes()->getInitialDataSet("S-42", "P-2").dataSetElements.empty());
  // An unknown process: a nil data set.
  EXPECT_TRUE(Processes()->getInitialDataSet("S-42", "P-9").dataSetElements.empty());
  // With no processes on the server, the list comes back empty rather than raising.
  Server.Processes.clear();
  EXPECT_TRUE(Processes()->selectProcesses("S-42", Filter()).empty());
}

// The instances are named by the parameter: ".../MultiRef" for true and ".../Inline" for false.
INSTANTIATE_TEST_SUITE_P(Forms, Soap_Answers, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& AInfo) {
                           return AInfo.param ? "MultiRef" : "Inline";
                         });

// The fault code, fault string and detail code are kept apart in the exception. Message() joins
// the string and the detail, with the detail in parentheses.
TEST(Soap_Faults, A_Fault_Carries_Its_Code_And_Text) {
  TFake_Workflow_Server Server;
  Server.Faults["open"] = "WS-017";
  auto Session = GetSessionWS(false, Server.URL() + "axis/services/SessionWS", THTTP_Options());
  try {
    Session->open("jdupont", "app-key");
    // Reached only when open returned instead of raising.
    FAIL() << "no fault raised";
  } catch (const ESOAP_Fault& E) {
    EXPECT_EQ(E.sFault_Code, "soapenv:Server.userException");
    EXPECT_EQ(E.sFault_String, "refused by the fake server");
    EXPECT_EQ(E.sDetail_Fault_Code, "WS-017");
    EXPECT_EQ(E.Message(), "refused by the fake server (WS-017)");
  }
}

// Each case gets its own server and binding, so one case's raw answer cannot reach the next. Every
// case must raise ESOAP_Error, whatever its HTTP status.
TEST(Soap_Faults, Answers_That_Are_No_SOAP_Message_Raise) {
  struct TCase {
    const char* sName;
    int iStatus;
    std::string sBody;
  };
  // Cut off inside an element, so the document is not well formed.
  const std::string sTruncated =
      "<?xml version=\"1.0\"?><soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<soapenv:Body><ns1:openResponse xmlns:ns1=\"urn:ws\"><openReturn>S-";
  // The cases are an HTML page with status 500, a truncated document, a document that declares a
  // DTD with an entity, a plain-text 404, and two multiRef elements whose href values point at
  // each other.
  const TCase Cases[] = {
      {"an HTML error page", 500, "<html><body><h1>500 Internal Server Error</h1></body></html>"},
      {"a truncated body", 200, sTruncated},
      {"a document type", 200,
       "<?xml version=\"1.0\"?><!DOCTYPE e [<!ENTITY x \"y\">]><soapenv:Envelope "
       "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body/></soapenv:Envelope>"},
      {"another status", 404, "Not found"},
      {"a reference loop", 200,
       "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
       "<ns1:openResponse xmlns:ns1=\"urn:ws\"><openReturn href=\"#a\"/></ns1:openResponse>"
       "<multiRef id=\"a\" href=\"#b\"/><multiRef id=\"b\" href=\"#a\"/></soapenv:Body></soapenv:Envelope>"},
  };
  for (const TCase& Case : Cases) {
    TFake_Workflow_Server Server;
    Server.Raw_Answers["open"] = {Case.iStatus, Case.sBody};
    auto Session = GetSessionWS(false, Server.URL() + "axis/services/SessionWS", THTTP_Options());
    // Streaming the case name makes a failure say which body did not raise.
    EXPECT_THROW(Session->open("a", "b"), ESOAP_Error) << Case.sName;
  }
}

// The first answer is 256 KiB against a bound of 64 KiB. Both this and the silent close must fail
// as EHTTP_Error, the transport's error, not as a SOAP error.
TEST(Soap_Faults, An_Answer_Past_The_Bound_Or_The_Time_Out_Raises) {
  TFake_Workflow_Server Server;
  Server.Raw_Answers["open"] = {200, std::string(256 * 1024, 'x')};
  THTTP_Options Options;
  Options.iMax_Answer_Size = 64 * 1024;
  auto Session = GetSessionWS(false, Server.URL() + "axis/services/SessionWS", Options);
  EXPECT_THROW(Session->open("a", "b"), EHTTP_Error);
  Server.Silent["close"] = true;
  // The time-out is set before Slow is made, so Slow is built with both the size bound and the 300
  // ms limit.
  Options.iTimeout_ms = 300;
  auto Slow = GetSessionWS(false, Server.URL() + "axis/services/SessionWS", Options);
  EXPECT_THROW(Slow->close("S-42"), EHTTP_Error);
}
}  // namespace
