// Dates and times as days since 1899-12-30 (a double; NaN is an absent date).
#pragma once

#include <cstdint>

#include "lumden/date_time.h"

inline constexpr double MSecsPerDay = 86400000.0;

// The range of dates: years 1 to 9999, the days 0001-01-01 to 9999-12-31 at
// any time of day. The library stores, compares and writes as dates only
// these, and reads no other: SQL parameters on every database kind, the date
// texts of SQLite files, the texts it shows and exports.
inline constexpr int kFirst_Date_Year = 1;
inline constexpr int kLast_Date_Year = 9999;
inline constexpr TDateTime kFirst_Date_Day = -693593;  // 0001-01-01
inline constexpr TDateTime kLast_Date_Day = 2958465;   // 9999-12-31
// Whether a date-time falls on a day of the range (its day is its integer
// part, so 0001-01-01's times run down to -693594, not included); false for
// NaN and the infinities.
constexpr bool Is_In_Date_Range(TDateTime ADateTime) {
  return ADateTime > kFirst_Date_Day - 1 && ADateTime < kLast_Date_Day + 1;
}

// EConvertError for a date or time that does not exist.
TDateTime EncodeDate(int AYear, int AMonth, int ADay);
bool TryEncodeDate(int AYear, int AMonth, int ADay, TDateTime& ADate);
TDateTime EncodeTime(int AHour, int AMinute, int ASecond, int AMillisecond);
bool TryEncodeTime(int AHour, int AMinute, int ASecond, int AMillisecond, TDateTime& ATime);
TDateTime EncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond, int AMillisecond);

// The integer part is the day (negative before 1899-12-30) and the fraction's
// absolute value the time of day, rounded to the millisecond: a time that
// rounds to midnight is the next day's, except on the range's last day,
// which ends at 23:59:59.999.
void DecodeDate(TDateTime ADate, int& AYear, int& AMonth, int& ADay);
void DecodeTime(TDateTime ATime, int& AHour, int& AMinute, int& ASecond, int& AMillisecond);
void DecodeDateTime(TDateTime ADateTime, int& AYear, int& AMonth, int& ADay, int& AHour, int& AMinute, int& ASecond,
                    int& AMillisecond);

// The day number of a date-time and its time of day in steps of a day's
// AUnits_Per_Day (86400 for seconds), rounded to the nearest step, by the
// rule of the decoders above: a time that rounds to midnight is the later
// day's, before 1899-12-30 too, except on the range's last day, which ends
// at its last step. EConvertError for NaN, the infinities and beyond a
// billion days.
void Split_Day_And_Time(TDateTime ADateTime, int64_t AUnits_Per_Day, int64_t& ADay, int64_t& AUnits);

bool IsLeapYear(int AYear);
int DaysInMonth(int AYear, int AMonth);
// 1 for Sunday to 7 for Saturday.
int DayOfWeek(TDateTime ADate);
// The same day of the month AMonths later (the month's last day when it has
// fewer days), same time. Never raises for a date of the range: a month past
// 9999-12 gives +infinity and one before 0001-01 -infinity, later (earlier)
// than every date, so a limit computed so is never reached. EConvertError for
// NaN and the infinities, as DecodeDate.
TDateTime IncMonth(TDateTime ADate, int AMonths);
TDateTime DateOf(TDateTime ADateTime);
TDateTime TimeOf(TDateTime ADateTime);

// The local wall-clock time. Tests replace the clock with Set_Now_Function.
TDateTime Now();
TDateTime Date();
using TNow_Function = TDateTime (*)();
void Set_Now_Function(TNow_Function AFunction);  // nullptr restores the system clock

// Conversions with Unix time (seconds since 1970-01-01 UTC).
TDateTime UnixToDateTime(int64_t ASeconds);
int64_t DateTimeToUnix(TDateTime ADateTime);
