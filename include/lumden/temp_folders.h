// The errors of the library's temporary folders, and the placeholder of the
// temporary folder in stored paths.
#pragma once

#include <string>

#include "lumden/coded_error.h"
#include "lumden/export.h"

// Code 7: the temporary folder is there but is not the user's own private
// folder (a symbolic link, not a folder, another account's, or open to the
// group or to others); nothing is written into it.
class LUMDEN_API ETemp_Folder_Unsafe : public ECoded_Error {
 public:
  explicit ETemp_Folder_Unsafe(const std::string& APath);
  ~ETemp_Folder_Unsafe() override;
};

// Code 8: the temporary folder or a numbered sub-folder could not be created.
class LUMDEN_API ETemp_Folder_Not_Created : public ECoded_Error {
 public:
  explicit ETemp_Folder_Not_Created(const std::string& APath);
  ~ETemp_Folder_Not_Created() override;
};

// "[TEMP]\": the placeholder that stored paths hold for the temporary folder.
LUMDEN_EXPORT std::string Get_Abbreviation_KORVAL_Temp_Path();
