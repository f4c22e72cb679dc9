// Whether an address answers: an HTTP HEAD request.
#pragma once

#include <string>

#include "platform/web/http_transport.h"

// True for a 2xx answer. Anything else (another status, no answer) is
// false, or raised with ARaise: EHTTP_Error with the status or the
// transport's own text.
bool URL_Exists(const std::string& AURL, bool ARaise, const THTTP_Options& AOptions);
