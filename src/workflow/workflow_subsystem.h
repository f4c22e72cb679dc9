// The workflow layer's registration (called by the generated Register_Subsystems).
#pragma once

void Register_Workflow_Subsystem();
