// The public declarations, which hosts include as "lumden/variant.h".
#pragma once

#include "lumden/variant.h"
