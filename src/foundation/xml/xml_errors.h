// The public declarations, which hosts include as "lumden/xml_errors.h".
#pragma once

#include "lumden/xml_errors.h"
