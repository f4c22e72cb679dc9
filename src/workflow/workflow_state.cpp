/*
 * Builds the single process-wide TWorkflow_State on first use. A reset move-assigns a freshly
 * built state, which frees the list, processes and bindings the old one held.
 */
#include "workflow/workflow_state.h"

#include <chrono>
#include <thread>

namespace {
void Sleep_For(int32_t AMilliseconds) {
  if (AMilliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(AMilliseconds));
}
}  // namespace

TWorkflow_State::TWorkflow_State() : OL_WF_Process(std::make_unique<TObjectList>(true)), Sleep(Sleep_For) {}
TWorkflow_State::~TWorkflow_State() = default;

TWorkflow_State& Workflow_State() {
  // Never destroyed by the runtime: unload frees what it holds.
  static TWorkflow_State* pState = new TWorkflow_State();
  return *pState;
}

void Reset_Workflow_State() { Workflow_State() = TWorkflow_State(); }
