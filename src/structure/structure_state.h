// The structure layer's process-wide state, in one object: the languages read
// at start-up, and the lists of the loaded structure cache that units,
// conversions and series read.
#pragma once

#include <memory>

#include "platform/object_list.h"

struct TStructure_State {
  TStructure_State();
  ~TStructure_State();

  // Languages of the installation, read at start-up by Load_Languages: an
  // owning list of TT_Language sorted by identifier. Kept across structure loads.
  std::unique_ptr<TObjectList> OL_Language;
  // The loaded structure cache's units and conversions (borrowed; the cache
  // sets them when a load succeeds). nullptr while no cache is loaded: the
  // lookups that default to the cache then find nothing.
  TObjectList* rOL_Unit = nullptr;
  TObjectList* rOL_Conversion = nullptr;
};

TStructure_State& Structure_State();

// Frees what the state holds and returns it to its load-time values (the
// layer's unload step; tests).
void Reset_Structure_State();
