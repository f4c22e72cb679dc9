// File types inside the library: the public declarations and the delete function.
#pragma once

#include <cstdint>

#include "lumden/file_types.h"

template <class TClass>
class TRow_Description;

// S_File_Type: the row every reader of file types selects and every write binds.
const TRow_Description<TS_File_Type>& File_Type_Row();

// Type code -14: deletes the S_File_Type row. EDelete_Function for another code.
void Delete_File_Type(int32_t ATD, int32_t AID);
