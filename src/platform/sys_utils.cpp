/*
 * Converts between numbers, booleans and texts, and splits paths. Integer reading trims blanks,
 * takes an optional sign and a "$" or "0x" hexadecimal prefix, and parses the magnitude unsigned
 * so the int64 minimum still fits; the 32-bit readers narrow from that. The general float text
 * rounds through Round, which tries an exact 128-bit integer rounding first and falls back to
 * std::to_chars, then lays the digits out in fixed or E form; the fixed, number and currency forms
 * go through snprintf. The decimal and thousand separators and the currency text are read from
 * FormatSettings() on each call.
 */
#include "platform/sys_utils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/exception.h"
#include "platform/text/format_settings.h"
#include "platform/text/ustring.h"

namespace {
bool Is_Delimiter(char c) { return c == '/' || c == '\\'; }

// The significant digits of a finite value rounded to a precision (no dot,
// trailing zeros removed, "0" for zero), its decimal exponent and its sign.
struct TRounded {
  // At most 18 digits from either rounding path; no terminating zero, iCount gives the length.
  char sDigits[24];
  int iCount = 0;
  // The value is d0.d1d2... times 10^iExponent.
  int iExponent = 0;
  bool bNegative = false;
};

// 10^0 to 10^19, the largest power of ten that fits in 64 bits.
constexpr uint64_t kPow10[] = {1ull,
                               10ull,
                               100ull,
                               1000ull,
                               10000ull,
                               100000ull,
                               1000000ull,
                               10000000ull,
                               100000000ull,
                               1000000000ull,
                               10000000000ull,
                               100000000000ull,
                               1000000000000ull,
                               10000000000000ull,
                               100000000000000ull,
                               1000000000000000ull,
                               10000000000000000ull,
                               100000000000000000ull,
                               1000000000000000000ull,
                               10000000000000000000ull};

__extension__ using TUInt128 = unsigned __int128;

// The value rounded half to even to APrecision (1 to 18) significant digits,
// computed exactly in 128-bit integers: a normal double is m * 2^q, and
// m * 10^k * 2^q is the digits with k decimals moved in front of the mark.
// False where that does not fit (large, tiny or subnormal values).
bool Round_By_Integers(double AValue, int APrecision, uint64_t& ADigits, int& AExponent) {
  uint64_t iBits;
  std::memcpy(&iBits, &AValue, sizeof iBits);
  const int iBiased = static_cast<int>(iBits >> 52 & 0x7FF);
  // A biased exponent of 0 is zero or a subnormal, and q >= 0 is a value of at least 2^52: both go
  // to the fallback.
  if (iBiased == 0) return false;
  const uint64_t m = (iBits & ((uint64_t{1} << 52) - 1)) | uint64_t{1} << 52;
  const int q = iBiased - 1075;
  if (q >= 0) return false;
  // The value lies in [2^(q+52), 2^(q+53)): this is its decimal exponent or one less.
  int iExponent = ((q + 52) * 78913) >> 18;
  const uint64_t iLow = kPow10[APrecision - 1], iHigh = kPow10[APrecision];
  for (int iTry = 0; iTry < 2; ++iTry, ++iExponent) {
    const int k = APrecision - 1 - iExponent;
    // m < 2^53 and 10^22 < 2^74: the product fits; the shift stays below 128.
    if (k < 0 || k > 22 || -q >= 128) return false;
    // k reaches 22, beyond kPow10, so 10^k is built as 10^19 times 10^(k-19).
    const TUInt128 iPow = k <= 19 ? TUInt128{kPow10[k]} : TUInt128{kPow10[19]} * kPow10[k - 19];
    const TUInt128 X = TUInt128{m} * iPow;
    const int s = -q;
    const TUInt128 N = X >> s;
    if (N >= iHigh) continue;  // the exponent was one more
    if (N < iLow) return false;
    // iRest is the dropped fraction scaled by 2^s and iHalf exactly half a unit, so a tie goes to
    // the even digit count.
    const TUInt128 iRest = X - (N << s), iHalf = TUInt128{1} << (s - 1);
    uint64_t iDigits = static_cast<uint64_t>(N);
    if (iRest > iHalf || (iRest == iHalf && (iDigits & 1))) ++iDigits;
    if (iDigits == iHigh) {  // rounding carried into a new digit
      iDigits = iLow;
      ++iExponent;
    }
    ADigits = iDigits;
    AExponent = iExponent;
    return true;
  }
  return false;
}

void Round(double AValue, int APrecision, TRounded& AResult) {
  AResult.bNegative = std::signbit(AValue);
  uint64_t iDigits;
  if (AValue == 0) {
    AResult.sDigits[0] = '0';
    AResult.iCount = 1;
    AResult.iExponent = 0;
    return;
  }
  if (Round_By_Integers(std::fabs(AValue), APrecision, iDigits, AResult.iExponent)) {
    // The trailing zeros go in large steps first: a 15-digit count often ends in a dozen of them.
    while (iDigits % 100000000 == 0) iDigits /= 100000000;
    // Fewer than eight trailing zeros remain, and steps of 4, 2 and 1 take away any count from 0
    // to 7; iDigits is at least 1, so the loop above ends.
    if (iDigits % 10000 == 0) iDigits /= 10000;
    if (iDigits % 100 == 0) iDigits /= 100;
    if (iDigits % 10 == 0) iDigits /= 10;
    char* pEnd = std::to_chars(AResult.sDigits, AResult.sDigits + sizeof AResult.sDigits, iDigits).ptr;
    AResult.iCount = static_cast<int>(pEnd - AResult.sDigits);
    return;
  }
  char sBuf[64];
  const char* pEnd = nullptr;
  // The shortest digits that read back as the value are already its digits
  // rounded to APrecision when there are no more of them: up to 15 digits, a
  // normal double lies within half a step of its 15th digit of them (its own
  // half step is below 1.2e-16 of it, theirs at least 5e-16).
  if (APrecision <= 15 && std::fabs(AValue) >= std::numeric_limits<double>::min()) {
    pEnd = std::to_chars(sBuf, sBuf + sizeof sBuf, AValue, std::chars_format::scientific).ptr;
    int iDigits = 0;
    for (const char* p = sBuf; p < pEnd && *p != 'e'; ++p) iDigits += *p >= '0' && *p <= '9';
    // More shortest digits than the precision: they are not the rounded ones, so the
    // fixed-precision form below is used.
    if (iDigits > APrecision) pEnd = nullptr;
  }
  // Else the digits printf's "%.*e" gives, correctly rounded, without its cost.
  if (!pEnd) pEnd = std::to_chars(sBuf, sBuf + sizeof sBuf, AValue, std::chars_format::scientific, APrecision - 1).ptr;
  const char* p = sBuf;
  // The sign was already taken from signbit.
  if (*p == '-') ++p;
  int n = 0;
  // to_chars gives for example "1.2500e-07": the digits "12500" are copied without the dot.
  for (; p < pEnd && *p != 'e'; ++p)
    if (*p != '.') AResult.sDigits[n++] = *p;
  // The exponent: "e", a sign, digits.
  int iExponent = 0;
  // to_chars writes "e", a sign and at least two digits, so the digits start two places past the
  // "e": "e-07" gives -7.
  const bool bNegative_Exponent = p + 1 < pEnd && p[1] == '-';
  for (p += 2; p < pEnd; ++p) iExponent = iExponent * 10 + (*p - '0');
  AResult.iExponent = bNegative_Exponent ? -iExponent : iExponent;
  while (n > 1 && AResult.sDigits[n - 1] == '0') --n;
  // Trailing zeros were trimmed above, keeping one digit, so "12500" is stored as "125".
  AResult.iCount = n;
}

std::string Special(double AValue) {
  // A NaN shows as "NAN" whatever its sign bit.
  if (std::isnan(AValue)) return "NAN";
  return AValue < 0 ? "-INF" : "INF";
}

// Walks from the right and puts the separator before each further group of three: "1234567" with
// ',' gives "1,234,567".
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
  // The largest double has 309 integer digits; with a sign, a dot and 18 decimals it fits in 400
  // characters.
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
  // The cast makes a negative value show as its 64-bit two's complement, and "%0*" pads with zeros
  // to ADigits: (255, 4) gives "00FF".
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
  // A sign or prefix with no digits after it, such as "-" or "0x", is refused.
  if (i >= s.size()) return false;
  uint64_t uValue = 0;
  // from_chars takes no sign, so a second sign fails, as does anything left after the digits.
  auto [p, ec] = std::from_chars(s.data() + i, s.data() + s.size(), uValue, iBase);
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  if (bNeg) {
    // A negative magnitude may reach 2^63; 0 - uValue wraps modulo 2^64, so 2^63 gives the int64
    // minimum.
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

// ABuffer needs iFloat_Text_Size characters; the precision is clamped to 1..18.
size_t Format_Float_General(char* ABuffer, double AValue, int APrecision, char ASeparator) {
  char* p = ABuffer;
  if (!std::isfinite(AValue)) {
    const std::string s = Special(AValue);
    std::memcpy(p, s.data(), s.size());
    return s.size();
  }
  if (APrecision < 1) APrecision = 1;
  if (APrecision > 18) APrecision = 18;
  TRounded R;
  Round(AValue, APrecision, R);
  const char* d = R.sDigits;
  // A negative zero prints as "0": the sign is dropped when the only digit is 0.
  const int n = R.iCount, e = R.iExponent;
  // The sign, then the digits with their mark or exponent.
  if (R.bNegative && !(n == 1 && d[0] == '0')) *p++ = '-';
  // A few characters each time: a loop costs less than a call to memcpy.
  auto Put = [&p](const char* AFrom, int ACount) {
    for (int i = 0; i < ACount; ++i) *p++ = AFrom[i];
  };
  // E form when the exponent reaches the precision or is below -5: with 15 digits, 1.5e-7 gives
  // "1.5E-7" and 1e15 gives "1E15", while 0.00001 stays fixed.
  if (e >= APrecision || e < -5) {
    *p++ = d[0];
    if (n > 1) {
      *p++ = ASeparator;
      Put(d + 1, n - 1);
    }
    *p++ = 'E';
    // The exponent has no plus sign and no padding.
    p = std::to_chars(p, ABuffer + iFloat_Text_Size, e).ptr;
  } else if (e < 0) {
    *p++ = '0';
    *p++ = ASeparator;
    // 0.00125 is "125" with exponent -3: "0." then two zeros then the digits.
    for (int i = -e - 1; i > 0; --i) *p++ = '0';
    Put(d, n);
  } else if (n <= e + 1) {
    Put(d, n);
    // "12" with exponent 4 needs three zeros: "12000".
    for (int i = e + 1 - n; i > 0; --i) *p++ = '0';
  } else {
    Put(d, e + 1);
    *p++ = ASeparator;
    // "12345" with exponent 1 splits after two digits: "12.345".
    Put(d + e + 1, n - e - 1);
  }
  return static_cast<size_t>(p - ABuffer);
}

std::string FloatToStrF(double AValue, TFloatFormat AFormat, int APrecision, int ADigits) {
  if (!std::isfinite(AValue)) return Special(AValue);
  if (APrecision < 1) APrecision = 1;
  if (APrecision > 18) APrecision = 18;
  const char cSep = FormatSettings().DecimalSeparator;
  switch (AFormat) {
    case ffGeneral: {
      char sBuf[iFloat_Text_Size];
      return std::string(sBuf, Format_Float_General(sBuf, AValue, APrecision, cSep));
    }
    case ffExponent: {
      char sBuf[64];
      std::snprintf(sBuf, sizeof sBuf, "%.*E", APrecision - 1, AValue);
      std::string s(sBuf);
      size_t iE = s.find('E');
      std::string sMant = s.substr(0, iE);
      // The exponent is rewritten with a sign always and at least ADigits digits, capped at 4:
      // 1234.5 with precision 3 and ADigits 2 gives "1.23E+03".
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
  // Reached only for an AFormat outside the cases above.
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
    // With ',' as the separator, "1,5" becomes "1.5" and reads as 1.5, while "1.5" is refused;
    // blanks inside and letters such as those of "inf" or "0x" are refused too.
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
  // from_chars accepts a leading '-' but not '+', so a '+' is skipped here.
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
  // Any number counts: "0.0" is false, "2" is true.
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
  // Drops one trailing delimiter unless that leaves nothing, so "/" stays "/" and "/a/b.txt" gives
  // "/a".
  if (s.size() > 1 && Is_Delimiter(s.back())) s.pop_back();
  return s;
}

std::string ExtractFileExt(std::string_view APath) {
  std::string sName = ExtractFileName(APath);
  // Only the name is searched, so a dot in a folder name is not an extension: "a.tar.gz" gives
  // ".gz", "dir.x/file" gives "".
  size_t i = sName.rfind('.');
  return i == std::string::npos ? std::string() : sName.substr(i);
}

std::string ChangeFileExt(std::string_view APath, std::string_view AExtension) {
  std::string sExt = ExtractFileExt(APath);
  // A path without an extension gets AExtension appended.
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
  // The error_code form makes a failing lookup return false rather than throw.
  return std::filesystem::is_regular_file(APath, ec);
}

bool DirectoryExists(const std::string& APath) {
  std::error_code ec;
  return std::filesystem::is_directory(APath, ec);
}
