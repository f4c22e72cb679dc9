// What runs when the library is loaded into a host and when it is unloaded.
// Each subsystem registers its XML constructors and sort comparators with the
// foundation: explicit calls rather than registrars in the static layer
// libraries, which the linker could drop from programs that do not name them.
#include "foundation/foundation_classes.h"
#include "foundation/startup.h"

namespace {
[[gnu::constructor]] void Load_Library() {
  LUMDEN_Load();
  Register_Foundation_Classes();
  // Later subsystems add their Register_..._Classes() calls here, in layer order.
}

[[gnu::destructor]] void Unload_Library() { LUMDEN_Unload(); }
}  // namespace
