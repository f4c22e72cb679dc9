// Dates and times as days since 1899-12-30 (a double; NaN is an absent date).
#pragma once

#include <cstdint>

#include "lumden/date_time.h"

inline constexpr double MSecsPerDay = 86400000.0;

// EConvertError for a date or time that does not exist.
TDateTime EncodeDate(int AYear, int AMonth, int ADay);
bool TryEncodeDate(int AYear, int AMonth, int ADay, TDateTime& ADate);
TDateTime EncodeTime(int AHour, int AMinute, int ASecond, int AMillisecond);
bool TryEncodeTime(int AHour, int AMinute, int ASecond, int AMillisecond, TDateTime& ATime);
TDateTime EncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond, int AMillisecond);

// The integer part is the day (negative before 1899-12-30) and the fraction's
// absolute value the time of day, rounded to the millisecond.
void DecodeDate(TDateTime ADate, int& AYear, int& AMonth, int& ADay);
void DecodeTime(TDateTime ATime, int& AHour, int& AMinute, int& ASecond, int& AMillisecond);
void DecodeDateTime(TDateTime ADateTime, int& AYear, int& AMonth, int& ADay, int& AHour, int& AMinute, int& ASecond,
                    int& AMillisecond);

bool IsLeapYear(int AYear);
int DaysInMonth(int AYear, int AMonth);
// 1 for Sunday to 7 for Saturday.
int DayOfWeek(TDateTime ADate);
// The same day of the month AMonths later (the month's last day when it has fewer days), same time.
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
