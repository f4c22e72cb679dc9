// The data layer as a registered subsystem: at load it sets up its state and
// fills the structure layer's upward calls that it implements; at unload it
// frees its state.
#pragma once

// Registers the data layer in the registry of subsystems (after the structure layer).
void Register_Data_Subsystem();
