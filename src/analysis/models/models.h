// Models and model applications inside the library: the public classes
// (lumden/models.h), their delete functions and the order of sort code 19.
#pragma once

#include <cstdint>

#include "lumden/models.h"

// Each in its own nested transaction; another type code raises EDelete_Function (3333).
void Delete_Models(int32_t AID, int32_t ATD);              // -15
void Delete_IOs(int32_t AID, int32_t ATD);                 // -151
void Delete_Applied_IOs(int32_t AID, int32_t ATD);         // -161
void Delete_Model_Applications(int32_t AID, int32_t ATD);  // -16 one, -1 every application of the object type

// 19: applied inputs and outputs with a model input or output first, by
// ascending order; then those without, by ascending identifier.
int Compare_Applied_IO(TObject* A, TObject* B);

// The layer's load: sort code 19, the object type's cascade, the structure cache's section.
void Load_Models();
void Register_Model_Section();
