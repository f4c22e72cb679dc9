// The public declarations, which hosts include as "lumden/office.h".
#pragma once

#include "lumden/office.h"
