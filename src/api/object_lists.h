// Public header of the object-list family: base objects, expert mode, and the
// functions that find, filter, copy and order objects in lists.
#pragma once

#include "foundation/base_objects.h"
#include "foundation/object_lists.h"
