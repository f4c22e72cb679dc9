// The display texts of one attribute of an object data, built from the
// values of its sub-list.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "lumden/object_data.h"

// Names of linked objects by identifier.
using TLinked_Names = std::unordered_map<int32_t, std::string>;

// The three texts of the attribute at AIndex of the array, from its sub-list,
// for an attribute of code ATD, showing at most AMax values (or names) in the
// short and long texts. Link kinds take their names from ANames (identifiers
// without a name are skipped; nullptr: no names, empty texts); tables (6)
// give empty texts.
void Build_Data_Texts(TS_Object_Data& AObject, int AIndex, int32_t ATD, const TLinked_Names* ANames, int32_t AMax);
