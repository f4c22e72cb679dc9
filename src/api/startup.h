// Public header of the start-up family: initialisation, the session's settings
// and state, the installation's paths, shutdown.
#pragma once

#include "foundation/paths.h"
#include "foundation/startup.h"
