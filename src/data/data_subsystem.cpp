#include "data/data_subsystem.h"

#include <utility>

#include "data/data_state.h"
#include "foundation/subsystems.h"

void Register_Data_Subsystem() {
  TSubsystem Data;
  Data.sName = "data";
  Data.Load = Reset_Data_State;
  Data.Unload = Reset_Data_State;
  Register_Subsystem(std::move(Data));
}
