// The public declarations, which hosts include as "lumden/export.h".
#pragma once

#include "lumden/export.h"
