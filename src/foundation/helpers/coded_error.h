// The public declarations, which hosts include as "lumden/coded_error.h".
#pragma once

#include "lumden/coded_error.h"
