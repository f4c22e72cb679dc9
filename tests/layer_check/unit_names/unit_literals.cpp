// A unit whose first file holds braces in its literals before a name that
// its second file defines too.
#include "foundation/literals_first.cpp"
#include "foundation/literals_second.cpp"
