// Finding, filtering, copying and ordering objects in object lists, and the
// expert mode.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/string_list.h"

// Exported, and used throughout the library. Searches never raise: an absent
// list, identifier or name gives -1 or nullptr. "Sorted" arguments say that the
// caller guarantees the order a binary search needs. What a search (Get_*)
// finds is borrowed from the list given, which keeps it.

LUMDEN_EXPORT bool Set_Expert_Mode(bool AExpert_Mode);
LUMDEN_EXPORT bool Get_Expert_Mode();
// New objects; the caller owns them.
LUMDEN_EXPORT TTree_Object* Create_Tree_Object();
LUMDEN_EXPORT TNamed_Object* Create_Named_Object();
LUMDEN_EXPORT TCoupled_Object* Create_Coupled_Object(TTree_Object* ATree_Object, TObject* AObject);

// The place of the object of that identifier, and the object (borrowed).
LUMDEN_EXPORT int32_t IndexOf_Object(TObjectList* AList, int32_t AID, bool ASorted_By_ID);
LUMDEN_EXPORT TID_Object* Get_Object_In_OL(TObjectList* AList, int32_t AID, bool ASorted_By_ID);
// The same by exact (case-sensitive) name; with ASkip_Deleted objects to
// delete do not match.
LUMDEN_EXPORT int32_t IndexOf_Named_Object(TObjectList* AList, const std::string& AName, bool ASkip_Deleted,
                                           bool ASorted_By_Name);
LUMDEN_EXPORT TNamed_Object* Get_Named_Object(TObjectList* AList, const std::string& AName, bool ASkip_Deleted,
                                              bool ASorted_By_Name);
// The same for the first object whose parent is AID.
LUMDEN_EXPORT int32_t IndexOf_Child(TObjectList* AList, int32_t AID);
LUMDEN_EXPORT TTree_Object* Get_Obj_Child(TObjectList* AList, int32_t AID);
// Borrowed: the root ancestor reached through ID_Parent; nullptr when the
// object or an ancestor is missing from the list, or when the parents loop.
LUMDEN_EXPORT TTree_Object* Get_Object_Parent(TObjectList* AList, int32_t AID);
// The place of the first item that matches, and its object (borrowed). An
// item matches by its text when it has no object, else by its object's
// identifier, class (when given) and, unless included, an action other than
// dbaDel.
LUMDEN_EXPORT int32_t IndexOf_Object_In_SL(TStringList* AList, int32_t AID, TClass AClass, bool AInclude_Deleted);
LUMDEN_EXPORT TObject* Get_Object_In_SL(TStringList* AList, int32_t AID, TClass AClass, bool AInclude_Deleted);
// A new sorted list of the identifiers without duplicates; the caller owns it.
LUMDEN_EXPORT TStringList* Create_SL_From_OL(TObjectList* AList, bool AInclude_Folders);
LUMDEN_EXPORT std::string OLToStr_ID(TObjectList* AList, const std::string& ASeparator);
// A new list (the caller owns it) of the children of the parent, with their
// descendants in depth-first pre-order when recursive; with AOwns the objects
// move from the source list to the result. Each object appears once, even when
// parent identifiers loop.
LUMDEN_EXPORT TObjectList* Create_OL_Filtered_From_Parent(TObjectList* AList, int32_t AID_Parent,
                                                          bool ASorted_By_Parent, bool AOwns, bool ARecursive);
LUMDEN_EXPORT bool Check_Modifications(TObjectList* AList);
LUMDEN_EXPORT void Add_Objects(TObjectList* ASource, TObjectList* ADestination, bool ACopy, bool AUnion, bool AClear);
