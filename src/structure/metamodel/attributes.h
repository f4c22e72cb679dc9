// The public declarations, and what stays inside the library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lumden/attributes.h"
#include "platform/sys_utils.h"

// The unit identifiers of the list, each read strictly as an integer; EDev
// naming AFunction for any other item.
std::vector<int32_t> Read_Unit_IDs(const TStringList& AList, const std::string& AFunction);
