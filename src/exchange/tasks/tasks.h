// Scheduled tasks inside the exchange layer: their execution, which needs the
// users groups' rights refresh and the exportations' run.
#pragma once

#include "lumden/tasks.h"

// Runs ATask (TS_Task::Execute): a business group's rights refresh, an
// exportation's run; ALog may be nullptr.
void Execute_Task(TS_Task& ATask, TLog* ALog);
// Fills the structure layer's entry that TS_Task::Execute calls; at the
// exchange layer's load.
void Register_Tasks();
