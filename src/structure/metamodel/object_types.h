// The public declarations, and what stays inside the library.
#pragma once

#include <cstdint>

#include "lumden/object_types.h"

// The kinds of object type (S_Object_Type.iType, TS_Object_Type::Get_Type);
// the structure cache sorts the types into its lists by them.
inline constexpr int32_t iOT_Kind_Standard = 0;
inline constexpr int32_t iOT_Kind_Users = 11;
inline constexpr int32_t iOT_Kind_Source = 21;
inline constexpr int32_t iOT_Kind_Information = 31;
inline constexpr int32_t iOT_Kind_Listing = 51;
inline constexpr int32_t iOT_Kind_Portal = 61;
inline constexpr int32_t iOT_Kind_Associative = 81;

// The object type's cascade (exportations, attribute sets, extraction
// documents, model applications, requirement lists, choice guides, its
// attributes, its objects, its rights and translations, then its row), in
// one nested transaction. Type code -1 only: EDelete_Function otherwise.
void Delete_Object_Type(int32_t ATD, int32_t AID);
