// A unit whose files define one name static and in an anonymous namespace,
// and one static named like a function of a platform header.
#include "foundation/static_first.cpp"
#include "foundation/static_second.cpp"
#include "foundation/first.cpp"
