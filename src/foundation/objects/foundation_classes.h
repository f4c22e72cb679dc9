// Kept for includes written before the foundation became a subsystem.
#pragma once

#include "foundation/foundation_subsystem.h"
