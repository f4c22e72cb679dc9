// What runs when the library is loaded into a host and when it is unloaded.
// Each subsystem registers its XML constructors and sort comparators with the
// foundation: explicit calls rather than registrars in the static layer
// libraries, which the linker could drop from programs that do not name them.
#include "foundation/foundation_classes.h"
#include "foundation/startup.h"
#include "structure/languages.h"
#include "structure/structure_classes.h"

namespace {
[[gnu::constructor]] void Load_Library() {
  LUMDEN_Load();
  Register_Foundation_Classes();
  Register_Structure_Classes();
  Startup_Hooks().Load_Languages = Load_Languages;
  // Later subsystems add their Register_..._Classes() calls here, in layer order.
}

// Layers unload in reverse order; each step runs even when one before it failed.
[[gnu::destructor]] void Unload_Library() {
  try {
    Unload_Structure();
  } catch (...) {
  }
  LUMDEN_Unload();
}
}  // namespace
