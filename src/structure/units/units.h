// Units and conversions inside the library: the public declarations and the delete functions.
#pragma once

#include <cstdint>

#include "lumden/units.h"

template <class TClass>
class TRow_Description;

// S_Unit and S_Conversion: the rows their readers select and their writes bind.
const TRow_Description<TS_Unit>& Unit_Row();
const TRow_Description<TS_Conversion>& Conversion_Row();

// Type code -6: the unit's conversions, the attributes' permissions of the
// unit (PEntite_Unite) and its S_Unit row, in one nested transaction.
// EDelete_Function (3333) for another code.
void Delete_Unit(int32_t ATD, int32_t AID);
// Type code -61: one conversion; -6: every conversion from or to the unit.
// EDelete_Function naming -61 for another code.
void Delete_Conversions(int32_t ATD, int32_t AID);
