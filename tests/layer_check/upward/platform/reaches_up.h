// A platform header reaching up into the foundation: the check refuses it.
#pragma once

#include "foundation/startup.h"
