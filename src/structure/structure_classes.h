// What the structure layer registers when the library loads, and what it
// frees when the library unloads.
#pragma once

// The XML constructors of units, conversions, file, table and series types,
// object types, attributes and link types.
// Safe to call again: registrations replace themselves.
void Register_Structure_Classes();

// Frees the layer's state (the language list): the layer's unload step.
void Unload_Structure();
