/*
 * Hands out one table of upward calls, built on first use and never freed.
 */
#include "data/upward_calls.h"

TData_Upward_Calls& Data_Upward_Calls() {
  static TData_Upward_Calls* pCalls = new TData_Upward_Calls();
  return *pCalls;
}
