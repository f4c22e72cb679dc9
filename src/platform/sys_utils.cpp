#include "platform/sys_utils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "platform/exception.h"
#include "platform/text/format_settings.h"
#include "platform/text/ustring.h"

namespace {
bool Is_Delimiter(char c) { return c == '/' || c == '\\'; }

// Mantissa digits (no dot, trailing zeros removed) and decimal exponent of a
// finite value rounded to APrecision significant digits.
void Decompose(double AValue, int APrecision, std::string& ADigits, int& AExponent, bool& ANegative) {
  char sBuf[64];
  const char* pEnd = nullptr;
  // The shortest digits that read back as the value are already its digits
  // rounded to APrecision when there are no more of them: up to 15 digits, a
  // normal double lies within half a step of its 15th digit of them (its own
  // half step is below 1.2e-16 of it, theirs at least 5e-16).
  if (APrecision <= 15 && (AValue == 0 || std::fabs(AValue) >= std::numeric_limits<double>::min())) {
    pEnd = std::to_chars(sBuf, sBuf + sizeof sBuf, AValue, std::chars_format::scientific).ptr;
    int iDigits = 0;
    for (const char* p = sBuf; p < pEnd && *p != 'e'; ++p) iDigits += *p >= '0' && *p <= '9';
    if (iDigits > APrecision) pEnd = nullptr;
  }
  // Else the digits printf's "%.*e" gives, correctly rounded, without its cost.
  if (!pEnd) pEnd = std::to_chars(sBuf, sBuf + sizeof sBuf, AValue, std::chars_format::scientific, APrecision - 1).ptr;
  const char* p = sBuf;
  ANegative = *p == '-';
  if (ANegative) ++p;
  ADigits.clear();
  for (; p < pEnd && *p != 'e'; ++p)
    if (*p != '.') ADigits += *p;
  // The exponent: "e", a sign, digits.
  int iExponent = 0;
  const bool bNegative_Exponent = p + 1 < pEnd && p[1] == '-';
  for (p += 2; p < pEnd; ++p) iExponent = iExponent * 10 + (*p - '0');
  AExponent = bNegative_Exponent ? -iExponent : iExponent;
  while (ADigits.size() > 1 && ADigits.back() == '0') ADigits.pop_back();
  if (ADigits == "0") AExponent = 0;
}

std::string Special(double AValue) {
  if (std::isnan(AValue)) return "NAN";
  return AValue < 0 ? "-INF" : "INF";
}

std::string Group_Thousands(const std::string& AInteger_Part) {
  std::string sResult;
  int iCount = 0;
  for (auto it = AInteger_Part.rbegin(); it != AInteger_Part.rend(); ++it) {
    if (iCount > 0 && iCount % 3 == 0) sResult.insert(sResult.begin(), FormatSettings().ThousandSeparator);
    sResult.insert(sResult.begin(), *it);
    ++iCount;
  }
  return sResult;
}

std::string Fixed(double AValue, int ADigits, bool AThousands) {
  if (ADigits < 0) ADigits = 0;
  if (ADigits > 18) ADigits = 18;
  char sBuf[400];
  std::snprintf(sBuf, sizeof sBuf, "%.*f", ADigits, AValue);
  std::string s(sBuf);
  bool bNeg = s[0] == '-';
  if (bNeg) s.erase(0, 1);
  size_t iDot = s.find('.');
  std::string sInt = iDot == std::string::npos ? s : s.substr(0, iDot);
  std::string sFrac = iDot == std::string::npos ? "" : s.substr(iDot + 1);
  if (AThousands) sInt = Group_Thousands(sInt);
  std::string sResult = sInt;
  if (!sFrac.empty()) sResult += FormatSettings().DecimalSeparator + sFrac;
  // "-0.00" reads as zero: no sign for a value that rounds to zero.
  bool bZero = sInt.find_first_not_of("0,. ") == std::string::npos && sFrac.find_first_not_of('0') == std::string::npos;
  if (bNeg && !bZero) sResult.insert(0, "-");
  return sResult;
}
}  // namespace

std::string IntToStr(int64_t AValue) { return std::to_string(AValue); }

std::string IntToHex(int64_t AValue, int ADigits) {
  char sBuf[32];
  std::snprintf(sBuf, sizeof sBuf, "%0*llX", ADigits, static_cast<unsigned long long>(AValue));
  return sBuf;
}

bool TryStrToInt64(std::string_view AText, int64_t& AValue) {
  std::string s = Trim(AText);
  if (s.empty()) return false;
  bool bNeg = false;
  size_t i = 0;
  if (s[0] == '-' || s[0] == '+') {
    bNeg = s[0] == '-';
    i = 1;
  }
  int iBase = 10;
  if (i < s.size() && s[i] == '$') {
    iBase = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    iBase = 16;
    i += 2;
  }
  if (i >= s.size()) return false;
  uint64_t uValue = 0;
  auto [p, ec] = std::from_chars(s.data() + i, s.data() + s.size(), uValue, iBase);
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  if (bNeg) {
    if (uValue > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1) return false;
    AValue = static_cast<int64_t>(0 - uValue);
  } else {
    if (uValue > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    AValue = static_cast<int64_t>(uValue);
  }
  return true;
}

bool TryStrToInt(std::string_view AText, int32_t& AValue) {
  int64_t i64;
  if (!TryStrToInt64(AText, i64)) return false;
  if (i64 < std::numeric_limits<int32_t>::min() || i64 > std::numeric_limits<int32_t>::max()) return false;
  AValue = static_cast<int32_t>(i64);
  return true;
}

int32_t StrToInt(std::string_view AText) {
  int32_t i;
  if (!TryStrToInt(AText, i)) throw EConvertError("'" + std::string(AText) + "' is not a valid integer value");
  return i;
}

int64_t StrToInt64(std::string_view AText) {
  int64_t i;
  if (!TryStrToInt64(AText, i)) throw EConvertError("'" + std::string(AText) + "' is not a valid integer value");
  return i;
}

int32_t StrToIntDef(std::string_view AText, int32_t ADefault) {
  int32_t i;
  return TryStrToInt(AText, i) ? i : ADefault;
}

std::string FloatToStrF(double AValue, TFloatFormat AFormat, int APrecision, int ADigits) {
  if (!std::isfinite(AValue)) return Special(AValue);
  if (APrecision < 1) APrecision = 1;
  if (APrecision > 18) APrecision = 18;
  const char cSep = FormatSettings().DecimalSeparator;
  switch (AFormat) {
    case ffGeneral: {
      std::string sDigits;
      int iExp;
      bool bNeg;
      Decompose(AValue, APrecision, sDigits, iExp, bNeg);
      // Built in place: the sign, then the digits with their mark or exponent.
      std::string s;
      if (bNeg && sDigits != "0") s += '-';
      if (iExp >= APrecision || iExp < -5) {
        s += sDigits[0];
        if (sDigits.size() > 1) {
          s += cSep;
          s.append(sDigits, 1, std::string::npos);
        }
        s += 'E';
        s += std::to_string(iExp);
      } else if (iExp < 0) {
        s += '0';
        s += cSep;
        s.append(static_cast<size_t>(-iExp - 1), '0');
        s += sDigits;
      } else if (static_cast<int>(sDigits.size()) <= iExp + 1) {
        s += sDigits;
        s.append(static_cast<size_t>(iExp + 1) - sDigits.size(), '0');
      } else {
        s.append(sDigits, 0, static_cast<size_t>(iExp + 1));
        s += cSep;
        s.append(sDigits, static_cast<size_t>(iExp + 1), std::string::npos);
      }
      return s;
    }
    case ffExponent: {
      char sBuf[64];
      std::snprintf(sBuf, sizeof sBuf, "%.*E", APrecision - 1, AValue);
      std::string s(sBuf);
      size_t iE = s.find('E');
      std::string sMant = s.substr(0, iE);
      int iExp = std::atoi(s.c_str() + iE + 1);
      for (char& c : sMant)
        if (c == '.') c = cSep;
      std::string sExp = std::to_string(iExp < 0 ? -iExp : iExp);
      if (ADigits > 4) ADigits = 4;
      while (static_cast<int>(sExp.size()) < ADigits) sExp.insert(0, "0");
      return sMant + "E" + (iExp < 0 ? "-" : "+") + sExp;
    }
    case ffFixed:
      return Fixed(AValue, ADigits, false);
    case ffNumber:
      return Fixed(AValue, ADigits, true);
    case ffCurrency:
      return Fixed(AValue, ADigits, true) + " " + FormatSettings().CurrencyString;
  }
  return FloatToStr(AValue);
}

std::string FloatToStr(double AValue) { return FloatToStrF(AValue, ffGeneral, 15, 0); }

bool TryStrToFloat(std::string_view AText, double& AValue) {
  std::string s = Trim(AText);
  if (s.empty()) return false;
  const char cSep = FormatSettings().DecimalSeparator;
  std::string sNorm;
  sNorm.reserve(s.size());
  for (char c : s) {
    if (c == cSep) {
      sNorm += '.';
    } else if (c == '.' || c == ',' || !(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' ||
                                           c == 'e' || c == 'E')) {
      return false;  // the other mark, or anything that is not part of a number
    } else {
      sNorm += c;
    }
  }
  const char* pBegin = sNorm.data();
  if (*pBegin == '+') ++pBegin;
  double d;
  auto [p, ec] = std::from_chars(pBegin, sNorm.data() + sNorm.size(), d, std::chars_format::general);
  if (ec != std::errc() || p != sNorm.data() + sNorm.size()) return false;
  AValue = d;
  return true;
}

double StrToFloat(std::string_view AText) {
  double d;
  if (!TryStrToFloat(AText, d))
    throw EConvertError("'" + std::string(AText) + "' is not a valid floating point value");
  return d;
}

double StrToFloatDef(std::string_view AText, double ADefault) {
  double d;
  return TryStrToFloat(AText, d) ? d : ADefault;
}

std::string BoolToStr(bool AValue, bool AUse_Bool_Strs) {
  if (AUse_Bool_Strs) return AValue ? "True" : "False";
  return AValue ? "-1" : "0";
}

bool TryStrToBool(std::string_view AText, bool& AValue) {
  std::string s = Trim(AText);
  if (Same_Text(s, "True")) {
    AValue = true;
    return true;
  }
  if (Same_Text(s, "False")) {
    AValue = false;
    return true;
  }
  double d;
  if (TryStrToFloat(s, d)) {
    AValue = d != 0;
    return true;
  }
  return false;
}

bool StrToBool(std::string_view AText) {
  bool b;
  if (!TryStrToBool(AText, b)) throw EConvertError("'" + std::string(AText) + "' is not a valid boolean value");
  return b;
}

std::string ExtractFileName(std::string_view APath) {
  size_t i = APath.size();
  while (i > 0 && !Is_Delimiter(APath[i - 1])) --i;
  return std::string(APath.substr(i));
}

std::string ExtractFilePath(std::string_view APath) {
  size_t i = APath.size();
  while (i > 0 && !Is_Delimiter(APath[i - 1])) --i;
  return std::string(APath.substr(0, i));
}

std::string ExtractFileDir(std::string_view APath) {
  std::string s = ExtractFilePath(APath);
  if (s.size() > 1 && Is_Delimiter(s.back())) s.pop_back();
  return s;
}

std::string ExtractFileExt(std::string_view APath) {
  std::string sName = ExtractFileName(APath);
  size_t i = sName.rfind('.');
  return i == std::string::npos ? std::string() : sName.substr(i);
}

std::string ChangeFileExt(std::string_view APath, std::string_view AExtension) {
  std::string sExt = ExtractFileExt(APath);
  return std::string(APath.substr(0, APath.size() - sExt.size())) + std::string(AExtension);
}

std::string IncludeTrailingPathDelimiter(std::string_view APath) {
  std::string s(APath);
  if (s.empty() || !Is_Delimiter(s.back())) s += PathDelim;
  return s;
}

std::string ExcludeTrailingPathDelimiter(std::string_view APath) {
  std::string s(APath);
  while (s.size() > 1 && Is_Delimiter(s.back())) s.pop_back();
  return s;
}

bool FileExists(const std::string& APath) {
  std::error_code ec;
  return std::filesystem::is_regular_file(APath, ec);
}

bool DirectoryExists(const std::string& APath) {
  std::error_code ec;
  return std::filesystem::is_directory(APath, ec);
}
