// Calls from the data layer into layers above it (models, requirement lists,
// workflow...). The data layer owns this registry and calls each entry at its
// place; the layer that implements the call fills it when it registers
// itself. Until then an entry is empty and the call does nothing: each entry
// says why that loses nothing, or raises EDev "not available yet" where
// silence would lose data.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct TData_Upward_Calls {
  // The name of a requirement list (analysis layer), shown for the actions
  // on one. Empty: no requirement list exists without that layer, and the
  // name is left empty.
  std::function<std::string(int32_t AID_Requirement_List)> Get_Requirement_List_Name;
};

// Survives state resets: it describes the library's code, not the session.
TData_Upward_Calls& Data_Upward_Calls();
