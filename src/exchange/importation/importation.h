// The importation inside the library: the object manager, the run and the
// XML entry points of lumden/importation.h.
#pragma once

#include "lumden/importation.h"
