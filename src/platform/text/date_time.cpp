/*
 * Converts between TDateTime values, counted in days from 1899-12-30 with the time of day as the
 * fraction, and civil dates and times. Encoders check their fields and turn a date into a day
 * number with Days_From_Civil shifted by kEpoch_Offset. Decoders pass through Split_Day_And_Time,
 * which rounds the fraction to the millisecond, then through Civil_From_Days. Before 1899-12-30
 * the time is the fraction's absolute value, so each place that joins a date and a time adds or
 * subtracts by the date's sign. Now reads the system clock unless a function was set in gNow.
 */
#include "platform/text/date_time.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "platform/exception.h"

namespace {
// Days from 1970-01-01 of a civil date (proleptic Gregorian).
int64_t Days_From_Civil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March so that the leap day ends the year, and January and February
  // belong to the previous year. Tracing 1970-01-01 gives y 1969, doy 306, doe 135080 and era 4,
  // and 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  // Floor division into 400-year eras of 146097 days, for negative years as well.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year: (153 * month index + 2) / 5 is the number of days before that
  // month, 0 for March and 306 for January.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void Civil_From_Days(int64_t z, int& AYear, int& AMonth, int& ADay) {
  // Inverse of Days_From_Civil: after this shift, day 0 is 0000-03-01.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Year of the era with the leap days discounted; the last day of an era, doe 146096, still gives
  // 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // January and February go back to the following calendar year.
  AYear = static_cast<int>(y + (m <= 2));
  AMonth = static_cast<int>(m);
  ADay = static_cast<int>(d);
}

const int64_t kEpoch_Offset = Days_From_Civil(1899, 12, 30);  // -25569

// Day number and milliseconds of the day, the time rounded to the millisecond.
void Split(TDateTime ADateTime, int64_t& ADay, int64_t& AMs) {
  // Rounds to milliseconds, the unit that every decoder reads.
  Split_Day_And_Time(ADateTime, static_cast<int64_t>(MSecsPerDay), ADay, AMs);
}

// Null while the system clock is in use.
TNow_Function gNow = nullptr;
}  // namespace

void Split_Day_And_Time(TDateTime ADateTime, int64_t AUnits_Per_Day, int64_t& ADay, int64_t& AUnits) {
  // Beyond a billion days the day number no longer fits the decoded year.
  if (!std::isfinite(ADateTime) || std::fabs(ADateTime) >= 1e9) throw EConvertError("Invalid date/time value");
  // trunc goes toward zero, so -1.75 is day -1 plus 0.75 of a day: with 86400 units that is 64800,
  // 18:00.
  const double fDay = std::trunc(ADateTime);
  ADay = static_cast<int64_t>(fDay);
  AUnits = std::llround(std::fabs(ADateTime - fDay) * static_cast<double>(AUnits_Per_Day));
  // Example: 0.9999999999 in milliseconds rounds to 86400000, so the value becomes day 1 at 0.
  if (AUnits >= AUnits_Per_Day) {
    // Rounding reached the next day, the later one also before 1899-12-30
    // (day -1 is followed by day 0); past the range's last day there is none.
    if (fDay == kLast_Date_Day) {
      AUnits = AUnits_Per_Day - 1;
    } else {
      AUnits = 0;
      ++ADay;
    }
  }
}

bool IsLeapYear(int AYear) { return (AYear % 4 == 0 && AYear % 100 != 0) || AYear % 400 == 0; }

int DaysInMonth(int AYear, int AMonth) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (AMonth < 1 || AMonth > 12) return 0;
  return kDays[AMonth - 1] + (AMonth == 2 && IsLeapYear(AYear) ? 1 : 0);
}

bool TryEncodeDate(int AYear, int AMonth, int ADay, TDateTime& ADate) {
  if (AYear < kFirst_Date_Year || AYear > kLast_Date_Year || AMonth < 1 || AMonth > 12 || ADay < 1 ||
      ADay > DaysInMonth(AYear, AMonth))
    return false;
  // 1899-12-30 gives 0 and 1900-01-01 gives 2.
  ADate = static_cast<double>(Days_From_Civil(AYear, AMonth, ADay) - kEpoch_Offset);
  return true;
}

TDateTime EncodeDate(int AYear, int AMonth, int ADay) {
  TDateTime d;
  if (!TryEncodeDate(AYear, AMonth, ADay, d)) throw EConvertError("Invalid argument to date encode");
  return d;
}

bool TryEncodeTime(int AHour, int AMinute, int ASecond, int AMillisecond, TDateTime& ATime) {
  if (AHour < 0 || AHour > 23 || AMinute < 0 || AMinute > 59 || ASecond < 0 || ASecond > 59 || AMillisecond < 0 ||
      AMillisecond > 999)
    return false;
  // Example: 12:00 is 43200000 / 86400000 = 0.5.
  ATime = ((AHour * 3600000.0) + AMinute * 60000.0 + ASecond * 1000.0 + AMillisecond) / MSecsPerDay;
  return true;
}

TDateTime EncodeTime(int AHour, int AMinute, int ASecond, int AMillisecond) {
  TDateTime t;
  if (!TryEncodeTime(AHour, AMinute, ASecond, AMillisecond, t)) throw EConvertError("Invalid argument to time encode");
  return t;
}

TDateTime EncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond, int AMillisecond) {
  TDateTime d = EncodeDate(AYear, AMonth, ADay);
  TDateTime t = EncodeTime(AHour, AMinute, ASecond, AMillisecond);
  // Example: 1899-12-29 is -1 and 06:00 is 0.25, giving -1.25, which the decoders read back as day
  // -1 at 06:00.
  return d >= 0 ? d + t : d - t;
}

void DecodeDate(TDateTime ADate, int& AYear, int& AMonth, int& ADay) {
  int64_t iDay, iMs;
  Split(ADate, iDay, iMs);
  Civil_From_Days(iDay + kEpoch_Offset, AYear, AMonth, ADay);
}

void DecodeTime(TDateTime ATime, int& AHour, int& AMinute, int& ASecond, int& AMillisecond) {
  int64_t iDay, iMs;
  Split(ATime, iDay, iMs);
  // iMs stays below 86400000, so the hour is 0 to 23.
  AHour = static_cast<int>(iMs / 3600000);
  AMinute = static_cast<int>(iMs / 60000 % 60);
  ASecond = static_cast<int>(iMs / 1000 % 60);
  AMillisecond = static_cast<int>(iMs % 1000);
}

void DecodeDateTime(TDateTime ADateTime, int& AYear, int& AMonth, int& ADay, int& AHour, int& AMinute, int& ASecond,
                    int& AMillisecond) {
  DecodeDate(ADateTime, AYear, AMonth, ADay);
  DecodeTime(ADateTime, AHour, AMinute, ASecond, AMillisecond);
}

int DayOfWeek(TDateTime ADate) {
  int64_t iDay, iMs;
  Split(ADate, iDay, iMs);
  // 1899-12-30 was a Saturday (7).
  int64_t r = ((iDay % 7) + 7) % 7;
  return static_cast<int>((r + 6) % 7) + 1;
}

TDateTime IncMonth(TDateTime ADate, int AMonths) {
  int y, m, d;
  DecodeDate(ADate, y, m, d);
  // Months counted from year 0's January: the range's are 12 to 119999.
  const int64_t iTotal = static_cast<int64_t>(y) * 12 + (m - 1) + AMonths;
  if (iTotal > int64_t{kLast_Date_Year} * 12 + 11) return std::numeric_limits<double>::infinity();
  if (iTotal < int64_t{kFirst_Date_Year} * 12) return -std::numeric_limits<double>::infinity();
  int iYear = static_cast<int>(iTotal / 12);
  int iMonth = static_cast<int>(iTotal % 12) + 1;
  if (d > DaysInMonth(iYear, iMonth)) d = DaysInMonth(iYear, iMonth);
  // The time is taken as the fraction's magnitude and put back by the new date's sign, as in
  // EncodeDateTime.
  TDateTime fTime = std::fabs(ADate - std::trunc(ADate));
  TDateTime fDate = EncodeDate(iYear, iMonth, d);
  return fDate >= 0 ? fDate + fTime : fDate - fTime;
}

TDateTime DateOf(TDateTime ADateTime) { return std::trunc(ADateTime); }
TDateTime TimeOf(TDateTime ADateTime) { return std::fabs(ADateTime - std::trunc(ADateTime)); }

TDateTime Now() {
  if (gNow) return gNow();
  using namespace std::chrono;
  auto tp = system_clock::now();
  std::time_t t = system_clock::to_time_t(tp);
  // localtime_r locks and searches the time zone's changes each time, while
  // objects made by the thousand ask within one second: its answer is kept.
  thread_local std::time_t tLast = -1;
  thread_local std::tm tmLocal{};
  // Only a new whole second calls localtime_r; the milliseconds come from the clock on every call.
  if (t != tLast) {
    localtime_r(&t, &tmLocal);
    tLast = t;
  }
  int iMs = static_cast<int>(duration_cast<milliseconds>(tp.time_since_epoch()).count() % 1000);
  return EncodeDateTime(tmLocal.tm_year + 1900, tmLocal.tm_mon + 1, tmLocal.tm_mday, tmLocal.tm_hour, tmLocal.tm_min,
                        tmLocal.tm_sec > 59 ? 59 : tmLocal.tm_sec, iMs);
}

TDateTime Date() { return std::trunc(Now()); }

void Set_Now_Function(TNow_Function AFunction) { gNow = AFunction; }

// No time zone is applied: 0 seconds gives 25569, which is 1970-01-01 at midnight.
TDateTime UnixToDateTime(int64_t ASeconds) { return ASeconds / 86400.0 - static_cast<double>(kEpoch_Offset); }

int64_t DateTimeToUnix(TDateTime ADateTime) {
  // Rounds to the nearest second.
  return std::llround((ADateTime + static_cast<double>(kEpoch_Offset)) * 86400.0);
}
