// A fake workflow server on 127.0.0.1 (a free port), plain or TLS with a
// throw-away certificate: POST and HEAD under /axis/services/{SessionWS,
// ProcessWS,TaskWS}, envelope checks (the operation in "urn:ws", "in0" the
// session it issued), scripted processes, data sets, faults and raw
// answers, inline or multiRef, and a log of every request.
#pragma once

#include <httplib.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "workflow/bindings/ws_types.h"

// One logged request; a HEAD or GET leaves sOperation, sBody and Params empty, so it never matches
// a named operation in Requests_Of.
struct TFake_Request {
  std::string sMethod;   // "POST" or "HEAD"
  std::string sService;  // "SessionWS"...
  std::string sOperation;
  std::string sBody;
  // The parameters' texts by name (in0, in1...); structures are in sBody.
  std::map<std::string, std::string> Params;
};

// A scripted process: selectProcesses lists it, and getInitialDataSet gives its Data_Set when in1
// equals sID; an empty value there is sent as a nil value.
struct TFake_Process {
  std::string sID, sName, sVersion;
  // The initial data set: element names and values.
  std::vector<std::pair<std::string, std::string>> Data_Set;
};

// A data-set element as it travels: its value's text, its xsi:type's local
// part ("string", "boolean", "double", "int"...) and whether it is nil.
struct TFake_Element {
  // sType goes out as xsd:<sType> in task data sets; when Items_In reads a sent field, it holds
  // the xsi:type's local part, or "" when the field has no type attribute.
  std::string sName, sValue, sType = "string";
  // When set, Task_Data_Set_XML sends a nil value and ignores sValue and sType.
  bool bNil = false;
};

// A task of the script: what getTask answers and what getDataSet gives.
struct TFake_Task {
  std::string sID, sLabel;
  // getDataSet sends these elements in this order.
  std::vector<TFake_Element> Data_Set;
};

// One server per test: the constructor starts listening on its own thread, the handlers append to
// Log under Mutex while the test reads copies, and the script members are read by the handlers
// without locking.
class TFake_Workflow_Server {
 public:
  // In TLS mode the key and certificate must exist before the SSL server is built from them; the
  // constructor returns only once the server runs, so URL() can be used at once.
  explicit TFake_Workflow_Server(bool ATLS = false) {
    if (ATLS) {
      Make_Certificate();
      Server = std::make_unique<httplib::SSLServer>(pCertificate, pKey);
    } else {
      Server = std::make_unique<httplib::Server>();
    }
    // Each service gets a POST route into Answer, carrying the service's name, and a GET route
    // that also answers HEAD.
    for (const char* sService : {"SessionWS", "ProcessWS", "TaskWS"}) {
      const std::string sPath = std::string("/axis/services/") + sService;
      const std::string sName = sService;
      Server->Post(sPath, [this, sName](const httplib::Request& Q, httplib::Response& R) { Answer(sName, Q, R); });
      // HEAD goes to the GET handlers.
      Server->Get(sPath, [this, sName](const httplib::Request& Q, httplib::Response& R) {
        // The test thread reads Log through Requests(), so it is appended only under Mutex.
        std::lock_guard Lock(Mutex);
        Log.push_back({Q.method, sName, "", "", {}});
        const auto it = Head_Status.find(sName);
        // 200 unless Head_Status names the service; the body is the service's name.
        R.status = it == Head_Status.end() ? 200 : it->second;
        R.set_content(sName, "text/plain");
      });
    }
    // Runs before routing for each request and returns Unhandled, so the route still answers; with
    // one request per connection, the count is that of the connections that carried a request.
    Server->set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      ++iConnections_Seen;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    // One request per connection: stopping never waits for an idle client.
    Server->set_keep_alive_max_count(1);
    // Asks the system for a free port on the loopback address; a result of 0 or less throws, so no
    // test runs against a server that is not there.
    iPort = Server->bind_to_any_port("127.0.0.1");
    if (iPort <= 0) throw std::runtime_error("the fake workflow server could not bind");
    // The loop below waits for is_running, so the first request of the test is not refused.
    Thread = std::thread([this] { Server->listen_after_bind(); });
    while (!Server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Releases the handlers held by Silent before stopping, so that stop() and join() do not wait up
  // to 10 seconds for them; then it frees the certificate and key and removes the PEM file.
  ~TFake_Workflow_Server() {
    {
      std::lock_guard Lock(Mutex);
      // Set under Mutex so that the predicate of a waiting handler sees it when it wakes.
      bReleased = true;
    }
    Released.notify_all();
    Server->stop();
    Thread.join();
    if (pCertificate) X509_free(pCertificate);
    if (pKey) EVP_PKEY_free(pKey);
    if (!sCA_File.empty()) std::remove(sCA_File.c_str());
  }
  TFake_Workflow_Server(const TFake_Workflow_Server&) = delete;
  TFake_Workflow_Server& operator=(const TFake_Workflow_Server&) = delete;

  // The workflow address, with its trailing "/".
  std::string URL() const {
    return std::string(pCertificate ? "https" : "http") + "://127.0.0.1:" + std::to_string(iPort) + "/";
  }
  int Port() const { return iPort; }
  // The server's certificate in a PEM file (TLS only).
  const std::string& CA_File() const { return sCA_File; }

  // A copy taken under the lock, so the test can go through it while handlers keep appending.
  std::vector<TFake_Request> Requests() const {
    std::lock_guard Lock(Mutex);
    return Log;
  }
  // Keeps the log's order.
  std::vector<TFake_Request> Requests_Of(const std::string& AOperation) const {
    std::vector<TFake_Request> Result;
    for (const TFake_Request& R : Requests())
      if (R.sOperation == AOperation) Result.push_back(R);
    return Result;
  }
  // Read without the lock, as the counter is atomic.
  int Connections_Seen() const { return iConnections_Seen; }

  // --- the script (set before the calls that use it)
  std::string sSession = "S-42";
  // Listed by selectProcesses in this order; inline entries are Process_XML with no id, multiRef
  // entries get ids p0, p1...
  std::vector<TFake_Process> Processes;
  // Answers with every structure as a multiRef.
  bool bMultiRef = false;
  // Operations answered by a fault with this detail faultCode.
  std::map<std::string, std::string> Faults;
  // Operations answered as they stand: status and body.
  std::map<std::string, std::pair<int, std::string>> Raw_Answers;
  // Operations that answer only when the server is stopped.
  std::map<std::string, bool> Silent;
  // The status a HEAD or GET on a service answers, by service name; a service absent from the map
  // answers 200.
  std::map<std::string, int> Head_Status;
  // The tasks selectTasks answers, in this order; getTask and getDataSet find them by identifier.
  std::vector<TFake_Task> Tasks;

  // The structures sent as a parameter of each request of the operation:
  // the items of its array (dataSetElements, criteria), each its fields.
  std::vector<std::vector<std::vector<TFake_Element>>> Sent_Items(const std::string& AOperation,
                                                                  const std::string& AParam) const {
    // One entry per logged request of the operation, in log order, each as Items_In reads it: two
    // calls whose parameter holds three items give two lists of three field lists.
    std::vector<std::vector<std::vector<TFake_Element>>> Result;
    for (const TFake_Request& R : Requests_Of(AOperation)) Result.push_back(Items_In(R.sBody, AParam));
    return Result;
  }

 private:
  // Replaces &, <, > and "; every other character, the apostrophe included, passes unchanged.
  static std::string Escape(const std::string& AText) {
    std::string s;
    for (char c : AText) {
      if (c == '&') s += "&amp;";
      else if (c == '<') s += "&lt;";
      else if (c == '>') s += "&gt;";
      else if (c == '"') s += "&quot;";
      else s += c;
    }
    return s;
  }
  // Declares every prefix the answers use: ns1 for urn:ws and ns2 for sWS_Types_Namespace.
  static std::string Envelope(const std::string& ABody) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:soapenc=\"http://schemas.xmlsoap.org/soap/encoding/\" "
                       "xmlns:ns1=\"urn:ws\" xmlns:ns2=\"") +
           sWS_Types_Namespace + "\"><soapenv:Body>" + ABody + "</soapenv:Body></soapenv:Envelope>";
  }
  // A string element with its text escaped.
  static std::string Str(const char* AName, const std::string& AValue) {
    return std::string("<") + AName + " xsi:type=\"xsd:string\">" + Escape(AValue) + "</" + AName + ">";
  }

  // Parses the envelope; "" when it is right, else what is wrong.
  std::string Read_Call(const std::string& ABody, TFake_Request& ARequest) const {
    // NONET keeps libxml from fetching anything over the network; NOERROR and NOWARNING keep its
    // reports off the output, so a bad envelope shows only as the returned text.
    xmlDoc* pDoc = xmlReadMemory(ABody.data(), static_cast<int>(ABody.size()), nullptr, "UTF-8",
                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!pDoc) return "malformed envelope";
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> Doc(pDoc, xmlFreeDoc);
    xmlNode* pEnv = xmlDocGetRootElement(pDoc);
    // The root's first element child is taken as the Body and its first as the call; only the
    // call's namespace is checked.
    xmlNode* pBody = pEnv ? First(pEnv) : nullptr;
    xmlNode* pCall = pBody ? First(pBody) : nullptr;
    if (!pCall) return "no call";
    if (!pCall->ns || std::string(reinterpret_cast<const char*>(pCall->ns->href)) != "urn:ws")
      return "call outside urn:ws";
    ARequest.sOperation = reinterpret_cast<const char*>(pCall->name);
    for (xmlNode* p = pCall->children; p; p = p->next) {
      if (p->type != XML_ELEMENT_NODE) continue;
      // A parameter with any namespace rejects the whole call.
      if (p->ns) return "qualified parameter";
      // xmlNodeGetContent joins all the text beneath the element, so a structure parameter is kept
      // only as its flattened text; a repeated name keeps its last value.
      xmlChar* pText = xmlNodeGetContent(p);
      ARequest.Params[reinterpret_cast<const char*>(p->name)] = pText ? reinterpret_cast<const char*>(pText) : "";
      xmlFree(pText);
    }
    return "";
  }
  // The first element child, skipping text and comments; nullptr when there is none.
  static xmlNode* First(xmlNode* AParent) {
    for (xmlNode* p = AParent->children; p; p = p->next)
      if (p->type == XML_ELEMENT_NODE) return p;
    return nullptr;
  }

  // A SOAP fault whose detail carries ACode as faultCode, the text tests match on (ENVELOPE,
  // SESSION or a code from Faults).
  std::string Fault(const std::string& AString, const std::string& ACode) const {
    return Envelope("<soapenv:Fault><faultcode>soapenv:Server.userException</faultcode><faultstring>" +
                    Escape(AString) + "</faultstring><detail><ns2:fault xsi:type=\"ns2:GorsimetWSException\">"
                    "<faultCode xsi:type=\"xsd:string\">" + Escape(ACode) +
                    "</faultCode></ns2:fault></detail></soapenv:Fault>");
  }

  // A non-empty AID adds an id attribute, for the multiRef form; AID goes in unescaped.
  std::string Process_XML(const char* AName, const TFake_Process& P, const std::string& AID) const {
    return std::string("<") + AName + (AID.empty() ? "" : " id=\"" + AID + "\"") +
           " xsi:type=\"ns1:Process\">" + Str("author", "fake") + Str("description", "Process " + P.sName) +
           Str("id", P.sID) + Str("name", P.sName) + Str("state", "deployed") + Str("version", P.sVersion) + "</" +
           AName + ">";
  }

  std::string Data_Set_XML(const TFake_Process& P) const {
    std::string sItems, sRefs;
    int i = 0;
    for (const auto& [sName, sValue] : P.Data_Set) {
      const std::string sItem = "<item xsi:type=\"ns2:DataSetElement\">" + Str("name", sName) +
                                (sValue.empty() ? std::string("<value xsi:nil=\"true\"/>") : Str("value", sValue)) +
                                "<isNull xsi:type=\"xsd:boolean\">false</isNull>"
                                "<null xsi:type=\"xsd:boolean\">false</null></item>";
      // The array keeps <item href="#eN"/> and the full item follows the response: its leading
      // "<item" (5 characters) becomes "<multiRef id=..." and its closing "</item>" (7 characters)
      // becomes "</multiRef>". The first element gets e0.
      if (bMultiRef) {
        const std::string sID = "e" + std::to_string(i++);
        sItems += "<item href=\"#" + sID + "\"/>";
        std::string sRef = sItem;
        sRef.replace(0, 5, "<multiRef id=\"" + sID + "\"");
        sRef.replace(sRef.size() - 7, 7, "</multiRef>");
        sRefs += sRef;
      } else {
        sItems += sItem;
      }
    }
    const std::string sArray = "<dataSetElements soapenc:arrayType=\"ns2:DataSetElement[" +
                               std::to_string(P.Data_Set.size()) + "]\" xsi:type=\"soapenc:Array\">" + sItems +
                               "</dataSetElements>";
    // The return points at the DataSet "ds", which follows the response as a multiRef, followed by
    // the elements' multiRefs, all inside the Body.
    if (bMultiRef)
      return "<ns1:getInitialDataSetResponse><getInitialDataSetReturn href=\"#ds\"/>"
             "</ns1:getInitialDataSetResponse><multiRef id=\"ds\" xsi:type=\"ns2:DataSet\">" +
             sArray + "</multiRef>" + sRefs;
    return "<ns1:getInitialDataSetResponse><getInitialDataSetReturn xsi:type=\"ns2:DataSet\">" + sArray +
           "</getInitialDataSetReturn></ns1:getInitialDataSetResponse>";
  }

  // Matches the attribute by its local name "type", whatever its namespace, and keeps what follows
  // the first colon: "xsd:int" gives "int", a value with no colon stays whole, and no type
  // attribute gives "".
  static std::string Local_Type(xmlNode* ANode) {
    for (xmlAttr* a = ANode->properties; a; a = a->next) {
      if (std::string(reinterpret_cast<const char*>(a->name)) != "type") continue;
      xmlChar* pText = xmlNodeListGetString(ANode->doc, a->children, 1);
      std::string s = pText ? reinterpret_cast<const char*>(pText) : "";
      xmlFree(pText);
      const size_t i = s.find(':');
      return i == std::string::npos ? s : s.substr(i + 1);
    }
    return "";
  }
  // Any attribute named nil counts, whatever its value, xsi:nil="false" included.
  static bool Is_Nil(xmlNode* ANode) {
    for (xmlAttr* a = ANode->properties; a; a = a->next)
      if (std::string(reinterpret_cast<const char*>(a->name)) == "nil") return true;
    return false;
  }
  // The items of the array inside the call's parameter AParam.
  static std::vector<std::vector<TFake_Element>> Items_In(const std::string& ABody, const std::string& AParam) {
    // Parses the body as Read_Call does but checks nothing; an unreadable body or one with no call
    // gives no items.
    std::vector<std::vector<TFake_Element>> Result;
    xmlDoc* pDoc = xmlReadMemory(ABody.data(), static_cast<int>(ABody.size()), nullptr, "UTF-8",
                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!pDoc) return Result;
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> Doc(pDoc, xmlFreeDoc);
    xmlNode* pEnv = xmlDocGetRootElement(pDoc);
    xmlNode* pBody = pEnv ? First(pEnv) : nullptr;
    xmlNode* pCall = pBody ? First(pBody) : nullptr;
    if (!pCall) return Result;
    // Every parameter named AParam is read, so a repeated parameter adds its items after the
    // first's; the array is the parameter's first element child.
    for (xmlNode* pParam = pCall->children; pParam; pParam = pParam->next) {
      if (pParam->type != XML_ELEMENT_NODE || AParam != reinterpret_cast<const char*>(pParam->name)) continue;
      xmlNode* pArray = First(pParam);
      for (xmlNode* pItem = pArray ? pArray->children : nullptr; pItem; pItem = pItem->next) {
        if (pItem->type != XML_ELEMENT_NODE) continue;
        std::vector<TFake_Element> Fields;
        // The item's fields are its element children in document order, each with its content as
        // text, its type and whether it is nil.
        for (xmlNode* pField = pItem->children; pField; pField = pField->next) {
          if (pField->type != XML_ELEMENT_NODE) continue;
          xmlChar* pText = xmlNodeGetContent(pField);
          Fields.push_back({reinterpret_cast<const char*>(pField->name),
                            pText ? reinterpret_cast<const char*>(pText) : "", Local_Type(pField), Is_Nil(pField)});
          xmlFree(pText);
        }
        Result.push_back(std::move(Fields));
      }
    }
    return Result;
  }

  // Every field but label and taskId is fixed, so the tasks differ only in those two.
  std::string Task_XML(const char* AName, const TFake_Task& T) const {
    return std::string("<") + AName + " xsi:type=\"ns1:Task\">" +
           "<actors soapenc:arrayType=\"ns2:Actor[0]\" xsi:type=\"soapenc:Array\"/>"
           "<completionDate xsi:nil=\"true\"/>"
           "<customAttributes soapenc:arrayType=\"ns2:CustomAttribute[0]\" xsi:type=\"soapenc:Array\"/>"
           "<delegable xsi:type=\"xsd:boolean\">false</delegable><delegated xsi:type=\"xsd:boolean\">false</delegated>"
           "<delegators soapenc:arrayType=\"ns2:Actor[0]\" xsi:type=\"soapenc:Array\"/>"
           "<dueDate xsi:type=\"xsd:dateTime\">2026-01-31T12:00:00.000Z</dueDate>" +
           Str("formTemplate", "") + Str("label", T.sLabel) + "<locked xsi:type=\"xsd:boolean\">false</locked>"
           "<registrationDate xsi:type=\"xsd:dateTime\">2026-01-01T08:30:00.000Z</registrationDate>" +
           Str("role", "user") + "<shared xsi:type=\"xsd:boolean\">false</shared>" + Str("state", "ACTIVE") +
           Str("taskId", T.sID) + "</" + AName + ">";
  }

  // Always inline, whatever bMultiRef says; the element count in arrayType is that of T.Data_Set.
  std::string Task_Data_Set_XML(const TFake_Task& T) const {
    std::string sItems;
    for (const TFake_Element& E : T.Data_Set)
      sItems += "<item xsi:type=\"ns2:DataSetElement\">" + Str("name", E.sName) +
                (E.bNil ? std::string("<value xsi:nil=\"true\"/>")
                        : "<value xsi:type=\"xsd:" + E.sType + "\">" + Escape(E.sValue) + "</value>") +
                "<isNull xsi:type=\"xsd:boolean\">false</isNull><null xsi:type=\"xsd:boolean\">false</null></item>";
    return "<ns1:getDataSetResponse><getDataSetReturn xsi:type=\"ns2:DataSet\"><dataSetElements "
           "soapenc:arrayType=\"ns2:DataSetElement[" + std::to_string(T.Data_Set.size()) +
           "]\" xsi:type=\"soapenc:Array\">" + sItems +
           "</dataSetElements></getDataSetReturn></ns1:getDataSetResponse>";
  }

  // The first task with that identifier; the pointer is into Tasks and lasts while Tasks is not
  // changed.
  const TFake_Task* Find_Task(const std::string& AID) const {
    for (const TFake_Task& T : Tasks)
      if (T.sID == AID) return &T;
    return nullptr;
  }

  // Builds the body of a normal answer from the script; the session and fault checks are done
  // before, in Answer.
  std::string Result_Of(const TFake_Request& Q) const {
    const std::string& s = Q.sOperation;
    if (s == "open") return "<ns1:openResponse>" + Str("openReturn", sSession) + "</ns1:openResponse>";
    // The instance identifier is "I-" before in1: in1 "P7" gives "I-P7".
    if (s == "start")
      return "<ns1:startResponse>" + Str("startReturn", "I-" + Q.Params.at("in1")) + "</ns1:startResponse>";
    // In the multiRef form the array holds only hrefs (#p0, #p1...) and the processes follow the
    // response element.
    if (s == "selectProcesses") {
      std::string sItems, sRefs;
      for (size_t i = 0; i < Processes.size(); ++i) {
        if (bMultiRef) {
          sItems += "<selectProcessesReturn href=\"#p" + std::to_string(i) + "\"/>";
          sRefs += Process_XML("multiRef", Processes[i], "p" + std::to_string(i));
        } else {
          sItems += Process_XML("selectProcessesReturn", Processes[i], "");
        }
      }
      return "<ns1:selectProcessesResponse><selectProcessesReturn soapenc:arrayType=\"ns1:Process[" +
             std::to_string(Processes.size()) + "]\" xsi:type=\"soapenc:Array\">" + sItems +
             "</selectProcessesReturn></ns1:selectProcessesResponse>" + sRefs;
    }
    if (s == "getInitialDataSet") {
      for (const TFake_Process& P : Processes)
        if (P.sID == Q.Params.at("in1")) return Data_Set_XML(P);
      // A process not in Processes gives a nil return.
      return "<ns1:getInitialDataSetResponse><getInitialDataSetReturn xsi:nil=\"true\"/>"
             "</ns1:getInitialDataSetResponse>";
    }
    // Always inline, whatever bMultiRef says.
    if (s == "selectTasks") {
      std::string sItems;
      for (const TFake_Task& T : Tasks) sItems += Task_XML("selectTasksReturn", T);
      return "<ns1:selectTasksResponse><selectTasksReturn soapenc:arrayType=\"ns1:Task[" +
             std::to_string(Tasks.size()) + "]\" xsi:type=\"soapenc:Array\">" + sItems +
             "</selectTasksReturn></ns1:selectTasksResponse>";
    }
    if (s == "getTask") {
      const TFake_Task* pTask = Find_Task(Q.Params.at("in1"));
      return pTask ? "<ns1:getTaskResponse>" + Task_XML("getTaskReturn", *pTask) + "</ns1:getTaskResponse>"
                   : "<ns1:getTaskResponse><getTaskReturn xsi:nil=\"true\"/></ns1:getTaskResponse>";
    }
    if (s == "getDataSet") {
      const TFake_Task* pTask = Find_Task(Q.Params.at("in1"));
      // An unknown task gives an empty data set of zero elements, not a nil return.
      return Task_Data_Set_XML(pTask ? *pTask : TFake_Task{});
    }
    // Any other operation gets an empty answer element: "close" gives <ns1:closeResponse/>.
    return "<ns1:" + s + "Response/>";
  }

  // Every POST is logged first, bad envelopes included; the checks then come in this order:
  // Silent, the envelope, the session, Raw_Answers, Faults, and last the scripted answer.
  void Answer(const std::string& AService, const httplib::Request& Q, httplib::Response& R) {
    TFake_Request Request{"POST", AService, "", Q.body, {}};
    const std::string sWrong = Read_Call(Q.body, Request);
    std::unique_lock Lock(Mutex);
    Log.push_back(Request);
    // wait_for releases Mutex while it waits, so other requests and the test's reads go on; after
    // the release or 10 seconds the call goes on with the checks below.
    if (Silent.count(Request.sOperation))
      Released.wait_for(Lock, std::chrono::seconds(10), [this] { return bReleased; });
    if (!sWrong.empty()) {
      R.status = 500;
      R.set_content(Fault(sWrong, "ENVELOPE"), "text/xml");
      return;
    }
    // Every operation but open must carry in0 equal to sSession; operator[] inserts in0 as an
    // empty text when the call has none.
    if (Request.sOperation != "open" && Request.Params["in0"] != sSession) {
      R.status = 500;
      R.set_content(Fault("unknown session", "SESSION"), "text/xml");
      return;
    }
    // Checked before Faults, so an operation in both gets its raw answer, sent as text/html.
    if (auto it = Raw_Answers.find(Request.sOperation); it != Raw_Answers.end()) {
      R.status = it->second.first;
      R.set_content(it->second.second, "text/html");
      return;
    }
    if (auto it = Faults.find(Request.sOperation); it != Faults.end()) {
      R.status = 500;
      R.set_content(Fault("refused by the fake server", it->second), "text/xml");
      return;
    }
    R.set_content(Envelope(Result_Of(Request)), "text/xml; charset=utf-8");
  }

  void Make_Certificate() {
    pKey = EVP_EC_gen("P-256");
    pCertificate = X509_new();
    // The value 2 means X.509 version 3, the version that can carry the extension below.
    X509_set_version(pCertificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(pCertificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(pCertificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(pCertificate), 3600);
    X509_set_pubkey(pCertificate, pKey);
    X509_NAME* pName = X509_get_subject_name(pCertificate);
    X509_NAME_add_entry_by_txt(pName, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                               -1, 0);
    X509_set_issuer_name(pCertificate, pName);
    X509V3_CTX Context;
    X509V3_set_ctx_nodb(&Context);
    X509V3_set_ctx(&Context, pCertificate, pCertificate, nullptr, nullptr, 0);
    if (X509_EXTENSION* pExt = X509V3_EXT_conf_nid(nullptr, &Context, NID_subject_alt_name, "IP:127.0.0.1")) {
      X509_add_ext(pCertificate, pExt, -1);
      X509_EXTENSION_free(pExt);
    }
    X509_sign(pCertificate, pKey, EVP_sha256());
    // mkstemp replaces the XXXXXX with a unique name and creates the file; the destructor removes
    // it.
    char sTemplate[] = "/tmp/lumden_wf_ca_XXXXXX";
    const int iFd = mkstemp(sTemplate);
    if (iFd < 0) throw std::runtime_error("no certificate file");
    FILE* pFile = fdopen(iFd, "w");
    PEM_write_X509(pFile, pCertificate);
    std::fclose(pFile);
    sCA_File = sTemplate;
  }

  // Holds either an httplib::Server or an httplib::SSLServer, so the routes and the destructor
  // work the same in both modes.
  std::unique_ptr<httplib::Server> Server;
  std::thread Thread;
  int iPort = 0;
  X509* pCertificate = nullptr;
  EVP_PKEY* pKey = nullptr;
  std::string sCA_File;
  // Mutable so that the const Requests() can lock it.
  mutable std::mutex Mutex;
  std::condition_variable Released;
  // Set only by the destructor; it lets the handlers held by Silent go on.
  bool bReleased = false;
  std::vector<TFake_Request> Log;
  // Atomic because the handlers write it and Connections_Seen reads it without Mutex.
  std::atomic<int> iConnections_Seen{0};
};
