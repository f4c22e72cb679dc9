// The analysis layer as a registered subsystem: at load and unload it
// returns its state to its load-time values.
#pragma once

// Registers the analysis layer in the registry of subsystems (after the data layer).
void Register_Analysis_Subsystem();
