// Text formatting with the platform's format specifiers.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/var_rec.h"

// Formats like the platform's Format: "%" [index ":"] ["-"] [width] ["." precision]
// type, with the types d, u, x, e, f, g, n, m, s, p and "%%". Numbers use the
// process's decimal and thousand separators. A missing argument or an unknown
// type raises EConvertError; a text given to %d or a number to %s is written as
// its text rather than refused, since messages must never fail to build.
std::string Format(std::string_view AFormat, const TVarRecs& AArgs);

template <class... TArgs>
std::string Fmt(std::string_view AFormat, const TArgs&... AArgs) {
  return Format(AFormat, TVarRecs{TVarRec(AArgs)...});
}
