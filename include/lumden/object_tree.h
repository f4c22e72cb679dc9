// Reading objects with the active user's rights, one at a time, as lists and
// as sets in temporary object tables. An object is readable when one of the
// user's groups holds a row for it in RM_Right_Object; its right is the
// highest of those rows. The reads check that and nothing more: an unreadable
// object is left out (never an error), a read-only one is read like any
// other; those said to make no right check read every row. Kinds: -3, -52,
// -53, -54 (and 1200, empty only); any other raises ETD_Not_Handled (3340).
// Table names must be temporary tables of this session and identifier lists
// must hold integers (EDev otherwise, before any statement). Roots have the
// parent NULL or 0.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/objects.h"
#include "lumden/string_list.h"

// --- One object

// A new object of the kind; the caller owns it. ID 0 without a tag gives an
// empty object without a query; ID 0 with a tag the first readable object
// with that tag; a negative ID an empty object. An unreadable or absent
// object gives an empty object (ID 0).
LUMDEN_EXPORT TS_Object* Create_Object(int32_t AID_Object, int32_t AKind, TObject_Tag ATag);
// The row's values without a right check: "" / 0 / -1 (parent of an absent
// row; 0 for a root) / false / -1 (icon of an absent row or unknown type).
LUMDEN_EXPORT std::string Get_Object_Name(int32_t AID_Object);
LUMDEN_EXPORT int32_t Get_Object_ID_OT(int32_t AID_Object);
LUMDEN_EXPORT int32_t Get_Object_ID_Parent(int32_t AID_Object);
LUMDEN_EXPORT bool Get_Object_Folder(int32_t AID_Object);
LUMDEN_EXPORT int32_t Get_Object_Icon(int32_t AID_Object);
// The hint of the readable object, "" when it is not readable.
LUMDEN_EXPORT std::string Get_Object_Hint(int32_t AID_Object);
// The first object (lowest identifier) named exactly so, of the type when it
// is positive, under the parent (-1: any parent; 0: a root); 0 when none. No
// right check.
LUMDEN_EXPORT int32_t Get_ID_Object_From_Name(const std::string& AName, int32_t AID_OT, int32_t AID_Parent);
// Whether the object exists (AIgnore_Rights) or is readable; when not and
// ARaise is set, EObject_Not_Found (518) with the identifier and name.
LUMDEN_EXPORT bool Check_Object_Existence(int32_t AID_Object, bool AIgnore_Rights, bool ARaise,
                                          const std::string& AName);
// Whether any value table or link holds the object (no right check).
LUMDEN_EXPORT bool Get_Existence_Donnees_apd_ID_E(int32_t AID_Object);
// The number of children of the parent: the readable subtree when recursive
// (parent positive or the trash), else a plain count of rows.
LUMDEN_EXPORT int32_t Get_Object_Nb_Children(int32_t AID_Parent, int32_t AID_OT, bool ARecursive, bool AWith_Folders);

// --- Lists (new, owned by the caller)

// Readable objects under a parent (positive or the trash; its children of
// every type, the type filtering only the trash's roots) or of a type, one
// level or all, sorted by parent then order.
LUMDEN_EXPORT TObjectList* Create_OL_Object(int32_t AID_OT, int32_t AID_Parent, bool AAll_Levels, bool AWith_Folders,
                                            bool AWithout_Trash, int32_t AKind);
// The readable objects among the identifiers (each once), in the order code's
// order (1 ID, 3 parent then order, 5 name, 10 parent, else none).
LUMDEN_EXPORT TObjectList* Create_OL_Object_From_Preselection(TStringList* ASL_ID, int32_t AOrder_Code, int32_t AKind);
// The readable objects among the identifiers in tree order, with their
// readable ancestors when AKeep_Ancestors is set.
LUMDEN_EXPORT TObjectList* Create_OL_Object_Tree_Sorted_From_SL_ID(TStringList* ASL_ID, bool AKeep_Ancestors,
                                                                   int32_t AKind);
// Readable roots of the listed types and readable children of the listed parents.
LUMDEN_EXPORT TObjectList* Create_OL_Object_Link_Form(TStringList* ASL_ID_Parent, TStringList* ASL_ID_OT,
                                                      int32_t AKind);
// The readable objects listed in the temporary object table.
LUMDEN_EXPORT TObjectList* Create_OL_Object_From_Table(const std::string& ATable_Name, bool AWith_Folders,
                                                       int32_t AOrder_Code, int32_t AKind);
// The identifiers (as text) of the set that Create_OL_Object lists.
LUMDEN_EXPORT TStringList* Create_SL_ID_Object(int32_t AID_OT, int32_t AID_Parent, bool AAll_Levels,
                                               bool AWith_Folders);
// The objects of the attribute's type without a value of it (no right check);
// ETD_Not_Handled for an attribute of a link kind or without value table.
LUMDEN_EXPORT TStringList* Create_SL_ID_Object_Without_Data(int32_t AID_Attribute);

// --- Sets in temporary object tables (each returns the rows inserted)

// The listed objects that exist, each once, no right check
// (Create_OL_Object_From_Table then leaves out what the user cannot read).
LUMDEN_EXPORT int32_t Fill_Object_Table_From_Preselection(const std::string& ATable_Name, TStringList* ASL_ID);
// The object when it exists, no right check.
LUMDEN_EXPORT int32_t Fill_Object_Table_From_Single_Object(const std::string& ATable_Name, int32_t AID_Object,
                                                           bool AEmpty_First);
// Readable objects of the type (or of the listed types), roots only unless
// AAll_Levels, folders only when asked.
LUMDEN_EXPORT int32_t Fill_Object_Table_From_OT(const std::string& ATable_Name, int32_t AID_OT, bool AAll_Levels,
                                                bool AWith_Folders, TStringList* ASL_ID_OT);
