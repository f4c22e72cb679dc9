// Uses the public tree: allowed.
#pragma once

#include "lumden/export.h"
