// Converting values between units: the public declarations.
#pragma once

#include <cstdint>

#include "lumden/conversions.h"
