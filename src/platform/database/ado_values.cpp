#include "platform/database/ado_values.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/exception.h"
#include "platform/sys_utils.h"
#include "platform/text/date_format.h"

std::string_view Trim_Blanks(std::string_view AText) {
  size_t a = 0, b = AText.size();
  while (a < b && std::isspace(static_cast<unsigned char>(AText[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(AText[b - 1]))) --b;
  return AText.substr(a, b - a);
}

namespace {
// The day of a date as the platform counts them, for the dates every month
// has (days 1 to 28) without the calendar's checks; the calendar otherwise.
bool Encode_Day(int AYear, int AMonth, int ADay, double& ADate) {
  if (AYear < 1 || AMonth < 1 || AMonth > 12 || ADay < 1 || ADay > 28) return TryEncodeDate(AYear, AMonth, ADay, ADate);
  if (AYear > kLast_Date_Year) return false;
  // Nothing negative from here: unsigned divisions are the cheaper.
  const unsigned y = static_cast<unsigned>(AYear) - (AMonth <= 2);
  const unsigned iEra = y / 400;
  const unsigned iYoe = y - iEra * 400;
  const unsigned iDoy = (153 * static_cast<unsigned>(AMonth > 2 ? AMonth - 3 : AMonth + 9) + 2) / 5 +
                        static_cast<unsigned>(ADay) - 1;
  const unsigned iDays = iEra * 146097 + iYoe * 365 + iYoe / 4 - iYoe / 100 + iDoy;  // since 0000-03-01
  ADate = static_cast<int>(iDays) - 719468 + 25569;                                    // 0 on 1899-12-30
  return true;
}

// Eight characters of a text as one word, the first in the lowest byte.
uint64_t Word_At(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

// What eight characters must be, as a word: APattern's digits ('0') stand
// for any digit, its other characters for themselves.
struct TWord_Pattern {
  uint64_t iChars = 0;   // the pattern's characters
  uint64_t iDigits = 0;  // 0xF0 in each digit's byte
  uint64_t iSix = 0;     // 0x06 in each digit's byte
  uint64_t iOthers = 0;  // 0xFF in each other character's byte
  consteval explicit TWord_Pattern(const char (&APattern)[9]) {
    for (int i = 0; i < 8; ++i) {
      const uint64_t iShift = 8 * static_cast<uint64_t>(i);
      iChars |= uint64_t{static_cast<unsigned char>(APattern[i])} << iShift;
      if (APattern[i] == '0') {
        iDigits |= uint64_t{0xF0} << iShift;
        iSix |= uint64_t{0x06} << iShift;
      } else {
        iOthers |= uint64_t{0xFF} << iShift;
      }
    }
  }
  // The word less the pattern's characters, each digit's byte then holding
  // its value; false when a character does not fit. A byte c ^ '0' is a
  // digit's value when neither it nor it plus 6 reaches 0x10 (a carry
  // comes only out of a byte that fails already).
  bool Match(uint64_t AWord, uint64_t& AValues) const {
    AValues = AWord ^ iChars;
    return (((AValues | (AValues + iSix)) & iDigits) | (AValues & iOthers)) == 0;
  }
};

// Each byte k of the result holds 10 * digit k + digit k+1: the two-digit
// number starting there (digit values and zeros only in AValues).
uint64_t Pairs(uint64_t AValues) { return AValues * 10 + (AValues >> 8); }
int Byte_Of(uint64_t AWord, int AByte) { return static_cast<int>((AWord >> (8 * AByte)) & 0xFF); }

// The usual forms "yyyy-mm-dd" and "yyyy-mm-dd hh:nn:ss", without scanning
// through the C library: every read of a date column goes through here, so
// the text is checked and read eight characters at a time.
bool Fixed_Text_To_DateTime(std::string_view s, double& AValue) {
  static constexpr TWord_Pattern Date_Part("0000-00-");  // characters 0 to 7
  static constexpr TWord_Pattern Day_Part("00 00:00");   // 8 to 15
  static constexpr TWord_Pattern Time_Part("00:00:00");  // 11 to 18
  if (s.size() != 10 && s.size() != 19) return false;
  const char* p = s.data();
  char sFull[19];
  if (s.size() == 10) {
    // A day alone is the day at midnight.
    std::memcpy(sFull, p, 10);
    std::memcpy(sFull + 10, " 00:00:00", 9);
    p = sFull;
  }
  uint64_t iDate, iDay, iTime;
  if (!Date_Part.Match(Word_At(p), iDate) || !Day_Part.Match(Word_At(p + 8), iDay) ||
      !Time_Part.Match(Word_At(p + 11), iTime))
    return false;
  iDate = Pairs(iDate);
  iDay = Pairs(iDay);
  iTime = Pairs(iTime);
  const int y = Byte_Of(iDate, 0) * 100 + Byte_Of(iDate, 2), mo = Byte_Of(iDate, 5), d = Byte_Of(iDay, 0);
  const int h = Byte_Of(iDay, 3), mi = Byte_Of(iDay, 6), sec = Byte_Of(iTime, 6);
  // Two digits hold up to 99: a time past 23:59:59 is no time, not the next day's.
  if (h > 23 || mi > 59 || sec > 59) return false;
  TDateTime fDate = 0;
  if (!Encode_Day(y, mo, d, fDate)) return false;
  const double fTime = (h * 3600.0 + mi * 60.0 + sec) / 86400.0;
  AValue = fDate >= 0 ? fDate + fTime : fDate - fTime;
  return true;
}

// The digits at APos of the text (one at least, nine at most, no sign) as a
// number; APos then follows them.
bool Read_Digits(std::string_view AText, size_t& APos, int& AValue) {
  const size_t iStart = APos;
  int iValue = 0;
  while (APos < AText.size() && AText[APos] >= '0' && AText[APos] <= '9') {
    if (APos - iStart == 9) return false;
    iValue = iValue * 10 + (AText[APos++] - '0');
  }
  AValue = iValue;
  return APos > iStart;
}

// The digits after a second's point as the nearest millisecond, 999 at most:
// the fraction never makes the next second.
int Fraction_Milliseconds(std::string_view ADigits) {
  int iMs = 0;
  for (size_t k = 0; k < 3; ++k) iMs = iMs * 10 + (k < ADigits.size() ? ADigits[k] - '0' : 0);
  if (ADigits.size() > 3 && ADigits[3] >= '5') ++iMs;
  return std::min(iMs, 999);
}

// The other forms: fields of one to nine digits, a "T" or blanks between
// day and time, fractions of a second, blanks around. Anything else after
// the seconds (a time zone, other text, a NUL) makes it no date.
bool Scanned_Text_To_DateTime(std::string_view AText, double& AValue) {
  const std::string_view s = Trim_Blanks(AText);
  size_t i = 0;
  int y = 0, mo = 0, d = 0;
  // A year before year 1, as older writers of this library wrote them.
  const bool bMinus = !s.empty() && s[0] == '-';
  if (bMinus) ++i;
  if (!Read_Digits(s, i, y) || i == s.size() || s[i++] != '-' || !Read_Digits(s, i, mo) || i == s.size() ||
      s[i++] != '-' || !Read_Digits(s, i, d))
    return false;
  if (bMinus) y = -y;
  if (i == s.size()) return Fields_To_DateTime(y, mo, d, 0, 0, 0, 0, AValue);
  if (s[i] == 'T' || s[i] == 't') {
    ++i;
  } else {
    const size_t iBlanks = i;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i == iBlanks) return false;
  }
  int h = 0, mi = 0, iSec = 0;
  if (!Read_Digits(s, i, h) || i == s.size() || s[i++] != ':' || !Read_Digits(s, i, mi) || i == s.size() ||
      s[i++] != ':')
    return false;
  if (!Read_Digits(s, i, iSec)) return false;
  int iMs = 0;
  if (i < s.size() && s[i] == '.') {
    const size_t iPoint = ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == iPoint) return false;
    iMs = Fraction_Milliseconds(s.substr(iPoint, i - iPoint));
  }
  return i == s.size() && Fields_To_DateTime(y, mo, d, h, mi, iSec, iMs, AValue);
}

}  // namespace

bool Text_To_Int64(std::string_view AText, int64_t& AValue) {
  const std::string_view s = Trim_Blanks(AText);
  if (s.empty()) return false;
  const char* pBegin = s.data() + (s[0] == '+' ? 1 : 0);
  auto [pEnd, iErr] = std::from_chars(pBegin, s.data() + s.size(), AValue);
  return iErr == std::errc() && pEnd == s.data() + s.size();
}

bool Text_To_Double(std::string_view AText, double& AValue) {
  std::string s(Trim_Blanks(AText));
  if (s.empty()) return false;
  std::replace(s.begin(), s.end(), ',', '.');
  const char* pBegin = s.data() + (s[0] == '+' ? 1 : 0);
  auto [pEnd, iErr] = std::from_chars(pBegin, s.data() + s.size(), AValue);
  return iErr == std::errc() && pEnd == s.data() + s.size();
}

bool Text_To_DateTime(std::string_view AText, double& AValue) {
  return Fixed_Text_To_DateTime(AText, AValue) || Scanned_Text_To_DateTime(AText, AValue);
}

bool Fields_To_DateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond, int AMillisecond,
                        double& AValue) {
  // DaysInMonth counts any year by the Gregorian rule, so a day that year 0
  // or 10000 lacks is no date either.
  if (AMonth < 1 || AMonth > 12 || ADay < 1 || ADay > DaysInMonth(AYear, AMonth) || AHour < 0 || AHour > 23 ||
      AMinute < 0 || AMinute > 59 || ASecond < 0 || ASecond > 59 || AMillisecond < 0 || AMillisecond > 999)
    return false;
  if (AYear > kLast_Date_Year) {
    AValue = kLast_Date_Day + 86399.0 / 86400.0;
    return true;
  }
  if (AYear < kFirst_Date_Year) {
    AValue = kFirst_Date_Day;
    return true;
  }
  TDateTime fDate = 0;
  Encode_Day(AYear, AMonth, ADay, fDate);
  // In whole milliseconds the time stays below the next second, and its sum
  // with the day below the next day: near year 9999's days a double still
  // tells apart steps far finer than a millisecond.
  const double fTime = (AHour * 3600000.0 + AMinute * 60000.0 + ASecond * 1000.0 + AMillisecond) / MSecsPerDay;
  // Before 1899-12-30 the fraction still counts forward from midnight.
  AValue = fDate >= 0 ? fDate + fTime : fDate - fTime;
  return true;
}

std::string Fields_Text(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond) {
  char sText[64];
  const int n = std::snprintf(sText, sizeof sText, "%04d-%02d-%02d %02d:%02d:%02d", AYear, AMonth, ADay, AHour,
                              AMinute, ASecond);
  return std::string(sText, n > 0 ? static_cast<size_t>(n) : 0);
}

TDateTime Tm_To_DateTime(const std::tm& ATm) {
  const int iYear = ATm.tm_year + 1900, iMonth = ATm.tm_mon + 1;
  TDateTime fValue = 0;
  if (!Fields_To_DateTime(iYear, iMonth, ATm.tm_mday, ATm.tm_hour, ATm.tm_min, ATm.tm_sec, 0, fValue))
    throw EConvertError("'" + Fields_Text(iYear, iMonth, ATm.tm_mday, ATm.tm_hour, ATm.tm_min, ATm.tm_sec) +
                        "' is not a valid date and time");
  return fValue;
}

std::tm DateTime_To_Tm(double ADateTime) {
  if (!Is_In_Date_Range(ADateTime))
    throw EConvertError("'" + FloatToStr(ADateTime) + "' is not a date of years " + std::to_string(kFirst_Date_Year) +
                        " to " + std::to_string(kLast_Date_Year));
  // The nearest second may be the next day's first.
  int64_t iDay, iSeconds;
  Split_Day_And_Time(ADateTime, 86400, iDay, iSeconds);
  int y, mo, d;
  DecodeDate(static_cast<TDateTime>(iDay), y, mo, d);
  std::tm Tm{};
  Tm.tm_year = y - 1900;
  Tm.tm_mon = mo - 1;
  Tm.tm_mday = d;
  Tm.tm_hour = static_cast<int>(iSeconds / 3600);
  Tm.tm_min = static_cast<int>(iSeconds / 60 % 60);
  Tm.tm_sec = static_cast<int>(iSeconds % 60);
  return Tm;
}

std::string Tm_To_SQL_Text(const std::tm& ATm) {
  const int iYear = ATm.tm_year + 1900;
  if (iYear < kFirst_Date_Year || iYear > kLast_Date_Year)
    throw EConvertError("The year " + std::to_string(iYear) + " is not one of years " +
                        std::to_string(kFirst_Date_Year) + " to " + std::to_string(kLast_Date_Year));
  return Fields_Text(iYear, ATm.tm_mon + 1, ATm.tm_mday, ATm.tm_hour, ATm.tm_min, ATm.tm_sec);
}

std::string Tm_Text(const std::tm& ATm) { return Format_DateTime("c", Tm_To_DateTime(ATm)); }
