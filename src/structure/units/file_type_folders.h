// The relative folder of a file type's files under the archive folder.
#pragma once

#include <string>

// Empty (the archive folder itself), or one or more plain path components
// separated by "/" or "\" (one trailing separator allowed): no ".", no "..",
// no absolute path, no drive, no empty component, no NUL. EInvalid_Filename
// (9) for anything else, before any path is made of it.
void Check_File_Type_Folder(const std::string& ARDir);
