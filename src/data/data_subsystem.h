// The data layer as a registered subsystem: at load it sets up its state,
// registers its sections of the structure cache and fills the structure
// layer's upward calls that it implements; it records the actions that lower
// layers report (Handle_Action); at unload it frees its state.
#pragma once

// Registers the data layer in the registry of subsystems (after the structure layer).
void Register_Data_Subsystem();
