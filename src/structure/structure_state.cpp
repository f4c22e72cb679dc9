#include "structure/structure_state.h"

TStructure_State::TStructure_State() : OL_Language(std::make_unique<TObjectList>(true)) {}
TStructure_State::~TStructure_State() = default;

TStructure_State& Structure_State() {
  // Never destroyed: the unload step frees what it holds, and may run after
  // static objects are gone.
  static TStructure_State* pState = new TStructure_State();
  return *pState;
}

void Reset_Structure_State() {
  TStructure_State& State = Structure_State();
  State.OL_Language->Clear();
  State.rOL_Unit = nullptr;
  State.rOL_Conversion = nullptr;
}
