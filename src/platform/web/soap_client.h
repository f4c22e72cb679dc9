// The SOAP 1.1 client of the workflow bindings (rpc/encoded): envelopes built
// with libxml2's tree API, posted over HTTP, answers read inline or through
// multiRef/href, xsi:nil, arrays of 0..n items. Typed structures are the
// bindings' business: here a message is a tree of named values.
#pragma once

#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/web/http_transport.h"

inline constexpr const char* sXSD_Namespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* sSOAP_Encoding_Namespace = "http://schemas.xmlsoap.org/soap/encoding/";

// One accessor of a message. Going out: a simple value (sText), a structure
// (Items) or an array (bArray, Items named "item"), each with its xsi:type
// (sType_NS, sType; arrays name their items' type). Coming in: sType is the
// local part of the xsi:type, when given; a structure and an array are both
// Items.
struct TSoap_Value {
  std::string sName;
  std::string sType_NS = sXSD_Namespace;
  std::string sType = "string";
  std::string sText;
  bool bNil = false;
  bool bArray = false;
  std::string sItem_Type_NS;
  std::string sItem_Type;
  std::vector<TSoap_Value> Items;
  // An answer without a return value (an operation with no result).
  bool bAbsent = false;

  // The first item of that name, nullptr when none.
  const TSoap_Value* Field(const std::string& AName) const;
};

TSoap_Value Soap_String(const std::string& AName, const std::string& AText);
TSoap_Value Soap_Boolean(const std::string& AName, bool AValue);
TSoap_Value Soap_Struct(const std::string& AName, const std::string& AType_NS, const std::string& AType);
TSoap_Value Soap_Array(const std::string& AName, const std::string& AItem_Type_NS, const std::string& AItem_Type);

// A server's fault: faultcode, faultstring, and the "faultCode" of its detail
// when it carries one. The message is the fault string with that code.
class ESOAP_Fault : public Exception {
 public:
  ESOAP_Fault(std::string AFault_Code, std::string AFault_String, std::string ADetail_Fault_Code);
  ~ESOAP_Fault() override;
  std::string sFault_Code;
  std::string sFault_String;
  std::string sDetail_Fault_Code;
};

// An answer that is no SOAP message (an HTML error page, a truncated body,
// an HTTP status other than 200 without a fault).
class ESOAP_Error : public Exception {
 public:
  using Exception::Exception;
  ~ESOAP_Error() override;
};

// The request of an operation of the service namespace with its parameters.
std::string Build_Soap_Envelope(const std::string& ANamespace, const std::string& AOperation,
                                const std::vector<TSoap_Value>& AParameters);
// The return value of an answer (bAbsent when it has none); raises
// ESOAP_Fault for a fault, ESOAP_Error for anything that is no answer.
TSoap_Value Parse_Soap_Answer(const std::string& AText);

// One endpoint. Every call is one POST; raises ESOAP_Fault, ESOAP_Error or
// EHTTP_Error.
class TSoap_Client {
 public:
  TSoap_Client(std::string AURL, THTTP_Options AOptions) : sURL(std::move(AURL)), Options(std::move(AOptions)) {}
  TSoap_Value Call(const std::string& ANamespace, const std::string& AOperation,
                   const std::vector<TSoap_Value>& AParameters) const;
  const std::string& URL() const { return sURL; }

 private:
  std::string sURL;
  THTTP_Options Options;
};
