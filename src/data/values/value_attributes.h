// What values need to know of their attribute, from the structure cache in
// place. For an attribute the cache does not hold (none loaded included)
// nothing is known: the answers are the defaults said below.
#pragma once

#include <cstdint>
#include <string>

class TS_Attribute;

// The cached attribute (borrowed), nullptr when unknown.
TS_Attribute* Find_Value_Attribute(int32_t AID_Attribute);
// The attribute's code (0 when unknown).
int32_t Value_Attribute_TD(int32_t AID_Attribute);
// The attribute's name ("" when unknown).
std::string Value_Attribute_Name(int32_t AID_Attribute);
// A list attribute holds several values per object (false when unknown).
bool Value_Attribute_List(int32_t AID_Attribute);
// The attribute's main unit (0 when none or unknown).
int32_t Value_Attribute_Main_Unit(int32_t AID_Attribute);
// The name of a unit ("" when unknown).
std::string Value_Unit_Name(int32_t AID_Unit);

// Link attributes: the link type (0 when it is no link attribute); whether it
// reads the link backward (code 122); whether its own direction and the
// opposite one allow several objects; the name of its destination object type.
int32_t Value_Attribute_Link_Type(int32_t AID_Attribute);
bool Value_Attribute_Inverse(int32_t AID_Attribute);
bool Value_Attribute_Multiplicity(int32_t AID_Attribute);
bool Value_Attribute_Multiplicity_Inverse(int32_t AID_Attribute);
std::string Value_Attribute_Destination_Name(int32_t AID_Attribute);
