// The sub-folder names of exchanged files; the shared sets of type codes are
// in the type-code header, which this one brings in.
#pragma once

#include <array>
#include <string_view>

#include "lumden/type_codes.h"

inline constexpr std::array<std::string_view, 14> Arr_Sub_Folder = {
    "", "s", "ft", "ug", "units", "users", "extract", "o", "choice_guides", "import", "nomenclature", "languages",
    "table_types", "log"};
