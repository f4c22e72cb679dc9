/*
 * Checks Format_DateTime, which turns a day count since 1899-12-30 plus a fraction of a day into
 * text by a format string and a TFormatSettings. The tests cover three areas: pattern letters,
 * quoted text and separator substitution; the named formats the settings supply, which c, ddddd,
 * dddddd, t and tt expand to; and rounding to the millisecond. That rounding can carry into the
 * next day but stops at the last day of year 9999, NaN gives empty text, and an out-of-range value
 * throws EConvertError.
 */
#include "platform/text/date_format.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/exception.h"

namespace {

// 2024-03-05 07:08:09.045 as days since 1899-12-30.
constexpr double cDate = 45356.0;
// Seconds into the day over seconds per day: 7*3600 + 8*60 + 9 + 0.045 = 25689.045 s, so cDate +
// cTime is the full moment in the comment above.
constexpr double cTime = (7 * 3600 + 8 * 60 + 9 + 0.045) / 86400.0;

TEST(Date_Format, Letters_Quotes_And_Separators) {
  // Only the two separators change, so the cases show '/' printed as DateSeparator '-' and ':'
  // printed as TimeSeparator '.', while commas and spaces copy through.
  TFormatSettings Settings;
  Settings.DateSeparator = '-';
  Settings.TimeSeparator = '.';
  struct TCase {
    const char* sFormat;
    const char* sExpected;
  } const Cases[] = {
      {"d/m/yy", "5-3-24"},
      {"dd/mm/yyyy", "05-03-2024"},
      {"yyyymmdd", "20240305"},
      {"h:n:s", "7.8.9"},
      {"hh:nn:ss.zzz", "07.08.09.045"},
      {"s:z", "9.45"},
      {"zzzz", "045"},
      {"hh:mm", "07.08"},              // m after an hour letter is minutes
      {"hh\"h\"mm' min'", "07h08 min"},  // quoted text, still minutes after hh
      {"DD/MM/YYYY HH:NN", "05-03-2024 07.08"},
      {"'dd' d", "dd 5"},
      {"d, m", "5, 3"},
  };
  // A lone z prints 45 unpadded, zzz pads to three digits and zzzz still gives three; the format
  // goes into the failure message.
  for (const TCase& Case : Cases)
    EXPECT_EQ(Format_DateTime(Case.sFormat, cDate + cTime, Settings), Case.sExpected) << Case.sFormat;
}

TEST(Date_Format, The_Settings_Own_Formats) {
  TFormatSettings Settings;
  Settings.ShortDateFormat = "dd/mm/yyyy";
  Settings.LongDateFormat = "yyyy mm dd";
  Settings.ShortTimeFormat = "hh:nn";
  Settings.LongTimeFormat = "hh:nn:ss";
  EXPECT_EQ(Format_DateTime("c", cDate + cTime, Settings), "05/03/2024 07:08:09");
  EXPECT_EQ(Format_DateTime("c", cDate, Settings), "05/03/2024");
  EXPECT_EQ(Format_DateTime("c", cDate + 0.045 / 86400.0, Settings), "05/03/2024") << "milliseconds alone show no time";
  EXPECT_EQ(Format_DateTime("cc", cDate, Settings), "05/03/2024") << "a run of c is one";
  EXPECT_EQ(Format_DateTime("", cDate + cTime, Settings), "05/03/2024 07:08:09") << "an empty format is c";
  EXPECT_EQ(Format_DateTime("ddddd | dddddd", cDate, Settings), "05/03/2024 | 2024 03 05");
  EXPECT_EQ(Format_DateTime("t / tt", cDate + cTime, Settings), "07:08 / 07:08:09");
  // A run of c names the short date format itself, and expanding it again yields nothing, so the
  // result is empty text.
  Settings.ShortDateFormat = "c";  // a format naming itself ends
  EXPECT_EQ(Format_DateTime("c", cDate, Settings), "");
}

TEST(Date_Format, Rounding_Carries_Into_The_Date_And_Absent_Is_Empty) {
  TFormatSettings Settings;
  // 86400 - 0.0004 seconds is 23:59:59.9996, which rounds up to the next millisecond and so to
  // midnight of the following day.
  const double fAlmost_Midnight = cDate + (86400.0 - 0.0004) / 86400.0;
  EXPECT_EQ(Format_DateTime("dd/mm/yyyy hh:nn:ss.zzz", fAlmost_Midnight, Settings), "06/03/2024 00:00:00.000");
  EXPECT_EQ(Format_DateTime("dd/mm/yyyy", 0.0, Settings), "30/12/1899");
  // Dec 30 is day 0 and Dec 31 day 1, so Jan 31 is 32 and Feb 28 is 60; 1900 gets no February 29.
  EXPECT_EQ(Format_DateTime("dd/mm/yyyy", 60.0, Settings), "28/02/1900");
  EXPECT_EQ(Format_DateTime("dd/mm/yyyy", -1.0, Settings), "29/12/1899");
  EXPECT_EQ(Format_DateTime("yyyy", std::nan(""), Settings), "");
  EXPECT_EQ(Format_DateTime("s:zzz", 2.5 / 86400.0, Settings), "2:500");
  EXPECT_EQ(Format_DateTime("z|zz|zzz", 0.007 / 86400.0, Settings), "7|07|007") << "as many digits as letters";
  EXPECT_THROW(Format_DateTime("yyyy", 1e300, Settings), EConvertError);
}

// A time that rounds to midnight shows the later day, before 1899-12-30 too,
// but the last day of year 9999 has none after it: its text stays one that
// the platform's readers take back.
TEST(Date_Format, Rounding_Carries_Into_The_Later_Day_But_Never_Past_9999_12_31) {
  TFormatSettings Settings;
  const double fAlmost = (86400.0 - 0.0004) / 86400.0;  // 23:59:59.9996
  const struct {
    double fDay;
    const char* sShown;
  } Cases[] = {
      {-1, "30/12/1899 00:00:00.000"},        // from 1899-12-29
      {-693593, "02/01/0001 00:00:00.000"},   // from 0001-01-01
      {2958464, "31/12/9999 00:00:00.000"},   // from 9999-12-30
      {2958465, "31/12/9999 23:59:59.999"},   // 9999-12-31 stays
  };
  for (const auto& Case : Cases) {
    // A day before the base takes its time fraction subtracted, so day -1 at 23:59:59.9996 is -1 -
    // fAlmost, and it rounds to the start of day 0, 1899-12-30.
    const double fValue = Case.fDay >= 0 ? Case.fDay + fAlmost : Case.fDay - fAlmost;
    EXPECT_EQ(Format_DateTime("dd/mm/yyyy hh:nn:ss.zzz", fValue, Settings), Case.sShown) << Case.fDay;
  }
}

}  // namespace
