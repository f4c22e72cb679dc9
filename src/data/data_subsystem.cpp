#include "data/data_subsystem.h"

#include <utility>

#include "data/data_state.h"
#include "data/value_kinds.h"
#include "data/value_tables.h"
#include "foundation/subsystems.h"
#include "structure/upward_calls.h"

void Register_Data_Subsystem() {
  TSubsystem Data;
  Data.sName = "data";
  Data.Load = [] {
    Reset_Data_State();
    Register_Value_Kinds();
    // A series type's deletion takes its series and their cells with it.
    Structure_Upward_Calls().Delete_Series_Values = [](int32_t AID_Series_Type) {
      Delete_Donnee_Colonne(AID_Series_Type, -101);
    };
  };
  Data.Unload = Reset_Data_State;
  Register_Subsystem(std::move(Data));
}
