// Exported list orders by sort code and type-code labels.
#pragma once

#include "foundation/sort_codes.h"
#include "foundation/type_names.h"
