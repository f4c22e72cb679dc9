// A foundation header in a family folder reaching up into the structure: the check refuses it.
#pragma once

#include "foundation/family/uses_below.h"
#include "structure/units/units.h"
