#include "foundation/database/temporary_ids.h"

#include <climits>

#include "foundation/helpers/coded_error.h"
#include "foundation/startup/session_state.h"

int32_t Get_Next_Temporary_ID() {
  int32_t& iNext = Foundation_State().iNext_Temporary_ID;
  // Going on would wrap to positive identifiers, which name written objects.
  if (iNext == INT32_MIN) throw EDev("Get_Next_Temporary_ID", "no temporary identifier is left.");
  return iNext--;
}
