// The lifecycle of objects in the tree: creation under a parent, renaming,
// folders, moves (into and out of the trash too), the order of siblings, and
// the deletion for good of an object or of every object of a type with their
// cascade. Each runs in one nested transaction and is logged.
//
// None of them checks the active user's rights: they change an object the
// user may only read, or not read at all, as the library's design has it. The
// host asks Get_Object_Right (Get_OT_Right for a creation) first.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/coded_error.h"
#include "lumden/export.h"
#include "lumden/objects.h"

// The kinds of move of Move_Object.
inline constexpr int32_t iMove_In_Tree = 0;
inline constexpr int32_t iMove_Into_Trash = 1;
inline constexpr int32_t iMove_Out_Of_Trash = 2;

// 522: an object cannot go under itself or under one of its descendants.
class LUMDEN_API EObject_Moved_Under_Itself : public ELUMDEN {
 public:
  explicit EObject_Moved_Under_Itself(const std::string& AObject_Name);
  ~EObject_Moved_Under_Itself() override;
};

// Exported.

// A new object of the kind (-3, or a kind its part registers) written under
// the parent (0 or below: a root): at the sibling's place when a sibling is
// given, else at AOrder when it is 0 or more, else last among the objects of
// its type there; its name normalised and made unique where the type asks.
// Owned by the caller. Runs the creation's model applications when asked and
// starts the type's workflow processes unless it is a folder. Any failure
// rolls everything back and raises EObject_Creation (514) with the cause's
// message. No right check, on the type or the parent.
LUMDEN_EXPORT TS_Object* Create_Object_In_DB(const std::string& AName, int32_t AID_Parent, int32_t AID_OT,
                                             int32_t AID_Sibling, bool AFolder, int32_t AOrder, TObject_Tag ATag,
                                             bool ARun_Model_Applications, int32_t AKind);
// The name finally stored (normalised, made unique where the type asks, or
// refused with 520 or 521 when strict); writes and logs only when it differs
// from the stored name. EObject_Not_Found (518) for a missing object, read
// or not: no right check.
LUMDEN_EXPORT std::string Rename_Object(const std::string& ANew_Name, int32_t AID_OT, int32_t AID_Object,
                                        bool AStrict, const std::string& ACurrent_Name);
// Turns the object into a folder (its values are deleted, its workflow
// instances ended) or back into an object (its type's processes started);
// nothing when it already is what is asked. EObject_User (519) for the
// object of a user, EObject_Not_Found (518) for a missing object. No right
// check.
LUMDEN_EXPORT void Set_Object_Folder(int32_t AID_OT, int32_t AID_Object, bool AFolder);
// Moves the object (AKind: iMove_In_Tree, iMove_Into_Trash,
// iMove_Out_Of_Trash) under the new parent, at the sibling's place when asked,
// else last; the rights of the moved subtree follow a new parent. 516 when
// the stored parent is not AID_Old_Parent, 518 for a missing object, 515 for
// a missing new parent, 522 for a new parent inside the object's own subtree.
// No right check, on the object or on either parent.
LUMDEN_EXPORT void Move_Object(int32_t AID_Object, int32_t AID_OT, int32_t AID_Old_Parent, int32_t AID_New_Parent,
                               int32_t AID_Sibling, bool ATake_Sibling_Place, int32_t AKind,
                               bool ARun_Model_Applications);
// Renumbers by name the siblings of every parent of the set: the readable
// objects of the type (AID_Parent below 1) or the readable subtree of the
// parent, every type; names descending unless AAscending. Reports progress to
// the host. Reading is the only right checked.
LUMDEN_EXPORT void Sort_Objects_in_DB(int32_t AID_OT, int32_t AID_Parent, bool AAscending);
// Deletes for good the object (ATD -3) or every object of the object type
// (ATD -1, each with its own cascade): with its source objects when asked;
// with the cascade, its associative objects, its children and the link-type
// filters on it. Values, rights and the object rows go; one deletion is
// logged per object. EDelete_Function (3333) for any other code. No right
// check: the objects below, the sources and the associative objects go too,
// whatever the user's right on them.
LUMDEN_EXPORT void Delete_Object(int32_t AID, int32_t ATD, bool AWith_Sources, bool AWith_Cascade);
