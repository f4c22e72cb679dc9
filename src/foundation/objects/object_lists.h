// Finding, filtering, copying and ordering objects in object lists.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/objects/base_objects.h"
#include "lumden/object_lists.h"
#include "platform/object_list.h"
#include "platform/text/string_list.h"

// Orders a list of tree objects: each object after its parent, siblings by
// ascending iOrder; objects whose parent is missing, or whose parents loop,
// stay at the top level.
void Sort_Tree_OL(TObjectList* AList);
// Appends each object's identifier as decimal text.
void Add_IDs_To_SL(TObjectList* AList, TStringList* ASL);

// The list comparators of the sort codes for identifiers, orders, names and parents.
int Compare_ID_Asc(TObject* A, TObject* B);
int Compare_ID_Desc(TObject* A, TObject* B);
int Compare_Order_Asc(TObject* A, TObject* B);
int Compare_Order_Desc(TObject* A, TObject* B);
int Compare_Name_Asc(TObject* A, TObject* B);
int Compare_Name_Desc(TObject* A, TObject* B);
int Compare_ID_Parent_Asc(TObject* A, TObject* B);
int Compare_ID_Parent_Desc(TObject* A, TObject* B);
