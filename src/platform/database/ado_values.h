// Conversions between the values the database backends hold (texts, numbers,
// calendar fields) and the platform's: shared by the query's fields and by
// each backend.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/text/date_time.h"

// The text without the blanks around it.
std::string_view Trim_Blanks(std::string_view AText);
// Whole texts only (blanks around allowed): "12", "+12", "-3".
bool Text_To_Int64(std::string_view AText, int64_t& AValue);
// Either decimal mark.
bool Text_To_Double(std::string_view AText, double& AValue);
// A date-time from its text, as SQLite files hold dates: "yyyy-mm-dd" or
// "yyyy-mm-dd hh:nn:ss" as the library writes them, or any other form of
// this grammar, which other programs write:
//   text      = blank* date [separator time] blank*
//   date      = field "-" field "-" field        year, month, day
//   time      = field ":" field ":" field ["." digit+]
//   separator = "T" | "t" | blank+
//   field     = 1 to 9 digits
//   blank     = space, tab, line feed, vertical tab, form feed, carriage return
// The day must exist within years 1 to 9999 (Is_In_Date_Range) and the time
// lie between 00:00:00 and 23:59:59. The fraction of a second is kept to the
// nearest millisecond, but never rounds up into the next second: however many
// digits it has, the second, minute, hour and day stay the text's. False for
// anything else (a time zone, other text, a NUL), never another date.
bool Text_To_DateTime(std::string_view AText, double& AValue);

// Calendar fields and the platform's date-time; seconds are what the
// databases keep here, so a date-time is rounded to the nearest one (from
// 23:59:59.5 on, a time is the next day's midnight), except that the range's last
// second stays the last: nothing is stored past 9999-12-31 23:59:59.
// DateTime_To_Tm raises EConvertError for a date-time outside the range
// (Is_In_Date_Range), NaN and the infinities included.
TDateTime Tm_To_DateTime(const std::tm& ATm);
std::tm DateTime_To_Tm(double ADateTime);
TDateTime Fields_To_DateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond);

// The text an SQLite file holds for a date: "yyyy-mm-dd hh:nn:ss", the year
// on four digits, so that texts sort as their dates. EConvertError for a year
// outside the range.
std::string Tm_To_SQL_Text(const std::tm& ATm);
// The platform's usual text of a date-time.
std::string Tm_Text(const std::tm& ATm);
