// How a task's data-set elements are read: the kind each name gives, the
// values of parameters as the server sends them, and the elements that go
// back with the submission.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/data_values.h"
#include "workflow/bindings/ws_types.h"

enum TWF_Element_Kind : uint8_t {
  wekIgnored,
  wekBoolean,  // "b": a boolean parameter (type 1)
  wekNumber,   // "f" or "i": a number parameter (type 50)
  wekText,     // "s": a text parameter (type 3)
  wekAttribute,
  wekAttribute_Hidden
};

struct TWF_Element_Name {
  TWF_Element_Kind iKind = wekIgnored;
  // A parameter's name without its letter.
  std::string sParameter;
  // An attribute element's text after the prefix and its one separator.
  std::string sIdentifier;
};

// By the name alone: the form's own elements ("...qzFormData",
// "...customAttributeValues", "...customAttributeKeys") are ignored, then
// "ID_Attribute_Hidden" and "ID_Attribute" (without case, any one separator),
// then the first letter (without case); any other name is ignored.
TWF_Element_Name Classify_WF_Element(const std::string& AName);
// The data type of a parameter kind (1, 50, 3).
int32_t WF_Parameter_TD(TWF_Element_Kind AKind);
// Whether the element carries no value (nil, or flagged null by the server).
bool WF_Element_Is_Null(const DataSetElement& AElement);

// A parameter's value. A value typed as a boolean or a number on the wire is
// taken as it is; a text reads "True"/"False" without case or a number
// (non-zero true) for a boolean, and a number with the settings' decimal
// separator, then with ".". EWF_Param_Is_Not_Boolean (300),
// EWF_Param_Is_Not_Float (301), EWF_Param_Is_Not_String (299: a value typed
// other than as a text), each naming the element.
bool Read_WF_Boolean(const DataSetElement& AElement);
double Read_WF_Number(const DataSetElement& AElement);
std::string Read_WF_Text(const DataSetElement& AElement);

// The element that sends a value of an attribute of that type: 1 a boolean;
// 3, 9, 110, 111 the text; 4, 121-123 the linked object's identifier; 50 the
// minimum; 80 and 81 the date as a number of days; other types nil. A value
// whose class the type does not take raises EDev naming the function.
DataSetElement WF_Element_Of(const std::string& AName, int32_t ATD_Attribute, TD_Data& AData);
