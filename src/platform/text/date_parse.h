// Reading dates and times written in the process's date and time formats.
#pragma once

#include <string_view>

#include "platform/text/date_time.h"

// A date in the order of the process's short date format (day, month and year
// separated by the date separator; a two-digit year is taken in 1950-2049),
// optionally followed by a blank and a time (h:n[:s[.z]]).
bool TryStrToDate(std::string_view AText, TDateTime& ADate);
bool TryStrToDateTime(std::string_view AText, TDateTime& ADateTime);
bool TryStrToTime(std::string_view AText, TDateTime& ATime);
// EConvertError when the text is not a date.
TDateTime StrToDateTime(std::string_view AText);
