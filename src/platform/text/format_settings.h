// The process's number and date formats, held by the library itself.
#pragma once

#include <string>

// The library never changes the C locale; every conversion between numbers,
// dates and texts reads these settings instead.
struct TFormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string LongDateFormat = "dd mmmm yyyy";
  std::string ShortTimeFormat = "hh:nn";
  std::string LongTimeFormat = "hh:nn:ss";
  std::string CurrencyString = "\xE2\x82\xAC";  // the euro sign
  int CurrencyDecimals = 2;
};

// The one process-wide instance, in the platform's state: the library's
// unload puts the defaults back.
TFormatSettings& FormatSettings();
