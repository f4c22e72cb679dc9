// The public declarations, and what stays inside the library.
#pragma once

#include <string>

#include "lumden/metamodel_functions.h"

// The loaded cache's items; borrowed; nullptr when missing or no cache is loaded.
TS_Object_Type* Find_Cached_Object_Type(int32_t AID);
TS_Attribute* Find_Cached_Attribute(int32_t AID);
TS_Link_Type* Find_Cached_Link_Type(int32_t AID);

// The first attribute of the list that is not inherited, has the link type
// and the type code; borrowed from the list; nullptr when none.
TS_Attribute* Get_Attribute_From_ID_LT(TObjectList* AList, int32_t AID_Link_Type, int32_t ATD);

// The base hint followed by the attribute's or the object type's lines.
std::string Attribute_Hint(TS_Attribute& AAttribute, const std::string& ABase_Hint);
std::string Object_Type_Hint(TS_Object_Type& AObject_Type, const std::string& ABase_Hint);
