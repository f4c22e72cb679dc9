// The public declarations, which hosts include as "lumden/task_log.h".
#pragma once

#include "lumden/task_log.h"
