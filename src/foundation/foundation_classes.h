// What the foundation registers when the library loads: the XML constructors
// of its base classes and the comparators of its sort codes.
#pragma once

// Safe to call again: registrations replace themselves.
void Register_Foundation_Classes();
