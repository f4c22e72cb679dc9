/*
 * Gives the one upward-call table, created on first use and never freed.
 */
#include "structure/upward_calls.h"

TStructure_Upward_Calls& Structure_Upward_Calls() {
  static TStructure_Upward_Calls* pCalls = new TStructure_Upward_Calls();
  return *pCalls;
}
