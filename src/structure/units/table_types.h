// Table and series types inside the library: the public declarations and the delete functions.
#pragma once

#include <cstdint>

#include "foundation/database/row_description.h"
#include "lumden/table_types.h"

// The columns of S_Table_Type and S_Series_Type, which the structure's
// readers select and the two classes write.
const TRow_Description<TS_Table_Type>& Table_Type_Row();
const TRow_Description<TS_Series_Type>& Series_Type_Row();

// Type code -10: the table type's series (through Delete_Series_Type), then
// its row. EDelete_Function for another code.
void Delete_Table_Type(int32_t ATD, int32_t AID);
// Type code -101: the series' table column values, then its row.
void Delete_Series_Type(int32_t ATD, int32_t AID);
