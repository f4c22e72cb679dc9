#include "data/data_subsystem.h"

#include <utility>

#include "data/data_state.h"
#include "data/object_lifecycle.h"
#include "foundation/subsystems.h"
#include "structure/upward_calls.h"

namespace {
// The structure layer's calls that the data layer answers.
void Fill_Structure_Upward_Calls() {
  TStructure_Upward_Calls& Calls = Structure_Upward_Calls();
  // An object type's or an information attribute's objects go for good, with
  // their sources and whole cascade.
  Calls.Delete_Objects = [](int32_t ATD, int32_t AID) { Delete_Object(AID, ATD, true, true); };
}
}  // namespace

void Register_Data_Subsystem() {
  TSubsystem Data;
  Data.sName = "data";
  Data.Load = [] {
    Reset_Data_State();
    Fill_Structure_Upward_Calls();
  };
  Data.Unload = Reset_Data_State;
  Register_Subsystem(std::move(Data));
}
