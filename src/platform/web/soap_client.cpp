/*
 * Builds rpc/encoded SOAP request envelopes with libxml2 and reads the answers back into
 * TSoap_Value trees. TSoap_Client::Call ties the steps together: Build_Soap_Envelope writes the
 * call, HTTP_Post sends it, and Parse_Soap_Answer either returns the first accessor of the
 * response element or raises ESOAP_Fault for a SOAP Fault. TEnvelope_Writer gives each namespace
 * one prefix declared on the Envelope root. TAnswer_Reader resolves href references to Body
 * children that carry an id, bounding hops, depth and value count. Malformed answers and HTTP
 * errors that carry no fault raise ESOAP_Error.
 */
#include "platform/web/soap_client.h"

#include <libxml/tree.h>

#include <cstring>
#include <map>
#include <memory>

#include "platform/xml/xml_dom.h"

ESOAP_Fault::~ESOAP_Fault() = default;
ESOAP_Error::~ESOAP_Error() = default;

namespace {
constexpr const char* sEnvelope_Namespace = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* sXSI_Namespace = "http://www.w3.org/2001/XMLSchema-instance";
// References followed from one accessor, and values read from one answer: a
// loop of references ends, and references that fan out cannot blow an
// answer of a few kilobytes up into millions of values.
constexpr int iMax_Reference_Hops = 16;
constexpr int iMax_Depth = 64;
constexpr long iMax_Values = 200000;

// libxml2 strings are unsigned char; these casts convert between them and plain char without
// copying.
const xmlChar* X(const char* AText) { return reinterpret_cast<const xmlChar*>(AText); }
const xmlChar* X(const std::string& AText) { return X(AText.c_str()); }
const char* C(const xmlChar* AText) { return reinterpret_cast<const char*>(AText); }

struct TDoc_Deleter {
  void operator()(xmlDoc* p) const { xmlFreeDoc(p); }
};

// The namespaces of one envelope, declared on its root as they are needed.
class TEnvelope_Writer {
 public:
  // The four fixed namespaces are declared up front; any other gets ns1, ns2 and so on as
  // Prefix_Of first meets it.
  TEnvelope_Writer() : Doc(xmlNewDoc(X("1.0"))) {
    Envelope = xmlNewNode(nullptr, X("Envelope"));
    xmlDocSetRootElement(Doc.get(), Envelope);
    SOAP_Env = Declare(sEnvelope_Namespace, "soapenv");
    xmlSetNs(Envelope, SOAP_Env);
    XSD = Declare(sXSD_Namespace, "xsd");
    XSI = Declare(sXSI_Namespace, "xsi");
    SOAP_Enc = Declare(sSOAP_Encoding_Namespace, "soapenc");
  }

  // Each call appends a new Body to the envelope; Build_Soap_Envelope uses a fresh writer for
  // every envelope.
  std::string Build(const std::string& ANamespace, const std::string& AOperation,
                    const std::vector<TSoap_Value>& AParameters) {
    xmlNode* Body = xmlNewChild(Envelope, SOAP_Env, X("Body"), nullptr);
    xmlNode* Call = xmlNewChild(Body, nullptr, X(AOperation), nullptr);
    xmlSetNs(Call, Prefix_Of(ANamespace));
    // encodingStyle, in the soapenv namespace, marks the operation element as SOAP-encoded.
    xmlNewNsProp(Call, SOAP_Env, X("encodingStyle"), X(sSOAP_Encoding_Namespace));
    for (const TSoap_Value& Parameter : AParameters) Write(Call, Parameter);
    xmlChar* pOut = nullptr;
    int iLen = 0;
    // xmlDocDumpMemoryEnc allocates pOut, which is copied into sText using iLen and then released
    // with xmlFree.
    xmlDocDumpMemoryEnc(Doc.get(), &pOut, &iLen, "UTF-8");
    std::string sText(pOut ? C(pOut) : "", pOut ? static_cast<size_t>(iLen) : 0);
    xmlFree(pOut);
    return sText;
  }

 private:
  // Records the namespace under its URI so that later Type_Name calls for the same URI reuse the
  // prefix.
  xmlNs* Declare(const std::string& AURI, const std::string& APrefix) {
    xmlNs* p = xmlNewNs(Envelope, X(AURI), X(APrefix));
    Prefixes[AURI] = p;
    return p;
  }
  xmlNs* Prefix_Of(const std::string& AURI) {
    auto it = Prefixes.find(AURI);
    if (it != Prefixes.end()) return it->second;
    // Example: the first unknown namespace becomes ns1 and the next ns2, each declared on the
    // Envelope root.
    return Declare(AURI, "ns" + std::to_string(++iPrefixes));
  }
  std::string Type_Name(const std::string& ANS, const std::string& AType) {
    return C(Prefix_Of(ANS)->prefix) + std::string(":") + AType;
  }

  void Write(xmlNode* AParent, const TSoap_Value& AValue) {
    // Only a value typed in the XSD namespace with no items carries text; structs and arrays carry
    // child accessors instead.
    const bool bSimple = !AValue.bArray && AValue.Items.empty() && AValue.sType_NS == sXSD_Namespace;
    // xmlNewTextChild escapes the text; without xmlSetNs the accessor would
    // take its parent's namespace, where rpc/encoded wants none.
    xmlNode* Node = xmlNewTextChild(AParent, nullptr, X(AValue.sName),
                                    bSimple && !AValue.bNil ? X(AValue.sText) : nullptr);
    xmlSetNs(Node, nullptr);
    if (AValue.bArray) {
      // Example: an array of 3 items of type string in the XSD namespace gets
      // xsi:type="soapenc:Array" and soapenc:arrayType="xsd:string[3]".
      xmlNewNsProp(Node, XSI, X("type"), X(Type_Name(sSOAP_Encoding_Namespace, "Array")));
      xmlNewNsProp(Node, SOAP_Enc, X("arrayType"),
                   X(Type_Name(AValue.sItem_Type_NS, AValue.sItem_Type) + "[" + std::to_string(AValue.Items.size()) +
                     "]"));
    } else {
      xmlNewNsProp(Node, XSI, X("type"), X(Type_Name(AValue.sType_NS, AValue.sType)));
    }
    // A nil value keeps its xsi:type but gets no text and no children.
    if (AValue.bNil) {
      xmlNewNsProp(Node, XSI, X("nil"), X("true"));
      return;
    }
    for (const TSoap_Value& Item : AValue.Items) Write(Node, Item);
  }

  std::unique_ptr<xmlDoc, TDoc_Deleter> Doc;
  xmlNode* Envelope = nullptr;
  xmlNs* SOAP_Env = nullptr;
  xmlNs* XSD = nullptr;
  xmlNs* XSI = nullptr;
  xmlNs* SOAP_Enc = nullptr;
  std::map<std::string, xmlNs*> Prefixes;
  int iPrefixes = 0;
};

// Matches an element by local name; a null ANamespace accepts any namespace or none.
bool Is(const xmlNode* ANode, const char* ALocal_Name, const char* ANamespace) {
  if (!ANode || ANode->type != XML_ELEMENT_NODE || std::strcmp(C(ANode->name), ALocal_Name) != 0) return false;
  if (!ANamespace) return true;
  return ANode->ns && ANode->ns->href && std::strcmp(C(ANode->ns->href), ANamespace) == 0;
}
xmlNode* First_Element(const xmlNode* AParent) {
  for (xmlNode* p = AParent ? AParent->children : nullptr; p; p = p->next)
    if (p->type == XML_ELEMENT_NODE) return p;
  return nullptr;
}
// A missing attribute gives an empty string, which callers treat as absent.
std::string Attribute(const xmlNode* ANode, const char* AName, const char* ANamespace) {
  xmlChar* p = ANamespace ? xmlGetNsProp(ANode, X(AName), X(ANamespace)) : xmlGetNoNsProp(ANode, X(AName));
  std::string s = p ? C(p) : "";
  xmlFree(p);
  return s;
}
std::string Content(const xmlNode* ANode) {
  xmlChar* p = xmlNodeGetContent(ANode);
  std::string s = p ? C(p) : "";
  xmlFree(p);
  return s;
}

// Reads accessors into values, following references to the Body's
// multiRef elements.
class TAnswer_Reader {
 public:
  // Indexes each direct child of Body that has an id, the targets of href="#id" references; with
  // duplicate ids, emplace keeps the first.
  explicit TAnswer_Reader(const xmlNode* ABody) {
    for (xmlNode* p = ABody->children; p; p = p->next)
      if (p->type == XML_ELEMENT_NODE) {
        const std::string sID = Attribute(p, "id", nullptr);
        if (!sID.empty()) By_ID.emplace(sID, p);
      }
  }

  // ADepth counts nesting from the first accessor, and iValues counts every value this reader has
  // read, including those of a fault's detail; passing either limit raises ESOAP_Error.
  TSoap_Value Read(const xmlNode* ANode, int ADepth) {
    if (ADepth > iMax_Depth) throw ESOAP_Error("SOAP answer nested too deeply");
    if (++iValues > iMax_Values) throw ESOAP_Error("SOAP answer holds too many values");
    TSoap_Value Value;
    Value.sName = C(ANode->name);
    const xmlNode* pNode = ANode;
    // Follows href chains. The name stays the accessor's own, while nil, type and content come
    // from the final target. A reference that lacks '#' or names an unknown id raises, and so does
    // any href still left after 16 hops.
    for (int iHops = 0;; ++iHops) {
      const std::string sRef = Attribute(pNode, "href", nullptr);
      if (sRef.empty()) break;
      auto it = sRef[0] == '#' ? By_ID.find(sRef.substr(1)) : By_ID.end();
      if (it == By_ID.end() || iHops >= iMax_Reference_Hops)
        throw ESOAP_Error("SOAP answer with an unresolvable reference \"" + sRef.substr(0, 64) + "\"");
      pNode = it->second;
    }
    const std::string sNil = Attribute(pNode, "nil", sXSI_Namespace);
    Value.bNil = sNil == "true" || sNil == "1";
    // The prefix of xsi:type is dropped, so "xsd:int" gives sType "int", and sType_NS stays empty.
    std::string sType = Attribute(pNode, "type", sXSI_Namespace);
    const size_t iColon = sType.find(':');
    Value.sType = iColon == std::string::npos ? sType : sType.substr(iColon + 1);
    Value.sType_NS.clear();
    if (Value.bNil) return Value;
    // Element children make a struct or array whose items are read recursively; text is kept only
    // when there are none, so text beside elements is ignored.
    bool bElements = false;
    for (xmlNode* p = pNode->children; p; p = p->next)
      if (p->type == XML_ELEMENT_NODE) {
        bElements = true;
        Value.Items.push_back(Read(p, ADepth + 1));
      }
    if (!bElements) Value.sText = Content(pNode);
    return Value;
  }

 private:
  std::map<std::string, const xmlNode*> By_ID;
  long iValues = 0;
};

// The "faultCode" anywhere in a fault's detail.
std::string Detail_Fault_Code(const TSoap_Value& AValue) {
  // Depth-first search: the first leaf named faultCode wins, and an empty text counts as not
  // found.
  if (AValue.sName == "faultCode" && AValue.Items.empty()) return AValue.sText;
  for (const TSoap_Value& Item : AValue.Items) {
    std::string s = Detail_Fault_Code(Item);
    if (!s.empty()) return s;
  }
  return "";
}

// Uses the faultstring, or the faultcode when that is empty, and appends a non-empty detail code
// in parentheses, e.g. "boom (42)".
std::string Fault_Message(const std::string& ACode, const std::string& AString, const std::string& ADetail) {
  std::string s = AString.empty() ? ACode : AString;
  if (!ADetail.empty()) s += " (" + ADetail + ")";
  return s;
}
}  // namespace

// Linear search, so when several items share a name the earliest is returned; nullptr when none
// matches.
const TSoap_Value* TSoap_Value::Field(const std::string& AName) const {
  for (const TSoap_Value& Item : Items)
    if (Item.sName == AName) return &Item;
  return nullptr;
}

TSoap_Value Soap_String(const std::string& AName, const std::string& AText) {
  TSoap_Value Value;
  Value.sName = AName;
  Value.sText = AText;
  return Value;
}
// Sets only the type name; the type namespace stays as Soap_String leaves it.
TSoap_Value Soap_Boolean(const std::string& AName, bool AValue) {
  TSoap_Value Value = Soap_String(AName, AValue ? "true" : "false");
  Value.sType = "boolean";
  return Value;
}
TSoap_Value Soap_Struct(const std::string& AName, const std::string& AType_NS, const std::string& AType) {
  TSoap_Value Value;
  Value.sName = AName;
  Value.sType_NS = AType_NS;
  Value.sType = AType;
  return Value;
}
// The array's own type is soapenc:Array; the item type given here is what Write puts into
// arrayType.
TSoap_Value Soap_Array(const std::string& AName, const std::string& AItem_Type_NS, const std::string& AItem_Type) {
  TSoap_Value Value;
  Value.sName = AName;
  Value.bArray = true;
  Value.sType_NS = sSOAP_Encoding_Namespace;
  Value.sType = "Array";
  Value.sItem_Type_NS = AItem_Type_NS;
  Value.sItem_Type = AItem_Type;
  return Value;
}

ESOAP_Fault::ESOAP_Fault(std::string AFault_Code, std::string AFault_String, std::string ADetail_Fault_Code)
    : Exception(Fault_Message(AFault_Code, AFault_String, ADetail_Fault_Code)),
      sFault_Code(std::move(AFault_Code)),
      sFault_String(std::move(AFault_String)),
      sDetail_Fault_Code(std::move(ADetail_Fault_Code)) {}

std::string Build_Soap_Envelope(const std::string& ANamespace, const std::string& AOperation,
                                const std::vector<TSoap_Value>& AParameters) {
  TEnvelope_Writer Writer;
  return Writer.Build(ANamespace, AOperation, AParameters);
}

// Checks in order for well-formed XML, a soapenv Envelope root, a soapenv Body and an element
// inside it; each failure raises ESOAP_Error.
TSoap_Value Parse_Soap_Answer(const std::string& AText) {
  IXML_Document Document = TXML_Document::Create();
  // No DTD in a SOAP message (the document refuses one), no network.
  if (!Document->Load_XML(AText)) throw ESOAP_Error("the answer is not a SOAP message");
  const xmlNode* Envelope = xmlDocGetRootElement(Document->Handle());
  if (!Is(Envelope, "Envelope", sEnvelope_Namespace)) throw ESOAP_Error("the answer is not a SOAP message");
  const xmlNode* Body = nullptr;
  for (xmlNode* p = Envelope->children; p && !Body; p = p->next)
    if (Is(p, "Body", sEnvelope_Namespace)) Body = p;
  if (!Body) throw ESOAP_Error("the SOAP answer has no body");
  const xmlNode* Answer = First_Element(Body);
  if (!Answer) throw ESOAP_Error("the SOAP answer is empty");
  // Built once from Body, so a fault's detail and the normal answer resolve references against the
  // same id index and share one value limit.
  TAnswer_Reader Reader(Body);
  if (Is(Answer, "Fault", sEnvelope_Namespace)) {
    std::string sCode, sString, sDetail;
    // faultcode and faultstring match in any namespace, and a later duplicate overwrites an
    // earlier one; only the first element child of detail is searched.
    for (xmlNode* p = Answer->children; p; p = p->next) {
      if (Is(p, "faultcode", nullptr)) sCode = Content(p);
      if (Is(p, "faultstring", nullptr)) sString = Content(p);
      if (Is(p, "detail", nullptr))
        for (xmlNode* q = p->children; q && sDetail.empty(); q = q->next)
          if (q->type == XML_ELEMENT_NODE) sDetail = Detail_Fault_Code(Reader.Read(q, 0));
    }
    throw ESOAP_Fault(sCode, sString, sDetail);
  }
  // The response element's first child is the return accessor; a response with no child gives a
  // value marked bAbsent.
  const xmlNode* Return = First_Element(Answer);
  if (!Return) {
    TSoap_Value None;
    None.bAbsent = true;
    return None;
  }
  return Reader.Read(Return, 0);
}

TSoap_Value TSoap_Client::Call(const std::string& ANamespace, const std::string& AOperation,
                               const std::vector<TSoap_Value>& AParameters) const {
  const std::string sEnvelope = Build_Soap_Envelope(ANamespace, AOperation, AParameters);
  // SOAPAction is sent as an empty quoted string, so the operation is named only inside the
  // envelope.
  const THTTP_Answer Answer =
      HTTP_Post(sURL, sEnvelope, {"Content-Type: text/xml; charset=utf-8", "SOAPAction: \"\""}, Options);
  if (Answer.iStatus == 200) return Parse_Soap_Answer(Answer.sBody);
  // A 500 whose body parses as a fault rethrows ESOAP_Fault; a body that parses as a normal
  // answer, or fails to parse, falls through to the status error.
  if (Answer.iStatus == 500) {
    // A fault comes with status 500; anything else there is the server's own error page.
    try {
      Parse_Soap_Answer(Answer.sBody);
    } catch (const ESOAP_Fault&) {
      throw;
    } catch (const Exception&) {
    }
  }
  throw ESOAP_Error("HTTP status " + std::to_string(Answer.iStatus) + " from the SOAP service");
}
