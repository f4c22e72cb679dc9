// The public declarations, which hosts include as "lumden/object.h".
#pragma once

#include "lumden/object.h"
