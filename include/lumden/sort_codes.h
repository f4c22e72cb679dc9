// Orders of object lists by numeric sort code.
#pragma once

#include <cstdint>

#include "lumden/export.h"
#include "lumden/object_list.h"

// Exported. Orders the list in place by the code's order; nothing for an
// absent list or a code without a comparator.
LUMDEN_EXPORT void Sort_OL(TObjectList* AList, int32_t ASort_Code);
