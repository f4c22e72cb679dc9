// A foundation header using the platform: allowed.
#pragma once

#include "platform/object.h"
