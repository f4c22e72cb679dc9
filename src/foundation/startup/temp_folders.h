// The library's temporary folders.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "foundation/helpers/coded_error.h"
#include "foundation/log_action_context.h"
#include "lumden/temp_folders.h"
#include "platform/export.h"

// The temporary folder with a trailing "/". In the web context (lacKORVAL_Web) it is the
// installation's "temp/", created when missing and shared by the whole
// installation, the numbered flag ignored. Elsewhere it is the user's own
// folder "KORVAL-<uid>/" of the system temporary folder, mode 0700, created
// when missing and refused (ETemp_Folder_Unsafe) when what is there is not
// that; with ANumbered, a new sub-folder "N/" of it, taken in one step so
// that two calls never share one.
std::string Get_Dir_KORVAL_Temp_For(TLog_Action_Context AContext, const std::string& AInstall_Dir, bool ANumbered);
// The same outside the web context, below ATemp_Base for the account AOwner.
std::string Get_Dir_KORVAL_Temp_In(const std::string& ATemp_Base, uid_t AOwner, bool ANumbered);

