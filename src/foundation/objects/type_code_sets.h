// Shared, read-only sets of type codes and the sub-folder names of exchanged files.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

// Values that refer to objects: links and enumerations.
inline constexpr std::array<int, 5> Arr_TD_Link = {121, 122, 123, 12, 4};
// Containers of the attribute tree: group, tab.
inline constexpr std::array<int, 2> Arr_TD_Container = {13, -2};
inline constexpr std::array<int, 7> Arr_TD_Numerical_Date = {50, 51, 52, 5, 8, 80, 81};
inline constexpr std::array<int, 4> Arr_TD_Numerical = {50, 51, 52, 5};
inline constexpr std::array<int, 4> Arr_TD_String = {3, 9, 111, 110};
inline constexpr std::array<int, 3> Arr_TD_Date = {8, 80, 81};
inline constexpr std::array<int, 6> Arr_TD_Translation = {-33, -34, -35, -36, -37, -38};

template <size_t N>
constexpr bool TD_In(int ATD, const std::array<int, N>& ASet) {
  return std::find(ASet.begin(), ASet.end(), ATD) != ASet.end();
}

inline constexpr std::array<std::string_view, 14> Arr_Sub_Folder = {
    "", "s", "ft", "ug", "units", "users", "extract", "o", "choice_guides", "import", "nomenclature", "languages",
    "table_types", "log"};
