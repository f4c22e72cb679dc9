// The error of an archive entry that extraction would write outside its folder.
#pragma once

#include <string>

#include "lumden/coded_error.h"

// Code 6: an archive holds an entry that extraction would write outside the
// destination folder (an absolute path, "..", or a link leading out).
class LUMDEN_API EArchive_Entry_Outside : public ECoded_Error {
 public:
  EArchive_Entry_Outside(const std::string& AArchive, const std::string& AEntry);
  ~EArchive_Entry_Outside() override;
};
