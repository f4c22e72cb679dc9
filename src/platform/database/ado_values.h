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
// "yyyy-mm-dd", optionally followed by " hh:nn:ss" or "Thh:nn:ss[.zzz]": what
// SQLite files hold for dates. Only a day that exists and a time of 00:00:00
// to 23:59:59 (a fraction of a second allowed), with nothing but blanks
// around: false for anything else, never another day.
bool Text_To_DateTime(std::string_view AText, double& AValue);
// Whether a number read as a date names a day of years 1 to 9999, the days
// the platform shows (false for NaN and the infinities).
bool Is_Date_Number(double AValue);

// Calendar fields and the platform's date-time; seconds are what the
// databases keep here, so a date-time is rounded to the nearest one.
TDateTime Tm_To_DateTime(const std::tm& ATm);
std::tm DateTime_To_Tm(double ADateTime);
TDateTime Fields_To_DateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond);

// The text an SQLite file holds for a date: "yyyy-mm-dd hh:nn:ss".
std::string Tm_To_SQL_Text(const std::tm& ATm);
// The platform's usual text of a date-time.
std::string Tm_Text(const std::tm& ATm);
