// The public declarations, which hosts include as "lumden/log_action_context.h".
#pragma once

#include "lumden/log_action_context.h"
