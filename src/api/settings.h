// Public header of the settings family: the connection settings and the
// installation's configuration file.
#pragma once

#include "foundation/connection_errors.h"
#include "foundation/connection_settings.h"
#include "foundation/korval_settings.h"
