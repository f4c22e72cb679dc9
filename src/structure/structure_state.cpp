#include "structure/structure_state.h"

#include "structure/cache/structure_cache.h"
#include "structure/users/users.h"

TStructure_State::TStructure_State()
    : OL_Language(std::make_unique<TObjectList>(true)),
      Cache(std::make_unique<TStructure_Cache>()),
      OL_Users_Group(std::make_unique<TObjectList>(true)) {}
TStructure_State::~TStructure_State() = default;

TStructure_State& Structure_State() {
  // Never destroyed: the unload step frees what it holds, and may run after
  // static objects are gone.
  static TStructure_State* pState = new TStructure_State();
  return *pState;
}

void Reset_Structure_State() {
  TStructure_State& State = Structure_State();
  State.rOL_Unit = nullptr;
  State.rOL_Conversion = nullptr;
  State.rOL_Object_Type = nullptr;
  State.rOL_Attribute = nullptr;
  State.rOL_Link_Type = nullptr;
  State.OL_Users_Group->Clear();
  State.bUsers_Groups_Loaded = false;
  // The cache's attributes may read translations: it goes before the languages.
  State.Cache = std::make_unique<TStructure_Cache>();
  State.OL_Language->Clear();
  State.Active_User.reset();
  // After the cache: its destruction asks the sections to empty their lists.
  // The layers that register sections do so again at their load.
  State.Sections.clear();
  State.bLoading = false;
}
