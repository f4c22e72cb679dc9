// A public header whose comment sends a host to the source tree, which an
// installed prefix lacks (see foundation/session_state.h). The paths of an
// installation (Administration/Configuration/KORVAL.exml) and of the public
// tree (lumden/export.h) are no such pointer.
#pragma once

#include "lumden/export.h"
