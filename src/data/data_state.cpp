#include "data/data_state.h"

TData_State::TData_State() = default;
TData_State::~TData_State() = default;
TData_State& TData_State::operator=(TData_State&&) = default;

TData_State& Data_State() {
  // Never destroyed: the unload step frees what it holds, and may run after
  // static objects are gone.
  static TData_State* pState = new TData_State();
  return *pState;
}

void Reset_Data_State() {
  Data_State() = TData_State();
}
