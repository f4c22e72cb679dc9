// The object tree: the public declarations, and the set builders and name
// rules that only the library calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/object_errors.h"
#include "lumden/object_paths.h"
#include "lumden/object_tree.h"
#include "lumden/objects.h"

class TStringList;
class TObjectList;

// Children of the parent (positive or the trash) or of the listed parents
// (several items; one item stands for the parent; none gives 0), readable
// ones only when AWith_Rights, with the whole subtree when ARecursive (one
// recursive statement, which descends only through readable objects). The
// type filters only the trash's roots and the children of a list of parents.
// Rows the table already holds stay as they are. Returns the rows inserted. EDev for a table that is not this
// session's, for a bad list item, for neither a parent nor a list to start
// from, and for a walk from more than 951 parents.
int32_t Fill_Object_Table_From_Parent(const std::string& ATable_Name, int32_t AID_Parent, bool ARecursive,
                                      bool AWith_Rights, TStringList* ASL_ID_Parent, int32_t AID_OT);
// The objects holding a value of the attribute in the value table of the
// data kind, once each; ETD_Not_Handled for a kind without value table.
int32_t Fill_Object_Table_From_Attribute(const std::string& ATable_Name, int32_t AID_Attribute, int32_t AData_Kind);
int32_t Fill_Object_Table_From_ID(const std::string& ATable_Name, int32_t AID_Object);
// A new list of the readable identifiers of the table, as text; the caller owns it.
TStringList* Create_SL_ID_Object_From_Table(const std::string& ATable_Name, bool AWith_Folders);
// A new owning list of copies of the objects in tree order (parents before
// children, siblings by order), with their readable ancestors loaded when
// missing; only the given objects unless AKeep_Ancestors. The caller owns it.
// Missing ancestors are loaded as objects of AKind.
TObjectList* Create_OL_Object_Tree_Sorted(TObjectList* AOL_Object, bool AKeep_Ancestors, int32_t AKind);
// The same with the list's own objects, taken over instead of copied (items
// that are not objects are freed); the list is left empty and not owning.
TObjectList* Take_OL_Object_Tree_Sorted(TObjectList& AOL_Object, bool AKeep_Ancestors, int32_t AKind);
// The icon and the owner rule of a loaded object, from its cached type: folders
// show icon 0, an uncached type gives icon -1 and no promotion.
void Apply_Object_Type(TS_Object& AObject);

// The name made valid ("|", "||" and ";" become blanks, "<v>" goes, trimmed)
// and, in a type requiring distinct names, made unique among the objects of
// the type outside the trash's roots (other than AID_Object) by a counter
// suffix. Strict: EObject_Name_Incorrect (520) for a name that had to change,
// EObject_Name_Already_Used (521) for a taken one. EObject_Empty_Name (513)
// for an empty result.
void Check_Object_Name(const std::string& AName, int32_t AID_OT, int32_t AID_Object, std::string& AResult,
                       bool AStrict);
// The name as the search columns hold it: ASCII letters upper-cased, then
// accented letters folded.
std::string Search_Text(const std::string& AText);

// Orders objects by object type, then identifier (sort code 23).
int Compare_OT_ID(TObject* A, TObject* B);
