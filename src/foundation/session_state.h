// Process-wide state of the foundation: one instance, cleared when the library loads.
#pragma once

#include <cstdint>
#include <string>

// Callbacks through which base objects translate names and choose XML element
// names; start-up installs them, and all are empty when the library loads.
using TCallback_Set_Name = bool (*)(int32_t ATD, int32_t AID, const std::string& AName);
using TCallback_Get_Name = std::string (*)(int32_t ATD, int32_t AID);
using TCallback_XML_Name = std::string (*)(int32_t ATD);

struct TFoundation_State {
  bool bExpert_Mode = false;
  TCallback_Set_Name Callback_Set_Name = nullptr;
  TCallback_Get_Name Callback_Get_Name = nullptr;
  TCallback_XML_Name Callback_XML_Name = nullptr;
  // Temporary identifiers of objects not yet written: -1, -2, -3...
  int32_t iNext_Temporary_ID = -1;
};

TFoundation_State& Foundation_State();
// Back to the values at load.
void Reset_Foundation_State();
