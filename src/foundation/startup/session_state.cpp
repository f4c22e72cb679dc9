#include "foundation/startup/session_state.h"

#include "foundation/startup/korval_settings.h"
#include "foundation/helpers/progress.h"
#include "platform/files/image_list.h"
#include "platform/database/ado_query.h"

TFoundation_State::TFoundation_State() = default;
TFoundation_State::~TFoundation_State() = default;
TFoundation_State::TFoundation_State(TFoundation_State&&) noexcept = default;
TFoundation_State& TFoundation_State::operator=(TFoundation_State&&) noexcept = default;

TFoundation_State& Foundation_State() {
  // Never destroyed: the library's unload step frees what it holds, and may run
  // after static objects are gone.
  static TFoundation_State* pState = new TFoundation_State();
  return *pState;
}

void Reset_Foundation_State() { Foundation_State() = TFoundation_State(); }
