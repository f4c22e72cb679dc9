// Public header of the errors hosts catch: the platform's plain exceptions and
// the coded errors with their numeric codes.
#pragma once

#include "foundation/coded_error.h"
#include "foundation/xml_helpers.h"
#include "platform/exception.h"
