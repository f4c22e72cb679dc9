// Text formatting with the platform's format specifiers.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/text/var_rec.h"

// Formats like the platform's Format: "%" [index ":"] ["-"] [width] ["." precision]
// type, with the types d, u, x, e, f, g, n, m, s, p and "%%". The index is
// digits; a width or precision is digits or "*", which takes the next argument
// (an integer) before the item's own: "%*d" reads two arguments, "%1:*d" the
// second and third. A negative width so taken justifies left, a negative
// precision counts as none. Numbers use the process's decimal and thousand
// separators. A missing argument, a "*" argument that is no integer, a number
// past a million or an unknown type raises EConvertError; a text given to %d or
// a number to %s is written as its text rather than refused, since messages
// must never fail to build.
std::string Format(std::string_view AFormat, std::span<const TVarRec> AArgs);

// The arguments a format reads, by position: one letter per argument, its
// type ("*" for a width or precision taken from the arguments, "?" for a
// position that no directive reads), so "%*d" gives "*d"; nullopt when Format
// would refuse the format itself. Two formats with the same result take the
// same arguments.
std::optional<std::string> Format_Arguments(std::string_view AFormat);

// The arguments stay on the stack: no vector is allocated per message.
template <class... TArgs>
std::string Fmt(std::string_view AFormat, const TArgs&... AArgs) {
  const std::array<TVarRec, sizeof...(TArgs)> Args{TVarRec(AArgs)...};
  return Format(AFormat, Args);
}
