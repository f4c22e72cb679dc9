// Equivalence sets inside the library: the public classes
// (lumden/equivalences.h) and the comparators of their sort codes.
#pragma once

#include "foundation/database/row_description.h"
#include "lumden/equivalences.h"

// Each kind's table (estObject_ID to estAttribute_sID) and its left column.
struct TEquivalence_Table {
  const char* sTable;
  const char* sLeft;
};
inline constexpr TEquivalence_Table Equivalence_Tables[] = {
    {"Eq_S_Object_ID", "ID_S_Object"},
    {"Eq_S_Object_sID", "ID_S_Object"},
    {"Eq_S_Attribute_ID", "ID_S_Attribute"},
    {"Eq_S_Attribute_sID", "ID_S_Attribute"},
};

// The rows of the sets and of each kind's table, their columns in the order
// the public row constructors document: key, sName, iOrder,
// iEquivalence_Set_Type (fixed at insertion); key, set (fixed at insertion),
// left, right.
const TRow_Description<TEq_Equivalence_Set>& Equivalence_Set_Row();
const TRow_Layout& Equivalence_Row(int AKind);

// 12: string equivalences by right side without case; 13: integer
// equivalences by right side; 14: equivalences by left identifier.
int Compare_sEquivalence_Right(TObject* A, TObject* B);
int Compare_iEquivalence_Right(TObject* A, TObject* B);
int Compare_Equivalence_Left(TObject* A, TObject* B);

// Registers the comparators of codes 12 to 14 (the layer's load).
void Register_Equivalence_Sort_Codes();
