// A foundation header in a family folder using the platform: allowed.
#pragma once

#include "platform/text/ustring.h"
