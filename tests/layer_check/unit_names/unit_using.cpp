// A unit whose first file makes using-directives that reach the second.
#include "foundation/using_directives.cpp"
#include "foundation/first.cpp"
