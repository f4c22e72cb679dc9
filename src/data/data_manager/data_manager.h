// The data manager's public part and what only the library uses of it.
#pragma once

#include <cstdint>
#include <vector>

#include "lumden/data_manager.h"

// Where the attribute stands among a manager's attribute identifiers
// (Arr_ID_Attribute, ascending), found by halves; -1 when it is not there.
int Index_Of_Attribute(const std::vector<int32_t>& AID_Attributes, int32_t AID_Attribute);
// Whether the manager reads values (the values, or the sources with their
// source objects' values).
bool Reads_Data(const TData_Manager& AManager);
