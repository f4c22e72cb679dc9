// The public declarations, which hosts include as "lumden/var_rec.h".
#pragma once

#include "lumden/var_rec.h"
