// What the bindings post: the envelopes of the operations the library calls,
// checked whole, and texts that XML would otherwise mangle.
#include <gtest/gtest.h>

#include <string>

#include "support/fake_workflow_server.h"
#include "workflow/bindings/ws_services.h"

namespace {
// The envelope's opening tag is left unclosed, so that sTypes can add the types namespace before
// Call closes the tag with ">".
const std::string sHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:soapenc=\"http://schemas.xmlsoap.org/soap/encoding/\" xmlns:ns1=\"urn:ws\"";
// Only selectProcesses and start expect this declaration, because they are the operations here
// with Filter or DataSet parameters. Plain string operations must post without it.
const std::string sTypes = std::string(" xmlns:ns2=\"") + sWS_Types_Namespace + "\"";
// Call closes the Envelope tag and then adds the Body, the ns1 operation element with the SOAP
// encoding style, the parameters and a final newline. For example, the close call ends
// "...</in0></ns1:close></soapenv:Body></soapenv:Envelope>\n".
std::string Call(const std::string& AOperation, const std::string& AParameters) {
  return "><soapenv:Body><ns1:" + AOperation +
         " soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">" + AParameters + "</ns1:" +
         AOperation + "></soapenv:Body></soapenv:Envelope>\n";
}
// For example, S("in0", "S-42") gives <in0 xsi:type="xsd:string">S-42</in0>. AText is put in as it
// stands, so only text without markup characters fits here.
std::string S(const char* AName, const std::string& AText) {
  return std::string("<") + AName + " xsi:type=\"xsd:string\">" + AText + "</" + AName + ">";
}

class Soap_Envelopes : public ::testing::Test {
 protected:
  // Returns the body of the server's last request, or "" when there is none, so that a missing
  // post fails the comparison instead of indexing an empty list.
  std::string Posted() {
    const auto Requests = Server.Requests();
    return Requests.empty() ? std::string() : Requests.back().sBody;
  }
  std::string Address(const char* AService) { return Server.URL() + "axis/services/" + AService; }
  TFake_Workflow_Server Server;
  THTTP_Options Options;
};

// Whole bodies are compared, so any change in namespaces, attribute order or whitespace fails.
// "S-42" is the session the fake server hands out.
TEST_F(Soap_Envelopes, Session_Operations) {
  auto Session = GetSessionWS(false, Address("SessionWS"), Options);
  EXPECT_EQ(Session->open("jdupont", "app-key"), "S-42");
  EXPECT_EQ(Posted(), sHead + Call("open", S("in0", "jdupont") + S("in1", "app-key")));
  Session->close("S-42");
  EXPECT_EQ(Posted(), sHead + Call("close", S("in0", "S-42")));
}

TEST_F(Soap_Envelopes, Process_Operations) {
  Server.Processes = {{"P-1", "Approval", "1", {{"ID_Object", ""}}}};
  auto Processes = GetProcessWS(false, Address("ProcessWS"), Options);
  // An empty Filter must post a zero-length criteria array typed FilterCriterion[0], and empty as
  // false.
  ASSERT_EQ(Processes->selectProcesses("S-42", Filter()).size(), 1u);
  EXPECT_EQ(Posted(), sHead + sTypes +
                          Call("selectProcesses",
                               S("in0", "S-42") +
                                   "<in1 xsi:type=\"ns2:Filter\"><criteria xsi:type=\"soapenc:Array\" "
                                   "soapenc:arrayType=\"ns2:FilterCriterion[0]\"/>"
                                   "<empty xsi:type=\"xsd:boolean\">false</empty></in1>"));
  DataSet Set = Processes->getInitialDataSet("S-42", "P-1");
  // There is no sTypes here, because both parameters are strings.
  EXPECT_EQ(Posted(), sHead + Call("getInitialDataSet", S("in0", "S-42") + S("in1", "P-1")));
  ASSERT_EQ(Set.dataSetElements.size(), 1u);
  // Clearing the nil flag makes the value be posted. The expected item carries both isNull and
  // null as false, in an array typed DataSetElement[1].
  Set.dataSetElements[0].value = "17";
  Set.dataSetElements[0].bValue_Nil = false;
  // "I-P-1" is the instance id that the fake server returns for a start of P-1.
  EXPECT_EQ(Processes->start("S-42", "P-1", Set), "I-P-1");
  EXPECT_EQ(Posted(), sHead + sTypes +
                          Call("start", S("in0", "S-42") + S("in1", "P-1") +
                                            "<in2 xsi:type=\"ns2:DataSet\"><dataSetElements "
                                            "xsi:type=\"soapenc:Array\" soapenc:arrayType=\"ns2:DataSetElement[1]\">"
                                            "<item xsi:type=\"ns2:DataSetElement\">" +
                                            S("name", "ID_Object") + S("value", "17") +
                                            "<isNull xsi:type=\"xsd:boolean\">false</isNull>"
                                            "<null xsi:type=\"xsd:boolean\">false</null></item>"
                                            "</dataSetElements></in2>"));
}

TEST_F(Soap_Envelopes, Markup_Characters_Arrive_Intact) {
  // Holds &, <, a double quote, the CDATA end "]]>", apostrophes and a non-ASCII letter. Each must
  // survive the post and the server's parsing unchanged.
  const std::string sTricky = "a & b < c \" d ]]> e 'é'";
  auto Session = GetSessionWS(false, Address("SessionWS"), Options);
  Session->open(sTricky, sTricky + "!");
  Server.Processes = {{"P-1", "Approval", "1", {{"ID_Object", ""}}}};
  auto Processes = GetProcessWS(false, Address("ProcessWS"), Options);
  DataSet Set = Processes->getInitialDataSet("S-42", "P-1");
  Set.dataSetElements[0].value = sTricky;
  Set.dataSetElements[0].bValue_Nil = false;
  Processes->start("S-42", "P-1", Set);
  // The check uses the parameters as the server parsed them, not the raw bodies, so any valid
  // escaping passes.
  const auto Opens = Server.Requests_Of("open");
  ASSERT_EQ(Opens.size(), 1u);
  EXPECT_EQ(Opens[0].Params.at("in0"), sTricky);
  EXPECT_EQ(Opens[0].Params.at("in1"), sTricky + "!");
  const auto Starts = Server.Requests_Of("start");
  ASSERT_EQ(Starts.size(), 1u);
  // The data set's text: the element's name, then its value, then the two flags.
  EXPECT_EQ(Starts[0].Params.at("in2"), "ID_Object" + sTricky + "falsefalse");
}

TEST_F(Soap_Envelopes, A_Binding_Reads_No_WSDL_And_An_Empty_Address_Reaches_No_Server) {
  // Asking the binding to read a WSDL raises ESOAP_Error.
  EXPECT_THROW(GetSessionWS(true, Address("SessionWS"), Options), ESOAP_Error);
  // With an empty address, URL() reports "No default service" and a call fails at the HTTP layer.
  auto Session = GetSessionWS(false, "", Options);
  EXPECT_EQ(Session->URL(), "No default service");
  EXPECT_THROW(Session->open("a", "b"), EHTTP_Error);
  // The server saw no request from either binding.
  EXPECT_TRUE(Server.Requests().empty());
}
}  // namespace
