/*
 * Renders a TDateTime as text by walking the format once: each run of one letter, compared
 * ignoring case, becomes one field of the decoded parts; quoted text is copied; '/' and ':' become
 * the settings' separators; any other character is copied. The c, t, ddddd and dddddd runs expand
 * a format from the settings by calling Format_Part again one level deeper. bAfter_Hour carries
 * from run to run whether an m stands for minutes. The public overloads give an empty text for NaN
 * or infinity and treat an empty format as c; the shorter one reads FormatSettings().
 */
#include "platform/text/date_format.h"

#include <cctype>
#include <cmath>
#include <cstdint>

namespace {

// The sign stays outside the padding: (-5, 2) gives "-05".
std::string Padded(int64_t AValue, int AWidth) {
  std::string sDigits = std::to_string(AValue < 0 ? -AValue : AValue);
  if (static_cast<int>(sDigits.size()) < AWidth) sDigits.insert(0, AWidth - sDigits.size(), '0');
  return AValue < 0 ? "-" + sDigits : sDigits;
}

std::string Format_Part(std::string_view AFormat, TDateTime ADateTime, const TFormatSettings& ASettings,
                        int ADepth) {
  struct {
    int iYear, iMonth, iDay, iHour, iMinute, iSecond, iMSec;
  } Parts;
  DecodeDateTime(ADateTime, Parts.iYear, Parts.iMonth, Parts.iDay, Parts.iHour, Parts.iMinute, Parts.iSecond,
                 Parts.iMSec);
  std::string sResult;
  bool bAfter_Hour = false;  // an m right after an hour letter means minutes
  size_t i = 0;
  while (i < AFormat.size()) {
    const char c = AFormat[i];
    const char cLower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t iCount = 1;
    // Only letters form runs: "yyyy" is one run of 4, while "//" is two separate separators.
    if (std::isalpha(static_cast<unsigned char>(c))) {
      while (i + iCount < AFormat.size() &&
             std::tolower(static_cast<unsigned char>(AFormat[i + iCount])) == cLower)
        ++iCount;
    }
    // The settings' formats may name formats in turn; two levels at most, so
    // that a format naming itself ends.
    const bool bNested_Allowed = ADepth < 2;
    switch (cLower) {
      case 'd':
        // Five d give the short date format, six or more the long one; four show the day on two
        // digits, as does a longer run once nesting is used up.
        if (iCount >= 5 && bNested_Allowed)
          sResult += Format_Part(iCount == 5 ? ASettings.ShortDateFormat : ASettings.LongDateFormat, ADateTime,
                                 ASettings, ADepth + 1);
        else
          sResult += Padded(Parts.iDay, iCount >= 2 ? 2 : 1);
        bAfter_Hour = false;
        break;
      case 'c':
        // A run of c is one; milliseconds alone show no time.
        if (bNested_Allowed) {
          sResult += Format_Part(ASettings.ShortDateFormat, ADateTime, ASettings, ADepth + 1);
          if (Parts.iHour || Parts.iMinute || Parts.iSecond)
            sResult += " " + Format_Part(ASettings.LongTimeFormat, ADateTime, ASettings, ADepth + 1);
        }
        bAfter_Hour = false;
        break;
      case 't':
        // One t gives the short time format, two or more the long one; at the nesting limit c and
        // t add nothing.
        if (bNested_Allowed)
          sResult += Format_Part(iCount == 1 ? ASettings.ShortTimeFormat : ASettings.LongTimeFormat, ADateTime,
                                 ASettings, ADepth + 1);
        bAfter_Hour = false;
        break;
      case 'm':
        // Only letters reset bAfter_Hour, so in "hh:mm" the ':' keeps it and mm shows minutes.
        if (bAfter_Hour)
          sResult += Padded(Parts.iMinute, iCount >= 2 ? 2 : 1);
        else
          sResult += Padded(Parts.iMonth, iCount >= 2 ? 2 : 1);
        bAfter_Hour = false;
        break;
      case 'y':
        // One or two y give the year modulo 100 on two digits: 2024 gives "24".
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
        // 5 ms gives "5" for z and "005" for zzz.
        sResult += Padded(Parts.iMSec, iCount >= 3 ? 3 : static_cast<int>(iCount));
        bAfter_Hour = false;
        break;
      case '"':
      case '\'': {
        // Copies up to the matching quote, or to the end when there is none; iCount then covers
        // both quotes, so "'at' h" gives "at 9".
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
        // Unknown letters are copied as their whole run and end the hour context.
        if (std::isalpha(static_cast<unsigned char>(c))) bAfter_Hour = false;
        sResult.append(AFormat.substr(i, iCount));
        break;
    }
    i += iCount;
  }
  return sResult;
}

}  // namespace

std::string Format_DateTime(std::string_view AFormat, TDateTime ADateTime, const TFormatSettings& ASettings) {
  if (std::isnan(ADateTime) || std::isinf(ADateTime)) return "";
  return Format_Part(AFormat.empty() ? std::string_view("c") : AFormat, ADateTime, ASettings, 0);
}

std::string Format_DateTime(std::string_view AFormat, TDateTime ADateTime) {
  return Format_DateTime(AFormat, ADateTime, FormatSettings());
}
