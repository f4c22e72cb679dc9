// What runs when the library is loaded into a host: each subsystem registers
// its XML constructors and sort comparators with the foundation. Explicit
// calls rather than registrars in the static layer libraries, which the linker
// could drop from programs that do not name them.
#include "foundation/foundation_classes.h"

namespace {
[[gnu::constructor]] void Register_Library_Classes() {
  Register_Foundation_Classes();
  // Later subsystems add their Register_..._Classes() calls here, in layer order.
}
}  // namespace
