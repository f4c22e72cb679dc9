// Conversions between numbers, booleans and texts, and path pieces.
#pragma once

#include "lumden/float_format.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// The platform's line break, used wherever a text says "line break".
inline constexpr char sLineBreak[] = "\r\n";
inline constexpr char PathDelim = '/';
// An absent number or date.
inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double Infinity = std::numeric_limits<double>::infinity();
inline bool IsNan(double AValue) { return std::isnan(AValue); }
inline bool IsInfinite(double AValue) { return std::isinf(AValue); }
// -1, 0 or 1 as A orders before, with or after B: what the comparisons of
// sorted lists return.
template <class TKey>
int Compare_Keys(const TKey& A, const TKey& B) {
  return A < B ? -1 : B < A ? 1 : 0;
}

std::string IntToStr(int64_t AValue);
std::string IntToHex(int64_t AValue, int ADigits);
// Decimal integers with optional sign and surrounding blanks; "$" or "0x" for
// hexadecimal. StrToInt raises EConvertError on any other text.
bool TryStrToInt(std::string_view AText, int32_t& AValue);
bool TryStrToInt64(std::string_view AText, int64_t& AValue);
int32_t StrToInt(std::string_view AText);
int64_t StrToInt64(std::string_view AText);
int32_t StrToIntDef(std::string_view AText, int32_t ADefault);


// The general text of a value: up to 15 significant digits, the process
// decimal separator, scientific form ("1.5E-7") only for very large or small values.
std::string FloatToStr(double AValue);
std::string FloatToStrF(double AValue, TFloatFormat AFormat, int APrecision, int ADigits);
// The general text of FloatToStrF written into ABuffer (iFloat_Text_Size
// characters, no terminating zero) with ASeparator as the decimal mark; its length.
inline constexpr size_t iFloat_Text_Size = 32;
size_t Format_Float_General(char* ABuffer, double AValue, int APrecision, char ASeparator);
// Reads a float written with the process decimal separator (blanks around it
// allowed, exponent allowed). The other mark is refused.
bool TryStrToFloat(std::string_view AText, double& AValue);
double StrToFloat(std::string_view AText);
double StrToFloatDef(std::string_view AText, double ADefault);

// "True"/"False" when asked for texts, else "-1"/"0".
std::string BoolToStr(bool AValue, bool AUse_Bool_Strs = false);
// "True"/"False" in any case, or a number (non-zero is true).
bool TryStrToBool(std::string_view AText, bool& AValue);
bool StrToBool(std::string_view AText);

// Path pieces; both "/" and "\" end a folder, so paths written on either
// system split the same way.
std::string ExtractFileName(std::string_view APath);
std::string ExtractFilePath(std::string_view APath);
std::string ExtractFileDir(std::string_view APath);
std::string ExtractFileExt(std::string_view APath);
std::string ChangeFileExt(std::string_view APath, std::string_view AExtension);
std::string IncludeTrailingPathDelimiter(std::string_view APath);
std::string ExcludeTrailingPathDelimiter(std::string_view APath);
bool FileExists(const std::string& APath);
bool DirectoryExists(const std::string& APath);
