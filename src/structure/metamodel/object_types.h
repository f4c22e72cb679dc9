// The public declarations, and what stays inside the library.
#pragma once

#include <cstdint>

#include "lumden/object_types.h"

// The object type's cascade (exportations, attribute sets, extraction
// documents, model applications, requirement lists, choice guides, its
// attributes, its objects, its rights and translations, then its row), in
// one nested transaction. Type code -1 only: EDelete_Function otherwise.
void Delete_Object_Type(int32_t ATD, int32_t AID);
