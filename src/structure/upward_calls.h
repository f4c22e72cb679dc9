// Calls from the structure layer into layers above it. The structure layer
// owns this registry and calls each entry at its place in a cascade; the layer
// that implements the call fills it when it registers itself. Until then an
// entry is empty and the call does nothing: each entry says why that loses
// nothing.
#pragma once

#include <cstdint>
#include <functional>

struct TStructure_Upward_Calls {
  // Deletes the table column values of a series type, before its row goes
  // (table values, data layer). Without the data layer no value exists.
  std::function<void(int32_t AID_Series_Type)> Delete_Series_Values;
};

// Survives state resets: it describes the library's code, not the session.
TStructure_Upward_Calls& Structure_Upward_Calls();

// Each call of the registry, doing nothing while its entry is empty.
void Call_Delete_Series_Values(int32_t AID_Series_Type);
