/*
 * Answers questions about the attribute of a value: each lookup-based function finds the attribute
 * and reads one of its fields, and falls back to 0, empty text or false when no attribute is
 * found.
 */
#include "data/value_attributes.h"

#include "structure/attributes.h"
#include "structure/structure_state.h"

TS_Attribute* Find_Value_Attribute(int32_t AID_Attribute) {
  (void)AID_Attribute;
  return nullptr;
}

int32_t Value_Attribute_TD(int32_t AID_Attribute) {
  TS_Attribute* pAttribute = Find_Value_Attribute(AID_Attribute);
  return pAttribute ? pAttribute->Get_TD() : 0;
}

std::string Value_Attribute_Name(int32_t AID_Attribute) {
  TS_Attribute* pAttribute = Find_Value_Attribute(AID_Attribute);
  return pAttribute ? pAttribute->Get_Name() : std::string();
}

bool Value_Attribute_List(int32_t AID_Attribute) {
  TS_Attribute* pAttribute = Find_Value_Attribute(AID_Attribute);
  // Short-circuits, so a missing attribute counts as not a list without being dereferenced.
  return pAttribute && pAttribute->Get_List();
}

int32_t Value_Attribute_Main_Unit(int32_t AID_Attribute) {
  TS_Attribute* pAttribute = Find_Value_Attribute(AID_Attribute);
  return pAttribute ? pAttribute->Get_ID_Unit() : 0;
}

std::string Value_Unit_Name(int32_t AID_Unit) {
  (void)AID_Unit;
  return {};
}

int32_t Value_Attribute_Link_Type(int32_t AID_Attribute) {
  TS_Attribute* pAttribute = Find_Value_Attribute(AID_Attribute);
  return pAttribute ? pAttribute->Get_ID_Link_Type() : 0;
}

// Inverse means the attribute's kind code is 122; an attribute that is not found gives code 0, so
// the answer is false.
bool Value_Attribute_Inverse(int32_t AID_Attribute) { return Value_Attribute_TD(AID_Attribute) == 122; }
bool Value_Attribute_Multiplicity(int32_t AID_Attribute) {
  (void)AID_Attribute;
  return true;
}
bool Value_Attribute_Multiplicity_Inverse(int32_t AID_Attribute) {
  (void)AID_Attribute;
  return true;
}
std::string Value_Attribute_Destination_Name(int32_t AID_Attribute) {
  (void)AID_Attribute;
  return {};
}
