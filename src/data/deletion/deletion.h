// Deleting sets of objects, the trash, restoring and duplicating objects:
// the public declarations.
#pragma once

#include "lumden/object_sets_deletion.h"
