// The metamodel's functions over lists of attributes and link types: type
// names, inheritance, counts, filtering, and the hints of its classes.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/export.h"
#include "lumden/object_list.h"

class TS_Attribute;
class TS_Link_Type;
class TS_Object_Type;

// Exported.

// The label of the attribute's kind: "#" for an inherited one, braces for a
// list, the link's associativity (" -o-") and multiplicity (" 1", " N"), or
// "Inconnu (%d)" with the source's identifier when an inherited attribute's
// source is missing. Without the lists, the loaded cache's are used.
LUMDEN_EXPORT std::string Get_Attribute_TD_Name(TS_Attribute* AAttribute, TObjectList* AOL_Attribute,
                                                TObjectList* AOL_Link_Type);
// Scans the list from its end for inherited attributes of the link type;
// without a result list true at the first one; with one, adds each (extracted
// from the scanned list when AExtract) and says whether any was found.
LUMDEN_EXPORT bool Get_Parent_Inheritage(TObjectList* AList, int32_t AID_Link_Type, TObjectList* AResult,
                                         bool AExtract);
LUMDEN_EXPORT int32_t Get_Nb_Attribute_From_Unit(int32_t AID_Unit);
LUMDEN_EXPORT int32_t Get_Nb_Attributes_From_Table_Type(int32_t AID_Table_Type);
LUMDEN_EXPORT int32_t Get_Nb_Attributes_From_File_Type(int32_t AID_File_Type);
// A new list, not owning (the caller owns the list, the cache the attributes),
// of the attributes under the tab or group in its object type's attribute
// list; empty when the cache does not know the parent. EDev (4095) for an
// identifier below 1.
LUMDEN_EXPORT TObjectList* Create_OL_Attribute_Filtered(int32_t AID_Parent, bool ARecursive,
                                                        bool AWithout_Inherited);
