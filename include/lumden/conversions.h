// Converting values and differences between units, and finding conversions.
// Lists given as nil stand for the loaded structure cache's conversions.
#pragma once

#include <cstdint>

#include "lumden/export.h"
#include "lumden/object_list.h"
#include "lumden/units.h"

// Exported. Conversion never raises: a missing conversion gives NaN.

// The value in the destination unit: unchanged for the same unit; else through
// the conversion given when it joins the two units (either way round), the
// cache's when none is given, and none (NaN) when the given one joins other
// units. NaN stays NaN, an infinity stays the same infinity, and a conversion
// whose fA is 0 cannot be reversed (NaN).
LUMDEN_EXPORT double Convert_Value(double AValue, int32_t AID_Unit_Src, int32_t AID_Unit_Dest,
                                   TS_Conversion* AConversion);
// A difference between two values: multiplied or divided by fA only.
LUMDEN_EXPORT double Convert_DValue(double ADValue, int32_t AID_Unit_Src, int32_t AID_Unit_Dest,
                                    TS_Conversion* AConversion);
// The first conversion of the list between the two units in either direction,
// a conversion marked for deletion included; borrowed from the list; nullptr
// when none.
LUMDEN_EXPORT TS_Conversion* Get_Conversion(int32_t AID_Unit, int32_t AID_Unit_Other, TObjectList* AList);
// A new list, not owning, of the conversions from or to the unit that are not
// to be deleted; the caller frees the list (never the conversions).
LUMDEN_EXPORT TObjectList* Create_OL_Conversion_From_Unit(int32_t AID_Unit, TObjectList* AList);
