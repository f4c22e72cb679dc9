// A public header that needs an internal one: hosts could not build with it.
#pragma once

#include <string>

#include "foundation/session_state.h"
#include "lumden/export.h"
