// The public declarations, which hosts include as "lumden/exception.h".
#pragma once

#include "lumden/exception.h"
