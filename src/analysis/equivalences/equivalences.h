// Equivalence sets inside the library: the public classes
// (lumden/equivalences.h) and the comparators of their sort codes.
#pragma once

#include "lumden/equivalences.h"

// 12: string equivalences by right side without case; 13: integer
// equivalences by right side; 14: equivalences by left identifier.
int Compare_sEquivalence_Right(TObject* A, TObject* B);
int Compare_iEquivalence_Right(TObject* A, TObject* B);
int Compare_Equivalence_Left(TObject* A, TObject* B);

// Registers the comparators of codes 12 to 14 (the layer's load).
void Register_Equivalence_Sort_Codes();
