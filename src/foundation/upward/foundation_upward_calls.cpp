#include "foundation/upward/foundation_upward_calls.h"

TFoundation_Upward_Calls& Foundation_Upward_Calls() {
  static auto* pCalls = new TFoundation_Upward_Calls();  // never destroyed, like every registry
  return *pCalls;
}
