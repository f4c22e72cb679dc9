// Returns the process to what the library's load leaves: a fresh session and
// the registrations of classes and sort codes that the load makes. Fixtures
// that change registrations call it before and after each test.
#pragma once

#include "foundation/foundation_subsystem.h"
#include "foundation/startup/session_state.h"

inline void Reset_To_Load_State() {
  Reset_Foundation_State();
  Class_Registry() = TClass_Registry();
  Register_Foundation_Classes();
}
