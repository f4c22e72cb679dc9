// The public declarations, which hosts include as "lumden/connection_errors.h".
#pragma once

#include "lumden/connection_errors.h"
