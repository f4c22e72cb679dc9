// The rows that exist only for a metamodel item: the default rights written
// when an object type or an attribute is created, and the rights and
// translations removed with it. The rights classes build on the same tables.
#pragma once

#include <cstdint>
#include <string>

class TS_Attribute;

// One RM_Right_Object_Type row (dbrStructure, new objects dbrStructure, linked
// objects dbrNone) for every standard group holding the structure function right.
void Grant_Default_Object_Type_Rights(int32_t AID_Object_Type);
// RM_Right_Attribute rows for the written attribute (its identifier set), at
// most one per standard group, after the group's right on the attribute's
// object type: dbrRead for dbrRead, dbrModif for dbrAdd and above.
void Grant_Default_Attribute_Rights(const TS_Attribute& AAttribute);

// The condition on an attribute-identifier column that addresses the
// attributes of a delete code, with the parameter :pID: -4 the attribute,
// -1 every attribute of the object type.
std::string Addressed_Attributes(int32_t ATD);
// Every group's rights on the addressed attributes (ATD as above), and on one
// object type.
void Delete_Rights_Of_Attributes(int32_t ATD, int32_t AID);
void Delete_Rights_Of_Object_Type(int32_t AID_Object_Type);
// The translations of the items of a translated kind (-1 object types, -4
// attributes) whose identifier meets ACondition (with :pID).
void Delete_Translations_Of(int32_t AItem_TD, const std::string& ACondition, int32_t AID);
