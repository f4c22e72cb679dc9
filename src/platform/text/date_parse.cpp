/*
 * Reads dates, times and date-times written with the separators and date order of
 * FormatSettings(). Split_Numbers cuts a text into unsigned numbers between one separator
 * character, Date_Order finds the order of day, month and year in the short date format, and
 * TryEncodeDate and TryEncodeTime build the value, their result being what is returned. A
 * date-time is a date, a blank, then a time. StrToDateTime throws EConvertError where the Try form
 * returns false.
 */
#include "platform/text/date_parse.h"

#include <cctype>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/text/format_settings.h"
#include "platform/text/ustring.h"

namespace {
// The order of day, month and year in the short date format, as 'd', 'm', 'y'.
std::string Date_Order() {
  std::string sOrder;
  for (char c : FormatSettings().ShortDateFormat) {
    char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The first occurrence of each letter counts: "yyyy-mm-dd" gives "ymd"; a format lacking one
    // of the three falls back to "dmy".
    if ((l == 'd' || l == 'm' || l == 'y') && sOrder.find(l) == std::string::npos) sOrder += l;
  }
  return sOrder.size() == 3 ? sOrder : "dmy";
}

bool Split_Numbers(std::string_view AText, char ASeparator, std::vector<int>& ANumbers, std::vector<int>& ADigits) {
  ANumbers.clear();
  ADigits.clear();
  size_t i = 0;
  // Each field needs at least one digit, so an empty text and leading, trailing or doubled
  // separators fail; a very long digit run is refused too. ADigits keeps each field's digit count
  // for the year rule.
  while (i <= AText.size()) {
    size_t j = i;
    int v = 0;
    while (j < AText.size() && std::isdigit(static_cast<unsigned char>(AText[j]))) {
      if (j - i > 9) return false;
      v = v * 10 + (AText[j] - '0');
      ++j;
    }
    if (j == i) return false;
    ANumbers.push_back(v);
    ADigits.push_back(static_cast<int>(j - i));
    if (j == AText.size()) return true;
    if (AText[j] != ASeparator) return false;
    i = j + 1;
  }
  return false;
}
}  // namespace

bool TryStrToTime(std::string_view AText, TDateTime& ATime) {
  std::string s = Trim(AText);
  int iMs = 0;
  size_t iDot = s.find_first_of(".,");
  if (iDot != std::string::npos) {
    std::string sMs = s.substr(iDot + 1);
    s.resize(iDot);
    // The fraction after the first '.' or ',' has one to three digits, padded on the right: ".5"
    // is 500 ms.
    if (sMs.empty() || sMs.size() > 3 || sMs.find_first_not_of("0123456789") != std::string::npos) return false;
    while (sMs.size() < 3) sMs += '0';
    iMs = std::stoi(sMs);
  }
  std::vector<int> vN, vD;
  if (!Split_Numbers(s, FormatSettings().TimeSeparator, vN, vD) || vN.size() < 2 || vN.size() > 3) return false;
  // Two or three fields: "14:30" is 14 h 30 min 0 s.
  return TryEncodeTime(vN[0], vN[1], vN.size() > 2 ? vN[2] : 0, iMs, ATime);
}

bool TryStrToDate(std::string_view AText, TDateTime& ADate) {
  std::string s = Trim(AText);
  std::vector<int> vN, vD;
  if (!Split_Numbers(s, FormatSettings().DateSeparator, vN, vD) || vN.size() != 3) return false;
  std::string sOrder = Date_Order();
  int d = 0, m = 0, y = 0, iYear_Digits = 4;
  for (int i = 0; i < 3; ++i) {
    if (sOrder[i] == 'd') d = vN[i];
    if (sOrder[i] == 'm') m = vN[i];
    if (sOrder[i] == 'y') {
      y = vN[i];
      iYear_Digits = vD[i];
    }
  }
  // A year of one or two digits is placed near now: "24" gives 2024, "75" gives 1975; "024" keeps
  // 24.
  if (iYear_Digits <= 2) y += y < 50 ? 2000 : 1900;
  return TryEncodeDate(y, m, d, ADate);
}

bool TryStrToDateTime(std::string_view AText, TDateTime& ADateTime) {
  std::string s = Trim(AText);
  size_t iBlank = s.find(' ');
  if (iBlank == std::string::npos) return TryStrToDate(s, ADateTime);
  TDateTime fDate, fTime;
  // Only the first blank splits; TryStrToTime trims, so more blanks before the time still read.
  if (!TryStrToDate(s.substr(0, iBlank), fDate) || !TryStrToTime(s.substr(iBlank + 1), fTime)) return false;
  // Before the zero day the serial is negative and the time is subtracted, so its size still grows
  // with the hour: -1 with 06:00 (0.25) gives -1.25.
  ADateTime = fDate >= 0 ? fDate + fTime : fDate - fTime;
  return true;
}

TDateTime StrToDateTime(std::string_view AText) {
  TDateTime d;
  if (!TryStrToDateTime(AText, d)) throw EConvertError("'" + std::string(AText) + "' is not a valid date and time");
  return d;
}
