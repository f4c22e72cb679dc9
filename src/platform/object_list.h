// The public declarations, which hosts include as "lumden/object_list.h".
#pragma once

#include "lumden/object_list.h"
