// Visibility of what hosts may use: exported functions and shared classes.
#pragma once

// The library is built with hidden visibility; only what carries this mark is
// in its dynamic symbol table (functions, and classes with their vtables and
// type info so that hosts can call virtual operations and catch exceptions).
#define LUMDEN_API __attribute__((visibility("default")))

// An exported function: C linkage, so that its name is exactly the name hosts
// look up, and default visibility.
#define LUMDEN_EXPORT extern "C" LUMDEN_API
