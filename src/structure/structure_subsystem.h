// The structure layer as a registered subsystem: at load it sets up its state
// and registers its XML classes; at start-up it reads the language list; at
// unload it frees its state.
#pragma once

// The XML constructors of units, conversions, file, table and series types.
// Safe to call again: registrations replace themselves.
void Register_Structure_Classes();
// Registers the structure layer in the registry of subsystems (after the foundation).
void Register_Structure_Subsystem();
