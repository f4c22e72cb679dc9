// The French label of every type code.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/export.h"

// Exported. The label in the active language; empty for a code without one.
LUMDEN_EXPORT std::string TDToStr(int32_t ATD);
