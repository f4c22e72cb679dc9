// Attribute sets inside the library: the loader, the writers and deletions of
// levels and sets, the lookups over levels, and the registration of the
// family (XML classes, sort code, cache section, upward entries).
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/database/row_description.h"
#include "lumden/attribute_sets.h"
#include "lumden/type_codes.h"
#include "platform/object_list.h"

class TStructure_Cache;

// The rows of sets and levels, in the order their row constructors document.
const TRow_Description<TS_Attribute_Set>& Attribute_Set_Row();
const TRow_Description<TS_Attribute_Set_Level>& Attribute_Set_Level_Row();

inline constexpr TAttribute_Set_Types Set_Type_Bit(TAttribute_Set_Type AType) { return 1u << AType; }
inline constexpr TLevel_Types Level_Type_Bit(TLevel_Type AType) { return 1u << AType; }

// A new owning list of the sets of those kinds (and of that data table when
// positive) visible to the user, each with its levels visible to the user,
// depth first, siblings by key. Names and icons are taken from ACache (the
// cache being built by a load), else from the cache in place. AID_User 0 is
// the active user.
std::unique_ptr<TObjectList> Create_OL_Attribute_Set(TAttribute_Set_Types ATypes, int32_t AID_Data_Table,
                                                     int32_t AID_User = 0, TStructure_Cache* ACache = nullptr);

// Writes the levels of the set under AOld_Parent (renumbered, under
// ANew_Parent), then their subtrees, in the caller's transaction. Memory
// changes at the outermost commit.
void Write_Attribute_Set_Levels(TS_Attribute_Set& ASet, int32_t ANew_Parent, int32_t AOld_Parent);
// Writes one level's pending action in one nested transaction.
void Write_Attribute_Set_Level(TS_Attribute_Set_Level& ALevel);

// -30: the level and, recursively, every level below it; -4: every level of
// that attribute with its subtrees. Another code raises EDelete_Function.
void Delete_Attribute_Set_Levels(int32_t ATD, int32_t AID);
// -29: one set; -1: every set of that object type; each with its levels.
// Another code raises EDelete_Function. -8 (a users group's sets) is the
// group's deletion's own.
void Delete_Attribute_Sets(int32_t ATD, int32_t AID);
void Delete_Users_Group_Attribute_Sets(int32_t AID_Users_Group);

// The object type a level leads to: through an associative attribute, with
// AThrough_Associative, the associative right-hand type; else the link's
// destination; 0 for an attribute that is not a link.
int32_t Get_Level_Next_OT(const TS_Attribute_Set_Level& ALevel, bool AThrough_Associative);
// Along the chain of first children from the top: the attribute of the
// deepest level, and of the one above it; 0 when the chain is too short.
int32_t Get_ID_Attribute_Deepest_Level(TS_Attribute_Set& ASet);
int32_t Get_ID_Attribute_Before_Deepest_Level(TS_Attribute_Set& ASet);

// Sort code 22: top levels (no parent) first, then by parent level, column,
// key; a temporary (negative) key orders as the key saving will give it: after
// the stored ones, in the order the temporary keys were handed out.
int Compare_Level_Col(TObject* A, TObject* B);

// XML classes, sort code 22, the cache section, the structure layer's entries.
void Register_Attribute_Sets();
