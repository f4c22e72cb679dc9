#include "structure/structure_subsystem.h"

#include <utility>

#include "foundation/subsystems.h"
#include "structure/languages/active_language.h"
#include "structure/languages/languages.h"
#include "structure/structure_state.h"
#include "structure/users/user_login.h"

void Register_Structure_Subsystem() {
  TSubsystem Structure;
  Structure.sName = "structure";
  Structure.Load = [] {
    Reset_Structure_State();
    Register_Structure_Classes();
    // Login finds the active language in the language list.
    Fill_Language_Calls();
    // Login's users, groups and passwords.
    Fill_User_Login_Calls();
  };
  // The names of structure items in the active language.
  Structure.Startup_Steps[sstBase_Callbacks] = Install_Name_Callbacks;
  // The installation's languages, once the database is at the library's revision.
  Structure.Startup_Steps[sstResources_Ready] = Load_Languages;
  Structure.Unload = Reset_Structure_State;
  Register_Subsystem(std::move(Structure));
}
