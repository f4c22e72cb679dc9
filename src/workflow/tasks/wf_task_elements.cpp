/*
 * Translates between the workflow server's data-set elements and the knowledge base's values.
 * Element names are sorted into parameters by their first letter, or into references to real
 * attributes by their prefix. Parameter values are read by their declared XML Schema type, with
 * text falling back on the installation's number and boolean conversions. WF_Element_Of works the
 * other way, turning a value back into an element for submission. Wire numbers are written and
 * read in XML Schema's lexical form, so what goes out parses back the same.
 */
#include "workflow/tasks/wf_task_elements.h"

#include <charconv>
#include <cmath>
#include <set>

#include "lumden/link_values.h"
#include "lumden/workflow.h"
#include "platform/sys_utils.h"
#include "platform/text/format.h"
#include "platform/text/ustring.h"

namespace {
// Tested before sPrefix_Attribute in Classify_WF_Element: "ID_Attribute" is itself a prefix of
// this one and would otherwise claim hidden elements.
constexpr const char* sPrefix_Hidden = "ID_Attribute_Hidden";
constexpr const char* sPrefix_Attribute = "ID_Attribute";

bool Is_Wire_Number(const std::string& AType) {
  // XML Schema's numeric type names, built once on first call.
  static const std::set<std::string> Types = {"double", "float", "decimal", "int", "integer", "long", "short",
                                              "byte", "unsignedInt", "unsignedLong", "unsignedShort",
                                              "unsignedByte", "nonNegativeInteger", "positiveInteger",
                                              "negativeInteger", "nonPositiveInteger"};
  return Types.count(AType) > 0;
}
// An element with no declared type counts as text.
bool Is_Wire_Text(const std::string& AType) { return AType.empty() || AType == "string"; }

// A number as XML Schema writes it ("." mark, "INF", "NaN").
bool Read_Wire_Number(const std::string& AText, double& AValue) {
  const std::string s = Trim(AText);
  // The comma expression assigns the value, then returns true.
  if (s == "INF" || s == "+INF") return AValue = INFINITY, true;
  if (s == "-INF") return AValue = -INFINITY, true;
  if (s == "NaN") return AValue = NAN, true;
  if (s.empty()) return false;
  // from_chars refuses a leading '+', so it is stepped over. A lone "+" leaves an empty range,
  // which from_chars rejects.
  const char* pBegin = s.data() + (s[0] == '+' ? 1 : 0);
  const char* pEnd = s.data() + s.size();
  auto [p, ec] = std::from_chars(pBegin, pEnd, AValue, std::chars_format::general);
  // The whole text must be consumed: "1.5" reads, "1.5x" is refused.
  return ec == std::errc() && p == pEnd;
}

// A number of the installation's form, else one written with ".".
bool Read_Text_Number(const std::string& AText, double& AValue) {
  // TryStrToFloat reads with the installation's settings; only when it fails is "." tried.
  if (TryStrToFloat(AText, AValue)) return true;
  const std::string s = Trim(AText);
  // A text "NaN", or one holding "INF", is refused rather than read as a special value.
  if (s == "NaN" || s.find("INF") != std::string::npos) return false;
  return Read_Wire_Number(s, AValue);
}

// Written with to_chars' shortest form that reads back to the same double, e.g. 0.1 gives "0.1".
// The special values use the spellings Read_Wire_Number accepts.
std::string Number_Text(double AValue) {
  if (std::isnan(AValue)) return "NaN";
  if (std::isinf(AValue)) return AValue > 0 ? "INF" : "-INF";
  char sBuffer[64];
  auto [p, ec] = std::to_chars(sBuffer, sBuffer + sizeof sBuffer, AValue);
  return std::string(sBuffer, p);
}

[[noreturn]] void Wrong_Class(const std::string& AName, int32_t ATD) {
  throw EDev("Submit", Fmt("the value sent as \"%s\" is not of a class that attributes of type %d take", AName, ATD));
}
}  // namespace

// Examples: "ID_Attribute_42" gives wekAttribute with "42", and "ID_Attribute_Hidden_7" gives
// hidden with "7". "sComment" gives wekText with "Comment", and "xFoo" is ignored. The one
// character after a prefix is skipped whatever it is. A bare prefix gives an empty identifier,
// which the caller later refuses.
TWF_Element_Name Classify_WF_Element(const std::string& AName) {
  TWF_Element_Name Result;
  for (const char* sSuffix : {"qzFormData", "customAttributeValues", "customAttributeKeys"})
    if (Ends_With_Text(AName, sSuffix)) return Result;
  for (auto [sPrefix, iKind] : {std::pair{sPrefix_Hidden, wekAttribute_Hidden}, {sPrefix_Attribute, wekAttribute}}) {
    if (!Starts_With_Text(AName, sPrefix)) continue;
    const size_t iLen = std::char_traits<char>::length(sPrefix);
    Result.iKind = iKind;
    Result.sIdentifier = AName.size() > iLen ? AName.substr(iLen + 1) : std::string();
    return Result;
  }
  if (AName.empty()) return Result;
  switch (AName[0]) {
    case 'b': case 'B': Result.iKind = wekBoolean; break;
    // Any other name starting with 'i' is a number too: "IDfoo" becomes parameter "Dfoo".
    case 'f': case 'F': case 'i': case 'I': Result.iKind = wekNumber; break;
    case 's': case 'S': Result.iKind = wekText; break;
    default: return Result;
  }
  Result.sParameter = AName.substr(1);
  return Result;
}

// Non-parameter kinds give 0.
int32_t WF_Parameter_TD(TWF_Element_Kind AKind) {
  switch (AKind) {
    case wekBoolean: return iTD_Boolean;
    case wekNumber: return iTD_Single;
    case wekText: return iTD_String;
    default: return 0;
  }
}

bool WF_Element_Is_Null(const DataSetElement& AElement) {
  return AElement.bValue_Nil || AElement.isNull || AElement.null;
}

// Under "boolean", only "true", "1", "false" and "0" are taken. A wire number is true when
// non-zero, NaN refused. A text tries TryStrToBool, then a number. Anything else, or any other
// type, raises with the element's name.
bool Read_WF_Boolean(const DataSetElement& AElement) {
  const std::string& sType = AElement.sValue_Type;
  const std::string s = Trim(AElement.value);
  if (sType == "boolean") {
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
  } else if (Is_Wire_Number(sType)) {
    double d = 0;
    if (Read_Wire_Number(s, d) && !std::isnan(d)) return d != 0;
  } else if (Is_Wire_Text(sType)) {
    bool b = false;
    if (TryStrToBool(s, b)) return b;
    double d = 0;
    if (Read_Text_Number(s, d) && !std::isnan(d)) return d != 0;
  }
  throw EWF_Param_Is_Not_Boolean(AElement.name_);
}

double Read_WF_Number(const DataSetElement& AElement) {
  const std::string& sType = AElement.sValue_Type;
  double d = 0;
  // An unreadable value typed as a number does not fall back on text reading: the wire type
  // decides which reader applies.
  if (Is_Wire_Number(sType) && Read_Wire_Number(AElement.value, d)) return d;
  if (Is_Wire_Text(sType) && Read_Text_Number(AElement.value, d)) return d;
  throw EWF_Param_Is_Not_Float(AElement.name_);
}

std::string Read_WF_Text(const DataSetElement& AElement) {
  // The value is returned untrimmed.
  if (!Is_Wire_Text(AElement.sValue_Type)) throw EWF_Param_Is_Not_String(AElement.name_);
  return AElement.value;
}

// The element's type is set by the attribute type, not by the value's class. A mismatched class
// raises through Wrong_Class. Text types leave sValue_Type unset, which the reader side takes as
// text.
DataSetElement WF_Element_Of(const std::string& AName, int32_t ATD_Attribute, TD_Data& AData) {
  DataSetElement Element;
  Element.name_ = AName;
  switch (ATD_Attribute) {
    case iTD_Boolean: {
      auto* p = dynamic_cast<TD_Data_Boolean*>(&AData);
      if (!p) Wrong_Class(AName, ATD_Attribute);
      Element.sValue_Type = "boolean";
      Element.value = p->Get_Value() ? "true" : "false";
      break;
    }
    case iTD_String: case iTD_Text: case iTD_Email: case iTD_URL: {
      auto* p = dynamic_cast<TD_Data_String*>(&AData);
      if (!p) Wrong_Class(AName, ATD_Attribute);
      Element.value = p->Get_Value();
      break;
    }
    case iTD_Enumeration: case iTD_Forward: case iTD_Backward: case iTD_Both_Ways: {
      auto* p = dynamic_cast<TD_Data_Link*>(&AData);
      if (!p) Wrong_Class(AName, ATD_Attribute);
      Element.sValue_Type = "int";
      Element.value = std::to_string(p->Get_ID_Object_Lkd());
      break;
    }
    case iTD_Single: {
      auto* p = dynamic_cast<TD_Data_Decimal*>(&AData);
      if (!p) Wrong_Class(AName, ATD_Attribute);
      Element.sValue_Type = "double";
      // A number parameter is held as a decimal value's minimum, so the minimum is what is sent.
      Element.value = Number_Text(p->Get_Min());
      break;
    }
    case iTD_Date_Only: case iTD_Date_Time: {
      auto* p = dynamic_cast<TD_Data_Date*>(&AData);
      if (!p) Wrong_Class(AName, ATD_Attribute);
      Element.sValue_Type = "double";
      Element.value = Number_Text(p->Get_Value());
      break;
    }
    default:
      // The value is not read at all for these types.
      Element.bValue_Nil = true;
  }
  return Element;
}
