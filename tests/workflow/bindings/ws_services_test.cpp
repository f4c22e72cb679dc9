// Every operation of the three services, in slot order, posts its own name
// with its parameters; the structures the tasks read come back whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/fake_workflow_server.h"
#include "support/slot_order.h"
#include "workflow/bindings/ws_services.h"

namespace {
// Slot gives each virtual operation's vtable slot, or -1 for a non-virtual member. For each
// service, Expect_In_Order is given the first operation's slot and the list of slots in the order
// expected here, so adding, removing or moving a virtual operation in a service changes what it is
// given.
TEST(WS_Services, Operations_Keep_Their_Slot_Order) {
  using P = ProcessWS;
  Expect_In_Order("ProcessWS", Slot(&P::start),
                  {Slot(&P::start), Slot(&P::unload), Slot(&P::activate), Slot(&P::selectProcesses),
                   Slot(&P::getProcess), Slot(&P::deactivate), Slot(&P::getInitialDataSet)});
  using T = TaskWS;
  Expect_In_Order("TaskWS", Slot(&T::lock),
                  {Slot(&T::lock), Slot(&T::save), Slot(&T::unlock), Slot(&T::getTask), Slot(&T::setLabel),
                   Slot(&T::selectTasks), Slot(&T::submit), Slot(&T::getDataSet), Slot(&T::reassign),
                   Slot(&T::addActor), Slot(&T::setCustomAttributes)});
  using S = SessionWS;
  Expect_In_Order("SessionWS", Slot(&S::close), {Slot(&S::close), Slot(&S::open), Slot(&S::getUser)});
  // The first operation of each follows the common destructor.
  EXPECT_EQ(Slot(&P::start), Slot(&S::close));
  EXPECT_EQ(Slot(&P::start), Slot(&T::lock));
}

// The operations whose envelopes soap_envelope_test.cpp checks whole (open, close,
// selectProcesses, getInitialDataSet and start) are left out of this list.
TEST(WS_Services, Each_Operation_Posts_Its_Name_And_Parameters_To_Its_Service) {
  TFake_Workflow_Server Server;
  THTTP_Options Options;
  auto Process = GetProcessWS(false, Server.URL() + "axis/services/ProcessWS", Options);
  auto Task = GetTaskWS(false, Server.URL() + "axis/services/TaskWS", Options);
  auto Session = GetSessionWS(false, Server.URL() + "axis/services/SessionWS", Options);
  // Every call passes this session as in0, and each case checks that it arrives unchanged.
  const std::string s = "S-42";
  struct TCase {
    const char* sService;
    const char* sOperation;
    std::vector<std::string> Parameters;
    std::function<void()> Call;
  };
  // Each case gives the service path the request must reach, the operation name, and the parameter
  // names in the order they are expected.
  const std::vector<TCase> Cases = {
      {"ProcessWS", "unload", {"in0", "in1"}, [&] { Process->unload(s, "P"); }},
      {"ProcessWS", "activate", {"in0", "in1"}, [&] { Process->activate(s, "P"); }},
      {"ProcessWS", "getProcess", {"in0", "in1"}, [&] { Process->getProcess(s, "P"); }},
      {"ProcessWS", "deactivate", {"in0", "in1"}, [&] { Process->deactivate(s, "P"); }},
      {"TaskWS", "lock", {"in0", "in1"}, [&] { Task->lock(s, "T"); }},
      {"TaskWS", "save", {"in0", "in1", "in2"}, [&] { Task->save(s, "T", DataSet()); }},
      {"TaskWS", "unlock", {"in0", "in1"}, [&] { Task->unlock(s, "T"); }},
      {"TaskWS", "getTask", {"in0", "in1"}, [&] { Task->getTask(s, "T"); }},
      {"TaskWS", "setLabel", {"in0", "in1", "in2"}, [&] { Task->setLabel(s, "T", "L"); }},
      {"TaskWS", "selectTasks", {"in0", "in1"}, [&] { Task->selectTasks(s, Filter()); }},
      {"TaskWS", "submit", {"in0", "in1", "in2"}, [&] { Task->submit(s, "T", DataSet()); }},
      {"TaskWS", "getDataSet", {"in0", "in1"}, [&] { Task->getDataSet(s, "T"); }},
      {"TaskWS", "reassign", {"in0", "in1", "in2", "in3"}, [&] { Task->reassign(s, "T", "A", {"x", "y"}); }},
      {"TaskWS", "addActor", {"in0", "in1", "in2"}, [&] { Task->addActor(s, "T", "A"); }},
      {"TaskWS", "setCustomAttributes", {"in0", "in1", "in2"},
       [&] { Task->setCustomAttributes(s, "T", {{"k", "v"}}); }},
      {"SessionWS", "getUser", {"in0"}, [&] { Session->getUser(s); }},
  };
  for (const TCase& Case : Cases) {
    // Only the server's last request is checked, so each call's own request must be the last one
    // made.
    Case.Call();
    const TFake_Request Last = Server.Requests().back();
    EXPECT_EQ(Last.sService, Case.sService) << Case.sOperation;
    EXPECT_EQ(Last.sOperation, Case.sOperation);
    std::vector<std::string> Names;
    // The names are collected in the order Params yields them, and compared with the case's list
    // in that order.
    for (const auto& [sName, sText] : Last.Params) Names.push_back(sName);
    EXPECT_EQ(Names, Case.Parameters) << Case.sOperation;
    EXPECT_EQ(Last.Params.at("in0"), s) << Case.sOperation;
  }
  // The list {"x", "y"} and the attribute {{"k", "v"}} are expected as their texts run together,
  // "xy" and "kv".
  EXPECT_EQ(Server.Requests_Of("reassign")[0].Params.at("in3"), "xy");
  EXPECT_EQ(Server.Requests_Of("setCustomAttributes")[0].Params.at("in2"), "kv");
}

TEST(WS_Services, A_Task_And_A_User_Are_Read_Whole) {
  TFake_Workflow_Server Server;
  // The task comes through a multiRef. Its completionDate is nil, its delegators list is empty,
  // and locked is written as "1" rather than "true".
  const std::string sTask =
      "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soapenv:Body>"
      "<ns1:getTaskResponse xmlns:ns1=\"urn:ws\"><getTaskReturn href=\"#t\"/></ns1:getTaskResponse>"
      "<multiRef id=\"t\"><actors><item><group>true</group><id>sales</id></item></actors>"
      "<completionDate xsi:nil=\"true\"/><customAttributes><item><key>k</key><value>v</value></item>"
      "</customAttributes><delegable>true</delegable><delegated>false</delegated><delegators/>"
      "<dueDate>2026-12-24T12:00:00.000Z</dueDate><formTemplate>form.xml</formTemplate><label>Check</label>"
      "<locked>1</locked><registrationDate>2026-12-01T08:00:00Z</registrationDate><role>checker</role>"
      "<shared>false</shared><state>open</state><taskId>T-9</taskId></multiRef></soapenv:Body></soapenv:Envelope>";
  // The user comes inline, with one group in its groups array.
  const std::string sUser =
      "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
      "<ns1:getUserResponse xmlns:ns1=\"urn:ws\"><getUserReturn><group>false</group><id>jdupont</id>"
      "<EMailAddress>j@example.org</EMailAddress><firstName>Jean</firstName><groups><item><group>true</group>"
      "<id>g1</id><label>Sales</label></item></groups><lastName>Dupont</lastName></getUserReturn>"
      "</ns1:getUserResponse></soapenv:Body></soapenv:Envelope>";
  Server.Raw_Answers["getTask"] = {200, sTask};
  Server.Raw_Answers["getUser"] = {200, sUser};
  THTTP_Options Options;
  // The nil completionDate must read as "", the "1" of locked as true, and the empty delegators as
  // an empty vector.
  const Task T = GetTaskWS(false, Server.URL() + "axis/services/TaskWS", Options)->getTask("S-42", "T-9");
  ASSERT_EQ(T.actors.size(), 1u);
  EXPECT_TRUE(T.actors[0].group);
  EXPECT_EQ(T.actors[0].id, "sales");
  EXPECT_EQ(T.completionDate, "");
  ASSERT_EQ(T.customAttributes.size(), 1u);
  EXPECT_EQ(T.customAttributes[0].value, "v");
  EXPECT_TRUE(T.delegable);
  EXPECT_TRUE(T.delegators.empty());
  EXPECT_EQ(T.dueDate, "2026-12-24T12:00:00.000Z");
  EXPECT_EQ(T.label_, "Check");
  EXPECT_TRUE(T.locked);
  EXPECT_EQ(T.taskId, "T-9");
  // Read through a SessionWS binding on the same fake server, which answers getUser with the raw
  // user body.
  const User U = GetSessionWS(false, Server.URL() + "axis/services/SessionWS", Options)->getUser("S-42");
  EXPECT_EQ(U.id, "jdupont");
  EXPECT_EQ(U.EMailAddress, "j@example.org");
  ASSERT_EQ(U.groups.size(), 1u);
  EXPECT_EQ(U.groups[0].label_, "Sales");
  EXPECT_EQ(U.lastName, "Dupont");
}
}  // namespace
