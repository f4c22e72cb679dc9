// The foundation as a registered subsystem: at load it registers the XML
// constructors of its base classes and the comparators of its sort codes.
#pragma once

// Safe to call again: registrations replace themselves.
void Register_Foundation_Classes();
// Registers the foundation in the registry of subsystems (first of all).
void Register_Foundation_Subsystem();
