#include "data/data_subsystem.h"

#include <utility>

#include "data/action_log.h"
#include "data/data_state.h"
#include "data/log_section.h"
#include "foundation/subsystems.h"

void Register_Data_Subsystem() {
  TSubsystem Data;
  Data.sName = "data";
  Data.Load = [] {
    Reset_Data_State();
    Register_Log_Section();
  };
  Data.Unload = Reset_Data_State;
  Data.Handle_Action = Handle_Action;
  Register_Subsystem(std::move(Data));
}
