// Table and series types inside the library: the public declarations and the delete functions.
#pragma once

#include <cstdint>

#include "lumden/table_types.h"

// Type code -10: the table type's series (through Delete_Series_Type), then
// its row. EDelete_Function for another code.
void Delete_Table_Type(int32_t ATD, int32_t AID);
// Type code -101: the series' table column values, then its row.
void Delete_Series_Type(int32_t ATD, int32_t AID);
