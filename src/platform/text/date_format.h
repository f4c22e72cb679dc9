// Date-time texts with the platform's format letters.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/date_time.h"
#include "platform/text/format_settings.h"

// Formats a date-time like the platform's FormatDateTime:
//   d dd        day without / with a leading zero
//   m mm        month (minutes when it follows an hour letter, as "hh:mm")
//   yy yyyy     year on two / four digits
//   h hh        hour (0-23)
//   n nn        minutes
//   s ss        seconds
//   z zz zzz    milliseconds on at least 1 / 2 / 3 digits
//   c           the short date format, then the long time format when the time
//               (hours, minutes, seconds) is not 0; an empty format is c
//   ddddd dddddd the short / long date format
//   t tt        the short / long time format
//   "..." '...' text copied as it stands
//   / :         the date and the time separators of the settings
// Letters are case-insensitive; any other character is copied (day and month
// names, ddd and mmm, show as numbers: the settings hold no names). Times are
// rounded to the millisecond first, so 23:59:59.9996 shows the next day.
// A NaN (absent) date-time gives an empty text; one too far from 1899 to
// decode raises EConvertError.
std::string Format_DateTime(std::string_view AFormat, TDateTime ADateTime, const TFormatSettings& ASettings);
std::string Format_DateTime(std::string_view AFormat, TDateTime ADateTime);
