// The structure layer's process-wide state, in one object: the languages read
// at start-up, and the lists of the loaded structure cache that units,
// conversions, series and the metamodel read.
#pragma once

#include <map>
#include <memory>

#include "structure/cache/structure_cache.h"

#include "platform/object_list.h"

class TRM_User;


struct TStructure_State {
  TStructure_State();
  ~TStructure_State();

  // Languages of the installation, read at start-up by Load_Languages: an
  // owning list of TT_Language sorted by identifier. Kept across structure loads.
  std::unique_ptr<TObjectList> OL_Language;
  // The structure cache in place (structure/structure_cache.h): never nullptr,
  // empty until a load succeeds.
  std::unique_ptr<TStructure_Cache> Cache;
  // The loaded structure cache's units and conversions (borrowed; the cache
  // sets them when it is put in place). nullptr while no cache is loaded: the
  // lookups that default to the cache then find nothing.
  TObjectList* rOL_Unit = nullptr;
  TObjectList* rOL_Conversion = nullptr;
  // The loaded cache's object types, attributes (sorted by identifier) and
  // link types, borrowed in the same way: the hints and type names look up
  // names through them and find nothing while no cache is loaded.
  TObjectList* rOL_Object_Type = nullptr;
  TObjectList* rOL_Attribute = nullptr;
  TObjectList* rOL_Link_Type = nullptr;

  // The group cache: the active user's groups (TRM_Users_Group), owning,
  // sorted by identifier; loaded by Load_Users_Groups, kept until the next.
  std::unique_ptr<TObjectList> OL_Users_Group;
  bool bUsers_Groups_Loaded = false;
  // The active user as loaded at activation (login's Open_Active_User),
  // nullptr while nobody is active.
  std::unique_ptr<TRM_User> Active_User;
  // The sections of the cache that higher layers register at their load
  // (Register_Structure_Section), by point.
  std::map<TStructure_Point, TStructure_Section> Sections;
  // A structure load is running: loading is not re-entrant.
  bool bLoading = false;
};

TStructure_State& Structure_State();

// Frees what the state holds and returns it to its load-time values (the
// layer's unload step; tests).
void Reset_Structure_State();
