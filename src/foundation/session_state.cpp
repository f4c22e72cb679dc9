/*
 * One state object is built on first call; reset assigns defaults.
 */
#include "foundation/session_state.h"

TFoundation_State& Foundation_State() {
  static TFoundation_State gState;
  return gState;
}

void Reset_Foundation_State() { Foundation_State() = TFoundation_State(); }
