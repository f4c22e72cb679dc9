// The dynamic arrays that carry plain values between the library and its hosts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using TArr_Integer = std::vector<int32_t>;
using TArr_Double = std::vector<double>;
using TArr_String = std::vector<std::string>;
using TArr_Arr_Integer = std::vector<TArr_Integer>;
using TArr_Arr_Double = std::vector<TArr_Double>;
using TArr_Arr_String = std::vector<TArr_String>;
using TArr_Arr_Arr_Integer = std::vector<TArr_Arr_Integer>;
using TArr_Arr_Arr_Double = std::vector<TArr_Arr_Double>;
using TArr_Arr_Arr_String = std::vector<TArr_Arr_String>;
