// Calls from the foundation into layers above it (besides login's, in
// login_calls.h), grouped by the layer that fills them in its Load.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/log_action_context.h"
#include "foundation/upward/upward_entries.h"
#include "lumden/log_action_type.h"

struct TFoundation_Upward_Calls {
  // --- the data layer's action log
  // Records a user action (login's opening and closing of the session):
  // action type, type code and identifier of what was acted on, context,
  // comments. Empty while the data layer is not built: no log exists, so
  // nothing is recorded.
  TUpward_Entry<void(TLog_Action_Type AType, int32_t ATD_Object, int32_t AID_Object, TLog_Action_Context AContext,
                     const std::string& AComments)>
      Handle_Action{"Foundation_Upward_Calls().Handle_Action", "data", ueNothing};

  // --- the workflow client
  // Probes the workflow services at the configured address (the connection
  // settings' check); a failure raises. Empty while the client is not built:
  // the check refuses the address with EWF_Connection (289), "Le client de
  // workflow n'est pas disponible dans cette version.".
  TUpward_Entry<void(const std::string& AURL_Workflow)> Check_WF_Services{
      "Foundation_Upward_Calls().Check_WF_Services", "workflow", ueNothing};
};

// Survives state resets: it describes the library's code, not the session.
TFoundation_Upward_Calls& Foundation_Upward_Calls();
