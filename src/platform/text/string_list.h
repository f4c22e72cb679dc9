// The public declarations, which hosts include as "lumden/string_list.h".
#pragma once

#include "lumden/string_list.h"
