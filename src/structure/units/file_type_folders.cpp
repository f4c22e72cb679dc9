#include "structure/units/file_type_folders.h"

#include <string_view>

#include "foundation/helpers/coded_error.h"

void Check_File_Type_Folder(const std::string& ARDir) {
  std::string_view sRest = ARDir;
  if (sRest.empty()) return;
  if (sRest.back() == '/' || sRest.back() == '\\') sRest.remove_suffix(1);
  bool bPlain = !sRest.empty();
  while (bPlain) {
    const size_t iEnd = sRest.find_first_of("/\\");
    const std::string_view sPart = sRest.substr(0, iEnd);
    // A ":" would make a drive of the first component where the archive is shared with Windows.
    bPlain = !sPart.empty() && sPart != "." && sPart != ".." &&
             sPart.find_first_of(std::string_view(":\0", 2)) == std::string_view::npos;
    if (iEnd == std::string_view::npos) break;
    sRest.remove_prefix(iEnd + 1);
  }
  if (!bPlain) throw EInvalid_Filename(ARDir);
}
