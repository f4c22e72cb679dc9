// Public header of the units family: units, conversions and converting
// values, file types, table types and their series types.
#pragma once

#include "structure/conversions.h"
#include "structure/file_types.h"
#include "structure/table_types.h"
#include "structure/units.h"
