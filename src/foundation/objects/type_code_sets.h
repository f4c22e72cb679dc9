// The sets of type codes the library shares beyond the public ones (which
// are in the type-code header, brought in here), and the sub-folder names of
// exchanged files.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "lumden/type_codes.h"

// The codes an attribute of a link kind has: enumerations and links of a
// direction (12, a link of unknown direction, is only a value's own kind).
inline constexpr std::array<int32_t, 4> Arr_TD_Link_Attribute = {iTD_Enumeration, iTD_Forward, iTD_Backward,
                                                                 iTD_Both_Ways};
// Links of a direction: forward, backward, both ways.
inline constexpr std::array<int32_t, 3> Arr_TD_Directed_Link = {iTD_Forward, iTD_Backward, iTD_Both_Ways};
// The codes a decimal attribute has, by its shape (5, a decimal of unknown
// shape, is only a value's own kind).
inline constexpr std::array<int32_t, 3> Arr_TD_Numerical_Attribute = {iTD_Single, iTD_Interval, iTD_Interval_Mean};

inline constexpr std::array<std::string_view, 14> Arr_Sub_Folder = {
    "", "s", "ft", "ug", "units", "users", "extract", "o", "choice_guides", "import", "nomenclature", "languages",
    "table_types", "log"};
