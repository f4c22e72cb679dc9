// Start-up, the session's settings and state accessors, and shutdown.
#pragma once

#include "foundation/helpers/coded_error.h"
#include "foundation/database/db_type.h"
#include "foundation/startup/korval_settings.h"
#include "foundation/log_action_context.h"
#include "foundation/helpers/progress.h"
#include "foundation/startup/session_state.h"
#include "lumden/startup.h"
#include "platform/text/date_time.h"

class TADOConnection;

TADOConnection& Get_KORVAL_Connection();
bool (*Get_Excel_Retrieve_Results())();

// The library's load and unload. Load clears the foundation's state, then runs
// each registered subsystem's load step; unload drops the session's temporary
// tables, runs the subsystems' unload steps (last registered first), then frees
// the foundation's state. Every step of both runs even when one before failed.
void LUMDEN_Load();
void LUMDEN_Unload();
