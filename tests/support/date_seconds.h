// The second a date-time read back names, as a text to compare with one
// written by hand: "yyyy-mm-dd hh:nn:ss", "none" for no date (NaN or an
// infinity); the milliseconds apart.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/text/date_time.h"

inline std::string Second_Of(TDateTime ADateTime, int* AMilliseconds = nullptr) {
  if (!std::isfinite(ADateTime)) return "none";
  int y, mo, d, h, mi, s, ms;
  DecodeDateTime(ADateTime, y, mo, d, h, mi, s, ms);
  if (AMilliseconds) *AMilliseconds = ms;
  char sText[40];
  std::snprintf(sText, sizeof sText, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
  return sText;
}
