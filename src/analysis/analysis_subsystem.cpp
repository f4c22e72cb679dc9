#include "analysis/analysis_subsystem.h"

#include <utility>

#include "analysis/analysis_state.h"
#include "foundation/subsystems.h"

void Register_Analysis_Subsystem() {
  TSubsystem Analysis;
  Analysis.sName = "analysis";
  Analysis.Load = Reset_Analysis_State;
  Analysis.Unload = Reset_Analysis_State;
  Register_Subsystem(std::move(Analysis));
}
