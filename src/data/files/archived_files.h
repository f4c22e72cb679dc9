// Archived files inside the library: the public declarations and the lookups
// that file values and the writer use.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/archived_files.h"

class TS_File_Type;

// The ID of the archived file of that type whose stored name is the name
// (trimmed, lower case); 0 when none. On the main connection.
int32_t Get_ID_Archived_File_By_Filename(int32_t AID_File_Type, const std::string& AName);
// The archived file that a file value refers to; 0 when none. On the main connection.
int32_t Get_ID_Archived_File_Of_Data(int32_t AID_Data);
// The extension of the name with its dot, and the name without it.
void Split_Archived_Filename(const std::string& AName, std::string& ALeft, std::string& AExt);
// A copy of the file type, or an empty one for a type the structure does not
// hold, so that such a file is still named (without index, date or version).
TS_File_Type File_Type_Or_Empty(int32_t AID_File_Type);
// A file name read from the database goes into a path only when it names one
// entry of the folder: EInvalid_Filename for "/", "\", NUL, "." or "..".
void Check_Stored_Filename(const std::string& AFilename);
