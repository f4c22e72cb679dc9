// A unit whose two files both define Helper in their anonymous namespaces,
// and whose second file defines one there named like a function of a
// platform header.
#include "foundation/first.cpp"
#include "foundation/second.cpp"
