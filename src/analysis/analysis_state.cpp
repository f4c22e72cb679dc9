#include "analysis/analysis_state.h"

#include "analysis/statistics/statistics_graphs.h"

TAnalysis_State::TAnalysis_State()
    : Draw_Graphs(Draw_Graphs_With_Office), OL_Equivalence_Set(std::make_unique<TObjectList>(true)) {}
TAnalysis_State::~TAnalysis_State() = default;
TAnalysis_State::TAnalysis_State(TAnalysis_State&&) = default;
TAnalysis_State& TAnalysis_State::operator=(TAnalysis_State&&) = default;

TAnalysis_State& Analysis_State() {
  // Never destroyed: the unload step resets it, and may run after static
  // objects are gone.
  static TAnalysis_State* pState = new TAnalysis_State();
  return *pState;
}

void Reset_Analysis_State() { Analysis_State() = TAnalysis_State(); }
