// The public declarations, which hosts include as "lumden/type_names.h".
#pragma once

#include "lumden/type_names.h"
