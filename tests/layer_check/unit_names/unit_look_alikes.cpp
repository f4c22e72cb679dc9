// A unit whose second file holds, in a raw string and a comment only, a
// definition of the name its first file defines.
#include "foundation/first.cpp"
#include "foundation/look_alikes.cpp"
