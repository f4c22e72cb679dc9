// A structure header in a family folder using the foundation: allowed.
#pragma once

#include "foundation/family/uses_below.h"
