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
//   date      = ["-"] field "-" field "-" field        year, month, day
//   time      = field ":" field ":" field ["." digit+]
//   separator = "T" | "t" | blank+
//   field     = 1 to 9 digits
//   blank     = space, tab, line feed, vertical tab, form feed, carriage return
// The fields then follow Fields_To_DateTime: a day of years 1 to 9999 reads
// as itself, a year past or before them as the range's end. The fraction of
// a second is kept to the nearest millisecond, but never rounds up into the
// next second: however many digits it has, the second, minute, hour and day
// stay the text's. False for anything else (a day the month lacks, a time
// zone, other text, a NUL), never another date.
bool Text_To_DateTime(std::string_view AText, double& AValue);

// The date-time that calendar fields name, by the one rule of every date a
// database holds, whichever kind it is: the month must have the day (by the
// Gregorian calendar, which counts any year, 0 and those before it
// included) and the time lie between 00:00:00.000 and 23:59:59.999. A day of
// years 1 to 9999 (Is_In_Date_Range) is itself. A later year (10000 and
// beyond) reads as 9999-12-31 23:59:59 and an earlier one (0 and before) as
// 0001-01-01 00:00:00: older writers of this library stored the range's ends
// and dates beyond them so, and MariaDB keeps year 0; refusing them would
// make their whole row unreadable (a user's, for one, who then could not log
// in). False for the rest (a month or day 0, such as MariaDB's 2024-00-10),
// never a made-up day.
bool Fields_To_DateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond, int AMillisecond,
                        double& AValue);
// The fields as "yyyy-mm-dd hh:nn:ss" (the year on four characters at
// least): the text of a date that reads as no date.
std::string Fields_Text(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond);

// Calendar fields and the platform's date-time; seconds are what the
// databases keep here, so a date-time is rounded to the nearest one (from
// 23:59:59.5 on, a time is the next day's midnight), except that the range's last
// second stays the last: nothing is stored past 9999-12-31 23:59:59.
// DateTime_To_Tm raises EConvertError for a date-time outside the range
// (Is_In_Date_Range), NaN and the infinities included; Tm_To_DateTime reads
// the fields by Fields_To_DateTime, EConvertError when they name no day.
TDateTime Tm_To_DateTime(const std::tm& ATm);
std::tm DateTime_To_Tm(double ADateTime);

// The text an SQLite file holds for a date: "yyyy-mm-dd hh:nn:ss", the year
// on four digits, so that texts sort as their dates. EConvertError for a year
// outside the range.
std::string Tm_To_SQL_Text(const std::tm& ATm);
// The platform's usual text of a date-time.
std::string Tm_Text(const std::tm& ATm);
