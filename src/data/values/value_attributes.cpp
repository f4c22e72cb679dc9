/*
 * Answers what values ask of their attribute by looking it up in the structure cache. The code,
 * name, list flag and main unit go through Find_Value_Attribute, which asks Get_Attribute for the
 * cached attribute, and they fall back to 0, an empty name or false when it gives nullptr. Unit
 * names and the link questions are passed straight to the structure cache's own lookups by
 * identifier. For an unknown attribute, their answers are whatever those lookups give.
 */
#include "data/values/value_attributes.h"

#include "structure/metamodel/attributes.h"
#include "structure/cache/structure_cache.h"

TS_Attribute* Find_Value_Attribute(int32_t AID_Attribute) { return Get_Attribute(AID_Attribute, false); }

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
  return pAttribute && pAttribute->Get_List();
}

int32_t Value_Attribute_Main_Unit(int32_t AID_Attribute) {
  TS_Attribute* pAttribute = Find_Value_Attribute(AID_Attribute);
  return pAttribute ? pAttribute->Get_ID_Unit() : 0;
}

std::string Value_Unit_Name(int32_t AID_Unit) { return Get_Unit_Name(AID_Unit); }

int32_t Value_Attribute_Link_Type(int32_t AID_Attribute) { return Get_Attribute_ID_LT(AID_Attribute); }
bool Value_Attribute_Inverse(int32_t AID_Attribute) { return Get_Attribute_Inverse(AID_Attribute); }
bool Value_Attribute_Multiplicity(int32_t AID_Attribute) { return Get_Attribute_Multiplicity(AID_Attribute); }
bool Value_Attribute_Multiplicity_Inverse(int32_t AID_Attribute) {
  return Get_Attribute_Multiplicity_Inverse_Link(AID_Attribute);
}
std::string Value_Attribute_Destination_Name(int32_t AID_Attribute) {
  return Get_OT_Name(Get_Attribute_ID_OT_Destination(AID_Attribute));
}
