// What runs when the library is loaded into a host and when it is unloaded.
// Every layer registers itself first (Register_Subsystems, generated from the
// layer table), then the load runs each registered load step in layer order:
// explicit calls rather than registrars in the static layer libraries, which
// the linker could drop from programs that do not name them.
#include "foundation/startup/startup.h"

void Register_Subsystems();

namespace {
[[gnu::constructor]] void Load_Library() {
  Register_Subsystems();
  LUMDEN_Load();
}

[[gnu::destructor]] void Unload_Library() { LUMDEN_Unload(); }
}  // namespace
