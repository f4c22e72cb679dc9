// The data suites' fixture: the structure suites' fixture with the data layer
// registered and loaded after the structure layer, as the library's load does.
#pragma once

#include "data/data_state.h"
#include "data/data_subsystem.h"
#include "data/upward_calls.h"
#include "structure/structure_fixture.h"

inline void Load_Data_As_The_Library() {
  Clear_Subsystems();
  Register_Foundation_Subsystem();
  Register_Structure_Subsystem();
  Register_Data_Subsystem();
  LUMDEN_Load();
  Set_Callback_XML_Name(TD_To_XML_Tag);
}
inline void Unload_Data_As_The_Library() {
  Unload_As_The_Library();
  Data_Upward_Calls() = TData_Upward_Calls();
}

class Data_On_Database : public Structure_On_Database {
 protected:
  void Load_Layers() override { Load_Data_As_The_Library(); }
  void Unload_Layers() override { Unload_Data_As_The_Library(); }
};
