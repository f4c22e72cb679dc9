// The data manager's public part and what only the library uses of it.
#pragma once

#include "lumden/data_manager.h"
