// The public declarations, which hosts include as "lumden/image_list.h".
#pragma once

#include "lumden/image_list.h"
