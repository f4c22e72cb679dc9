// The library's build, the database revision it needs, the version outside
// developers must declare.
#pragma once

#include <cstdint>

inline constexpr int32_t LUMDEN_Revision_API = 7078;
inline constexpr int32_t LUMDEN_DB_Revision = 4323;
inline constexpr int32_t LUMDEN_Version_Major = 3, LUMDEN_Version_Minor = 6, LUMDEN_Version_Release = 0;
