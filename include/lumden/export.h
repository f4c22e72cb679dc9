// Visibility of what hosts may use: exported functions and shared classes.
#pragma once

// The public headers are written in C++20 (the defaulted comparisons of
// lumden/variant.h, for one): with an older standard a host would fail deep
// inside one of them, so it stops here with what to do.
#if __cplusplus < 202002L
#error "LUMDEN's headers need C++20: compile the host with -std=c++20 (or a later standard)"
#endif

// The library is built with hidden visibility; only what carries this mark is
// in its dynamic symbol table (functions, and classes with their vtables and
// type info so that hosts can call virtual operations and catch exceptions).
#define LUMDEN_API __attribute__((visibility("default")))

// An exported function: C linkage, so that its name is exactly the name hosts
// look up, and default visibility.
#define LUMDEN_EXPORT extern "C" LUMDEN_API
