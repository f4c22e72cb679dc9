// The order of siblings: Entite.Ordre numbers the objects of one object type
// under one parent from 0. Roots are the rows whose parent is NULL or 0 (both
// are met); the trash (-1000) is a parent of its own.
#pragma once

#include <cstdint>
#include <string>

// The parent as the tree knows it: 0 for a root (NULL, 0 or any value below 1
// but the trash), else the identifier.
int32_t Normalized_Parent(int32_t AID_Parent);
// The condition on ID_Pere that selects the children of the parent, with the
// parameter :pID_Parent when it names a row or the trash.
std::string Parent_Condition(int32_t AID_Parent);

// The number of objects of the type under the parent (the order of a new last sibling).
int32_t Count_Siblings(int32_t AID_Parent, int32_t AID_OT);
// The order of a new last sibling: one more than the largest order of the
// objects of the type under the parent, 0 when there is none (the number of
// siblings while their orders are 0..n-1), read in one index probe.
int32_t Next_Sibling_Order(int32_t AID_Parent, int32_t AID_OT);
// One more than the largest order of the objects of the type under the
// parent, leaving out AID_Except; 0 when there is none.
int32_t Next_Order(int32_t AID_Parent, int32_t AID_OT, int32_t AID_Except);
// Adds ADelta to the order of every object of the type under the parent whose
// order is at least AFrom (greater than AFrom when AStrictly_After), leaving
// out AID_Except.
void Shift_Siblings(int32_t AID_Parent, int32_t AID_OT, int32_t AFrom, bool AStrictly_After, int32_t ADelta,
                    int32_t AID_Except);
// Where an object stands, as stored.
struct TObject_Place {
  int32_t ID_Parent = 0;  // normalized: 0 for a root
  int32_t iOrder = 0;     // a NULL order reads 0
  int32_t ID_OT = 0;
  bool bFolder = false;
};
// False when the object has no row.
bool Read_Place(int32_t AID_Object, TObject_Place& APlace);

// The parent's has-children flag: set, or cleared when no child is left.
void Set_Has_Children(int32_t AID_Parent);
void Clear_Has_Children_If_Empty(int32_t AID_Parent);
