// The shared library's own unit: the exported functions of every family are
// defined in their subsystems and linked in whole.
#include "lumden/lumden.h"
