/*
 * Turns a TDateTime, whose whole part counts days from 1899-12-30 and whose fraction is the time
 * of day, into text. Decode splits the value once into date and clock parts. Format_DateTime then
 * reads the format, turns each run of one letter into a padded number, and copies quoted text,
 * separators and other characters.
 */
#include "platform/date_format.h"

#include <cctype>
#include <cmath>
#include <cstdint>

namespace {

constexpr int64_t cMSecs_Per_Day = 86400000;

struct TParts {
  int64_t iYear;
  int iMonth, iDay, iHour, iMinute, iSecond, iMSec;
};

// Days since 1899-12-30 to a civil date (proleptic Gregorian calendar).
void Civil_From_Days(int64_t ADays, int64_t& AYear, int& AMonth, int& ADay) {
  // Days since 0000-03-01, the start of a 400-year era (1970-01-01 is day
  // 25569 of the date-time scale and day 719468 of this one).
  const int64_t z = ADays + 719468 - 25569;
  // Floor division into 400-year eras of 146097 days, so negative day counts fall into the earlier
  // era instead of rounding toward zero.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Year within the era, 0 to 399, found by removing the era's leap days before dividing by 365.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  ADay = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  AMonth = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Months 1 and 2 belong to the next civil year, because the era's years start on March 1.
  AYear = yoe + era * 400 + (AMonth <= 2 ? 1 : 0);
}

TParts Decode(TDateTime ADateTime) {
  // Rounded to the millisecond as a whole, so that the carry reaches the date;
  // the time of a date before 1899-12-30 is its fraction's absolute value.
  const int64_t iTotal = std::llround(ADateTime * cMSecs_Per_Day);
  // Example: 1.5 gives 129600000 ms, which is day 1 (1899-12-31) at 12:00. For -1.25, division
  // truncates toward zero, giving day -1, and the absolute remainder gives 06:00.
  const int64_t iDays = iTotal / cMSecs_Per_Day;
  int64_t iTime = (iTotal < 0 ? -iTotal : iTotal) % cMSecs_Per_Day;
  TParts Parts{};
  Civil_From_Days(iDays, Parts.iYear, Parts.iMonth, Parts.iDay);
  Parts.iMSec = static_cast<int>(iTime % 1000);
  iTime /= 1000;
  Parts.iSecond = static_cast<int>(iTime % 60);
  iTime /= 60;
  Parts.iMinute = static_cast<int>(iTime % 60);
  Parts.iHour = static_cast<int>(iTime / 60);
  return Parts;
}

// Pads the magnitude with zeros and puts the sign in front: Padded(-5, 3) gives "-005". A value
// wider than AWidth is never cut.
std::string Padded(int64_t AValue, int AWidth) {
  std::string sDigits = std::to_string(AValue < 0 ? -AValue : AValue);
  if (static_cast<int>(sDigits.size()) < AWidth) sDigits.insert(0, AWidth - sDigits.size(), '0');
  return AValue < 0 ? "-" + sDigits : sDigits;
}

}  // namespace

std::string Format_DateTime(std::string_view AFormat, TDateTime ADateTime, const TFormatSettings& ASettings) {
  if (std::isnan(ADateTime) || std::isinf(ADateTime)) return "";
  const TParts Parts = Decode(ADateTime);
  std::string sResult;
  bool bAfter_Hour = false;  // an m right after an hour letter means minutes
  size_t i = 0;
  while (i < AFormat.size()) {
    const char c = AFormat[i];
    const char cLower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A run is one letter repeated in either case, so "yyYY" is one four-letter field; every other
    // character counts alone.
    size_t iCount = 1;
    if (std::isalpha(static_cast<unsigned char>(c))) {
      while (i + iCount < AFormat.size() &&
             std::tolower(static_cast<unsigned char>(AFormat[i + iCount])) == cLower)
        ++iCount;
    }
    switch (cLower) {
      case 'd':
        sResult += Padded(Parts.iDay, iCount >= 2 ? 2 : 1);
        bAfter_Hour = false;
        break;
      case 'm':
        // Separators, quoted text and punctuation leave bAfter_Hour as it is, so "hh:mm" shows
        // minutes while "mm" on its own shows the month.
        if (bAfter_Hour)
          sResult += Padded(Parts.iMinute, iCount >= 2 ? 2 : 1);
        else
          sResult += Padded(Parts.iMonth, iCount >= 2 ? 2 : 1);
        bAfter_Hour = false;
        break;
      case 'y':
        if (iCount <= 2)
          sResult += Padded(Parts.iYear % 100, 2);
        else
          sResult += Padded(Parts.iYear, 4);
        bAfter_Hour = false;
        break;
      case 'h':
        sResult += Padded(Parts.iHour, iCount >= 2 ? 2 : 1);
        bAfter_Hour = true;
        break;
      case 'n':
        sResult += Padded(Parts.iMinute, iCount >= 2 ? 2 : 1);
        bAfter_Hour = false;
        break;
      case 's':
        sResult += Padded(Parts.iSecond, iCount >= 2 ? 2 : 1);
        bAfter_Hour = false;
        break;
      case 'z':
        sResult += Padded(Parts.iMSec, iCount >= 3 ? 3 : 1);
        bAfter_Hour = false;
        break;
      case '"':
      case '\'': {
        // Without a closing quote the literal runs to the end of the format; iCount covers the
        // quotes so that the loop resumes after the literal.
        const size_t iEnd = AFormat.find(c, i + 1);
        const size_t iStop = iEnd == std::string_view::npos ? AFormat.size() : iEnd;
        sResult.append(AFormat.substr(i + 1, iStop - i - 1));
        iCount = (iStop < AFormat.size() ? iStop + 1 : iStop) - i;
        break;
      }
      case '/':
        sResult += ASettings.DateSeparator;
        break;
      case ':':
        sResult += ASettings.TimeSeparator;
        break;
      default:
        if (std::isalpha(static_cast<unsigned char>(c))) bAfter_Hour = false;
        sResult.append(AFormat.substr(i, iCount));
        break;
    }
    i += iCount;
  }
  return sResult;
}

std::string Format_DateTime(std::string_view AFormat, TDateTime ADateTime) {
  return Format_DateTime(AFormat, ADateTime, FormatSettings());
}
