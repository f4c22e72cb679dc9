/*
 * Holds the single upward-call table, created on first use.
 */
#include "analysis/upward_calls.h"

TAnalysis_Upward_Calls& Analysis_Upward_Calls() {
  static TAnalysis_Upward_Calls* pCalls = new TAnalysis_Upward_Calls();
  return *pCalls;
}
