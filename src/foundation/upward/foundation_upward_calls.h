// Calls from the foundation into layers above it (besides login's, in
// login_calls.h), grouped by the layer that fills them in its Load.
#pragma once

#include <string>

#include "foundation/upward/upward_entries.h"

struct TFoundation_Upward_Calls {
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
