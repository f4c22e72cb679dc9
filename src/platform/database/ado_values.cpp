#include "platform/database/ado_values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "platform/text/date_format.h"

std::string_view Trim_Blanks(std::string_view AText) {
  size_t a = 0, b = AText.size();
  while (a < b && std::isspace(static_cast<unsigned char>(AText[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(AText[b - 1]))) --b;
  return AText.substr(a, b - a);
}

namespace {
// AText[APos..APos+ACount) as a number when every character is a digit.
bool Digits(std::string_view AText, size_t APos, size_t ACount, int& AValue) {
  int iValue = 0;
  for (size_t i = APos; i < APos + ACount; ++i) {
    const unsigned char c = static_cast<unsigned char>(AText[i]) - '0';
    if (c > 9) return false;
    iValue = iValue * 10 + c;
  }
  AValue = iValue;
  return true;
}

// The day of a date as the platform counts them, for the dates every month
// has (days 1 to 28) without the calendar's checks; the calendar otherwise.
bool Encode_Day(int AYear, int AMonth, int ADay, double& ADate) {
  if (AYear < 1 || AMonth < 1 || AMonth > 12 || ADay < 1 || ADay > 28) return TryEncodeDate(AYear, AMonth, ADay, ADate);
  const int y = AYear - (AMonth <= 2);
  const int iEra = y / 400;
  const int iYoe = y - iEra * 400;
  const int iDoy = (153 * (AMonth > 2 ? AMonth - 3 : AMonth + 9) + 2) / 5 + ADay - 1;
  ADate = iEra * 146097 + iYoe * 365 + iYoe / 4 - iYoe / 100 + iDoy - 719468 + 25569;  // 0 on 1899-12-30
  return AYear <= 9999;
}

// The usual forms "yyyy-mm-dd" and "yyyy-mm-dd hh:nn:ss", without scanning
// through the C library: every read of a date column goes through here.
bool Fixed_Text_To_DateTime(std::string_view s, double& AValue) {
  if (s.size() != 10 && s.size() != 19) return false;
  int y, mo, d, h = 0, mi = 0, sec = 0;
  if (!Digits(s, 0, 4, y) || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' || !Digits(s, 8, 2, d)) return false;
  if (s.size() == 19 && (s[10] != ' ' || !Digits(s, 11, 2, h) || s[13] != ':' || !Digits(s, 14, 2, mi) ||
                         s[16] != ':' || !Digits(s, 17, 2, sec)))
    return false;
  TDateTime fDate = 0;
  if (!Encode_Day(y, mo, d, fDate)) return false;
  const double fTime = (h * 3600.0 + mi * 60.0 + sec) / 86400.0;
  AValue = fDate >= 0 ? fDate + fTime : fDate - fTime;
  return true;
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
  if (Fixed_Text_To_DateTime(AText, AValue)) return true;
  const std::string s(Trim_Blanks(AText));
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double sec = 0;
  char cSep = ' ';
  const int n = std::sscanf(s.c_str(), "%d-%d-%d%c%d:%d:%lf", &y, &mo, &d, &cSep, &h, &mi, &sec);
  if (n != 3 && n != 7) return false;
  TDateTime fDate = 0;
  if (!TryEncodeDate(y, mo, d, fDate)) return false;
  const double fTime = (h * 3600.0 + mi * 60.0 + sec) / 86400.0;
  AValue = fDate >= 0 ? fDate + fTime : fDate - fTime;
  return true;
}

TDateTime Fields_To_DateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond) {
  TDateTime fDate = 0, fTime = 0;
  if (!Encode_Day(AYear, AMonth, ADay, fDate)) return 0;
  if (AHour >= 0 && AHour <= 23 && AMinute >= 0 && AMinute <= 59 && ASecond >= 0)
    fTime = (AHour * 3600.0 + AMinute * 60.0 + std::min(ASecond, 59)) / 86400.0;
  // Before 1899-12-30 the fraction still counts forward from midnight.
  return fDate >= 0 ? fDate + fTime : fDate - fTime;
}

TDateTime Tm_To_DateTime(const std::tm& ATm) {
  return Fields_To_DateTime(ATm.tm_year + 1900, ATm.tm_mon + 1, ATm.tm_mday, ATm.tm_hour, ATm.tm_min, ATm.tm_sec);
}

std::tm DateTime_To_Tm(double ADateTime) {
  int y, mo, d, h, mi, sec, ms;
  DecodeDateTime(ADateTime + (ADateTime >= 0 ? 0.5 : -0.5) / 86400.0, y, mo, d, h, mi, sec, ms);
  std::tm Tm{};
  Tm.tm_year = y - 1900;
  Tm.tm_mon = mo - 1;
  Tm.tm_mday = d;
  Tm.tm_hour = h;
  Tm.tm_min = mi;
  Tm.tm_sec = sec;
  return Tm;
}

std::string Tm_To_SQL_Text(const std::tm& ATm) {
  char sText[64];
  const int n = std::snprintf(sText, sizeof sText, "%d-%02d-%02d %02d:%02d:%02d", ATm.tm_year + 1900, ATm.tm_mon + 1,
                              ATm.tm_mday, ATm.tm_hour, ATm.tm_min, ATm.tm_sec);
  return std::string(sText, n > 0 ? static_cast<size_t>(n) : 0);
}

std::string Tm_Text(const std::tm& ATm) { return Format_DateTime("c", Tm_To_DateTime(ATm)); }
