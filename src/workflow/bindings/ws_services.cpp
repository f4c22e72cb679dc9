/*
 * Client bindings for the workflow server's process, task and session services. Each operation
 * wraps its arguments as SOAP values named in0, in1 and so on, in declaration order. It sends them
 * through TWS_Service::Invoke to the one client under sWS_Namespace and converts the reply with
 * the ws_types functions; void operations discard the reply. The factories check the WSDL flag and
 * the address before any binding is built.
 */
#include "workflow/bindings/ws_services.h"

namespace {
// Runs before make_unique in each factory, so with AUse_WSDL the ESOAP_Error is raised before any
// client exists; AService only names the binding in the message.
std::string Endpoint(bool AUse_WSDL, const std::string& AAddress, const char* AService) {
  if (AUse_WSDL)
    throw ESOAP_Error(std::string("the ") + AService + " binding reads no WSDL; give the service's endpoint");
  return AAddress.empty() ? std::string("No default service") : AAddress;
}
// Every plain string argument is sent as a SOAP string under its slot name, which has to match the
// server's in0, in1 and so on.
TSoap_Value S(const char* AName, const std::string& AText) { return Soap_String(AName, AText); }
// A nil or absent reply reads as the empty string, so start and open return "" instead of failing.
std::string Text_Of(const TSoap_Value& AValue) { return AValue.bNil || AValue.bAbsent ? "" : AValue.sText; }
}  // namespace

TWS_Service::TWS_Service(const std::string& AAddress, const THTTP_Options& AOptions) : Client(AAddress, AOptions) {}
TWS_Service::~TWS_Service() = default;

// The operation name is sent as given, in sWS_Namespace, with the parameters in the order the
// caller built them.
TSoap_Value TWS_Service::Invoke(const std::string& AOperation, std::vector<TSoap_Value> AParameters) const {
  return Client.Call(sWS_Namespace, AOperation, AParameters);
}

// --- ProcessWS

std::string ProcessWS::start(const std::string& in0, const std::string& in1, const DataSet& in2) {
  return Text_Of(Invoke("start", {S("in0", in0), S("in1", in1), To_Soap(in2, "in2")}));
}
void ProcessWS::unload(const std::string& in0, const std::string& in1) { Invoke("unload", {S("in0", in0), S("in1", in1)}); }
void ProcessWS::activate(const std::string& in0, const std::string& in1) {
  Invoke("activate", {S("in0", in0), S("in1", in1)});
}
std::vector<Process> ProcessWS::selectProcesses(const std::string& in0, const Filter& in1) {
  // in1 goes out as a Filter structure; a nil or absent reply gives an empty list, not an error.
  return Processes_From(Invoke("selectProcesses", {S("in0", in0), To_Soap(in1, "in1")}));
}
Process ProcessWS::getProcess(const std::string& in0, const std::string& in1) {
  return Process_From(Invoke("getProcess", {S("in0", in0), S("in1", in1)}));
}
void ProcessWS::deactivate(const std::string& in0, const std::string& in1) {
  Invoke("deactivate", {S("in0", in0), S("in1", in1)});
}
DataSet ProcessWS::getInitialDataSet(const std::string& in0, const std::string& in1) {
  // A nil reply yields a data set with no elements.
  return DataSet_From(Invoke("getInitialDataSet", {S("in0", in0), S("in1", in1)}));
}

// --- TaskWS

void TaskWS::lock(const std::string& in0, const std::string& in1) { Invoke("lock", {S("in0", in0), S("in1", in1)}); }
void TaskWS::save(const std::string& in0, const std::string& in1, const DataSet& in2) {
  Invoke("save", {S("in0", in0), S("in1", in1), To_Soap(in2, "in2")});
}
void TaskWS::unlock(const std::string& in0, const std::string& in1) { Invoke("unlock", {S("in0", in0), S("in1", in1)}); }
Task TaskWS::getTask(const std::string& in0, const std::string& in1) {
  return Task_From(Invoke("getTask", {S("in0", in0), S("in1", in1)}));
}
void TaskWS::setLabel(const std::string& in0, const std::string& in1, const std::string& in2) {
  Invoke("setLabel", {S("in0", in0), S("in1", in1), S("in2", in2)});
}
std::vector<Task> TaskWS::selectTasks(const std::string& in0, const Filter& in1) {
  return Tasks_From(Invoke("selectTasks", {S("in0", in0), To_Soap(in1, "in1")}));
}
void TaskWS::submit(const std::string& in0, const std::string& in1, const DataSet& in2) {
  Invoke("submit", {S("in0", in0), S("in1", in1), To_Soap(in2, "in2")});
}
DataSet TaskWS::getDataSet(const std::string& in0, const std::string& in1) {
  return DataSet_From(Invoke("getDataSet", {S("in0", in0), S("in1", in1)}));
}
void TaskWS::reassign(const std::string& in0, const std::string& in1, const std::string& in2,
                      const std::vector<std::string>& in3) {
  // in3 goes out as an array of XML Schema strings, one item per entry; an empty vector sends an
  // empty array.
  Invoke("reassign", {S("in0", in0), S("in1", in1), S("in2", in2), To_Soap(in3, "in3")});
}
void TaskWS::addActor(const std::string& in0, const std::string& in1, const std::string& in2) {
  Invoke("addActor", {S("in0", in0), S("in1", in1), S("in2", in2)});
}
void TaskWS::setCustomAttributes(const std::string& in0, const std::string& in1,
                                 const std::vector<CustomAttribute>& in2) {
  // in2 is sent as a CustomAttribute array, each entry an item with key and value.
  Invoke("setCustomAttributes", {S("in0", in0), S("in1", in1), To_Soap(in2, "in2")});
}

// --- SessionWS

void SessionWS::close(const std::string& in0) { Invoke("close", {S("in0", in0)}); }
std::string SessionWS::open(const std::string& in0, const std::string& in1) {
  return Text_Of(Invoke("open", {S("in0", in0), S("in1", in1)}));
}
// A nil or absent reply gives a default User: not a group, empty id, no groups.
User SessionWS::getUser(const std::string& in0) { return User_From(Invoke("getUser", {S("in0", in0)})); }

// --- factories

std::unique_ptr<ProcessWS> GetProcessWS(bool AUse_WSDL, const std::string& AAddress, const THTTP_Options& AOptions) {
  // The endpoint is checked first; on success the caller owns the new binding, whose client gets
  // AOptions.
  return std::make_unique<ProcessWS>(Endpoint(AUse_WSDL, AAddress, "ProcessWS"), AOptions);
}
std::unique_ptr<TaskWS> GetTaskWS(bool AUse_WSDL, const std::string& AAddress, const THTTP_Options& AOptions) {
  return std::make_unique<TaskWS>(Endpoint(AUse_WSDL, AAddress, "TaskWS"), AOptions);
}
std::unique_ptr<SessionWS> GetSessionWS(bool AUse_WSDL, const std::string& AAddress, const THTTP_Options& AOptions) {
  return std::make_unique<SessionWS>(Endpoint(AUse_WSDL, AAddress, "SessionWS"), AOptions);
}
