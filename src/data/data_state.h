// The data layer's process-wide state, in one object. Each part of the layer
// adds its members here (its registries of kinds, its session lists) and
// frees them in Reset_Data_State, which the layer's unload step runs.
#pragma once

struct TData_State {
  TData_State();
  ~TData_State();
};

TData_State& Data_State();

// Frees what the state holds and returns it to its load-time values (the
// layer's unload step; tests).
void Reset_Data_State();
