/*
 * Tests text conversions and formatting. Integers, floats and booleans are parsed and printed
 * under the decimal separator in FormatSettings. The general float form is checked against printf
 * rounding over random values. Fmt and Format are checked for their specifiers, positional
 * indexes, star widths and size limits, and Format_Arguments for the argument kinds a format
 * reads. The remaining tests cover date serial numbers, the injectable clock, and Variant
 * conversions with shared dispatch objects. TSeparator_Guard swaps the global separator for one
 * scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/date_time.h"
#include "platform/exception.h"
#include "platform/text/format.h"
#include "platform/text/format_settings.h"
#include "platform/sys_utils.h"
#include "platform/text/variant.h"

namespace {
// The destructor puts the old separator back even when an ASSERT returns early, so later tests see
// the original setting.
struct TSeparator_Guard {
  explicit TSeparator_Guard(char c) : cOld(FormatSettings().DecimalSeparator) { FormatSettings().DecimalSeparator = c; }
  ~TSeparator_Guard() { FormatSettings().DecimalSeparator = cOld; }
  char cOld;
};
}  // namespace

TEST(Conversions, IntegersFromText) {
  struct {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {{"12", true, 12},   {" -7 ", true, -7}, {"$1F", true, 31},       {"0x10", true, 16},
               {"", false, 0},     {"1.5", false, 0},  {"2147483648", false, 0}, {"-2147483648", true, INT32_MIN},
               {"12a", false, 0},  {"-", false, 0}};
  // Hex with "$" or "0x" and surrounding spaces are accepted; "2147483648" is one past the int32
  // maximum and fails, while its negative fits.
  for (auto& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  // StrToInt throws on bad text, while StrToIntDef returns the given default instead.
  EXPECT_THROW(StrToInt("x"), EConvertError);
  EXPECT_EQ(StrToIntDef("x", 4), 4);
}

TEST(Conversions, FloatsGeneralTextAndReading) {
  struct {
    double value;
    const char* text;
  } cases[] = {{0, "0"},         {1.5, "1.5"},           {-2.25, "-2.25"},        {1e20, "1E20"},
               {1.5e-7, "1.5E-7"}, {0.00001, "0.00001"}, {123456789012345.0, "123456789012345"},
               {1e15, "1E15"},   {0.1 + 0.2, "0.3"},     {100, "100"}};
  // The default precision is 15. 1e15 has exponent 15, which is not below 15, so it takes E form;
  // 123456789012345 has exponent 14 and stays plain. 0.1 + 0.2 rounds to "0.3".
  for (auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.text;
  EXPECT_EQ(FloatToStr(NaN), "NAN");
  double d = 0;
  EXPECT_TRUE(TryStrToFloat(" 3.5 ", d));
  EXPECT_DOUBLE_EQ(d, 3.5);
  // With '.' as the separator, a comma is not accepted as the decimal mark.
  EXPECT_FALSE(TryStrToFloat("3,5", d));
  {
    TSeparator_Guard g(',');
    EXPECT_EQ(FloatToStr(3.5), "3,5");
    EXPECT_TRUE(TryStrToFloat("3,5", d));
    EXPECT_FALSE(TryStrToFloat("3.5", d));
    EXPECT_EQ(FloatToStrF(1234.5, ffFixed, 15, 2), "1234,50");
  }
  // ffNumber groups thousands with ','; -0.001 fixed to two decimals rounds to zero and prints no
  // minus sign.
  EXPECT_EQ(FloatToStrF(1234.5, ffNumber, 15, 1), "1,234.5");
  EXPECT_EQ(FloatToStrF(-0.001, ffFixed, 15, 2), "0.00");
  // ffExponent with precision 4 keeps four significant digits and writes a signed exponent of at
  // least two digits.
  EXPECT_EQ(FloatToStrF(1234.56, ffExponent, 4, 2), "1.235E+03");
}

// The general form is the value rounded to its precision, whichever way its
// digits are found (the shortest digits that read back, or the rounded ones).
TEST(Conversions, FloatsGeneralTextIsTheValueRoundedToItsPrecision) {
  struct {
    double value;
    int precision;
    const char* text;
  } cases[] = {{1234567890123456.0, 15, "1.23456789012346E15"},
               {2.675, 3, "2.67"},
               {0.15, 2, "0.15"},
               {5e-324, 15, "4.94065645841247E-324"},
               {-0.0, 15, "0"},
               {std::numeric_limits<double>::max(), 15, "1.79769313486232E308"},
               {9.999999999999999e22, 15, "1E23"},
               {0.1 + 0.2, 17, "0.30000000000000004"},
               {1.0 / 3, 15, "0.333333333333333"},
               {-2.5e-5, 15, "-0.000025"}};
  // The stored 2.675 lies slightly below 2.675, so it rounds down to 2.67. -0.0 prints "0".
  // 9.999999999999999e22 rounds up at 15 digits to 1E23.
  for (auto& c : cases) EXPECT_EQ(FloatToStrF(c.value, ffGeneral, c.precision, 0), c.text) << c.text;
  // Values of every magnitude, read back: the same number as printf's rounding.
  std::mt19937_64 Random(20261216);
  // Each round adds up to three values: a raw bit pattern if finite (any magnitude, subnormals
  // included), a large integer divided by 1000, and a multiple of 0.05.
  std::vector<double> Values;
  for (int i = 0; i < 20000; ++i) {
    const uint64_t iBits = Random();
    double d;
    std::memcpy(&d, &iBits, sizeof d);
    if (std::isfinite(d)) Values.push_back(d);
    Values.push_back(static_cast<double>(static_cast<int64_t>(iBits >> 20)) / 1000);
    Values.push_back(static_cast<double>(iBits % 100000) * 0.05);
  }
  for (int iPrecision : {1, 2, 3, 7, 12, 15, 16, 17})
    for (double d : Values) {
      char sRounded[64];
      // "%.*e" with precision - 1 decimals gives exactly precision significant digits. Both texts
      // are read back with strtod, so only the values are compared, not the layout.
      std::snprintf(sRounded, sizeof sRounded, "%.*e", iPrecision - 1, d);
      const std::string sText = FloatToStrF(d, ffGeneral, iPrecision, 0);
      ASSERT_EQ(std::strtod(sText.c_str(), nullptr), std::strtod(sRounded, nullptr)) << sRounded << " " << sText;
    }
}

namespace {
// The significant digits (no trailing zeros, "0" for zero) and the decimal
// exponent a general or printf "%e" text shows.
std::pair<std::string, int> Shown_Digits(std::string AText, char ASeparator) {
  if (AText[0] == '-') AText.erase(0, 1);
  int iExponent = 0;
  const size_t iE = AText.find_first_of("eE");
  if (iE != std::string::npos) {
    iExponent = std::atoi(AText.c_str() + iE + 1);
    AText.resize(iE);
  }
  const size_t iMark = AText.find(ASeparator);
  // The integer part is counted before the separator is removed; with no separator, every digit
  // belongs to it.
  const int iInteger_Digits = static_cast<int>(iMark == std::string::npos ? AText.size() : iMark);
  if (iMark != std::string::npos) AText.erase(iMark, 1);
  const size_t iFirst = AText.find_first_not_of('0');
  // Digits that are all zeros give ("0", 0), so zero and negative zero compare equal.
  if (iFirst == std::string::npos) return {"0", 0};
  const size_t iLast = AText.find_last_not_of('0');
  // For "0.00120": integer digits 1, the joined digits "000120", first non-zero at 3, result "12"
  // with exponent 0 + 1 - 1 - 3 = -3. For "-1.2300E+02": the result is "123" with exponent 2.
  return {AText.substr(iFirst, iLast - iFirst + 1), iExponent + iInteger_Digits - 1 - static_cast<int>(iFirst)};
}
}  // namespace

// Every precision and magnitude, ties included: the digits and exponent of
// printf's rounding (half to even), its sign, and the plain form exactly
// from 1E-5 to below 1E<precision>, under either separator.
TEST(Conversions, FloatsGeneralTextShowsPrintfsDigits) {
  std::mt19937_64 Random(16122026);
  // Hand-picked borders: 2.5 at precision 1 is an exact tie that printf rounds to "2", values just
  // either side of 1e-5 sit on the plain form's lower limit, and subnormals are included.
  std::vector<double> Values = {0.5, 2.5, 0.125, 1e-5, 9.9999999999999995e-6, 0.6 * 3, 1e22, 4503599627370496.5,
                                999999999999999.9, 99999.5, 2.2250738585072014e-308, 1e-310};
  for (int i = 0; i < 5000; ++i) {
    const uint64_t iBits = Random();
    double d;
    std::memcpy(&d, &iBits, sizeof d);
    if (std::isfinite(d)) Values.push_back(d);
    // A mantissa of up to 24 bits is scaled by a power of two from -60 to 19.
    Values.push_back(std::ldexp(static_cast<double>(iBits >> 40), static_cast<int>(iBits % 80) - 60));
    Values.push_back(static_cast<double>(static_cast<int64_t>(iBits >> 12)) / 100);
    Values.push_back(static_cast<double>(iBits % 100000) * 0.05 * (i % 2 ? 1 : -1));
    // Powers of two from 2^-1074, the smallest subnormal, up to 2^925.
    Values.push_back(std::ldexp(1.0, static_cast<int>(iBits % 2000) - 1074));
  }
  for (char cSeparator : {'.', ','}) {
    TSeparator_Guard Guard(cSeparator);
    for (int iPrecision = 1; iPrecision <= 18; ++iPrecision)
      for (double d : Values) {
        char sRounded[64];
        std::snprintf(sRounded, sizeof sRounded, "%.*e", iPrecision - 1, d);
        // snprintf writes '.' here, while FloatToStrF's text is read with the guarded separator.
        const auto [sDigits, iExponent] = Shown_Digits(sRounded, '.');
        const std::string sText = FloatToStrF(d, ffGeneral, iPrecision, 0);
        ASSERT_EQ(Shown_Digits(sText, cSeparator), std::make_pair(sDigits, iExponent)) << sRounded << " " << sText;
        // A minus sign appears exactly when the sign bit is set and the digits are not zero, so
        // -0.0 prints unsigned.
        ASSERT_EQ(sText[0] == '-', sDigits != "0" && std::signbit(d)) << sText;
        // Take precision 3: 999.4 gives "999" with exponent 2, which is plain; 999.6 rounds to
        // 1.00e+03, exponent 3, so it takes E form.
        const bool bPlain = sDigits == "0" || (iExponent >= -5 && iExponent < iPrecision);
        ASSERT_EQ(sText.find('E') == std::string::npos, bPlain) << sText;
        // The buffer form is the same text with the mark it is given.
        std::string sOther_Mark = sText;
        std::replace(sOther_Mark.begin(), sOther_Mark.end(), cSeparator, ';');
        char sBuf[iFloat_Text_Size];
        // Format_Float_General fills the buffer and returns the length. The ';' mark, which no
        // setting uses, shows that it takes its mark from its argument and not from
        // FormatSettings.
        ASSERT_EQ(std::string(sBuf, Format_Float_General(sBuf, d, iPrecision, ';')), sOther_Mark);
      }
  }
}

TEST(Conversions, Booleans) {
  bool b = false;
  EXPECT_TRUE(TryStrToBool("TRUE", b));
  EXPECT_TRUE(b);
  // "0" reads as false and "-1" as true; text that is no known word or number is refused.
  EXPECT_TRUE(TryStrToBool("0", b));
  EXPECT_FALSE(b);
  EXPECT_TRUE(TryStrToBool("-1", b));
  EXPECT_TRUE(b);
  EXPECT_FALSE(TryStrToBool("oui", b));
  EXPECT_EQ(BoolToStr(true), "-1");
  // By default true prints as "-1"; the second argument asks for words instead.
  EXPECT_EQ(BoolToStr(false, true), "False");
}

TEST(Conversions, PathPieces) {
  EXPECT_EQ(ExtractFileName("/a/b/c.txt"), "c.txt");
  // Both '\\' and '/' separate path parts.
  EXPECT_EQ(ExtractFileName("C:\\x\\a.txt"), "a.txt");
  EXPECT_EQ(ExtractFilePath("/a/b/c.txt"), "/a/b/");
  // A dot in a folder name is not an extension; only the last dot of the file name counts.
  EXPECT_EQ(ExtractFileExt("/a.b/c"), "");
  EXPECT_EQ(ExtractFileExt("c.tar.gz"), ".gz");
  EXPECT_EQ(ChangeFileExt("/a/c.txt", ".xml"), "/a/c.xml");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
  // Every trailing delimiter is removed, not just one.
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/a//"), "/a");
}

TEST(Format, SpecifiersOfThePlatform) {
  struct {
    std::string got;
    const char* expected;
  } cases[] = {
      {Fmt("%s: %d", "f", 12), "f: 12"},
      {Fmt("%.3d.bmp", 7), "007.bmp"},
      {Fmt("%5s|%-5s|", "ab", "cd"), "   ab|cd   |"},
      {Fmt("%x", 255), "FF"},
      {Fmt("%.2f", 3.14159), "3.14"},
      {Fmt("%f", 2.0), "2.00"},
      {Fmt("%g", 0.5), "0.5"},
      {Fmt("100%%"), "100%"},
      {Fmt("%1:s %0:s", "a", "b"), "b a"},
      {Fmt("%d", std::string("text")), "text"},  // never fails to build a message
      {Fmt("%s", 42), "42"},
      {Fmt("%s%s", std::string(), "x"), "x"},
  };
  // "%x" writes uppercase hex, "%f" defaults to two decimals, "%.3d" pads with zeros to three
  // digits, and "%1:s" picks its argument by index.
  for (auto& c : cases) EXPECT_EQ(c.got, c.expected);
  // Too few arguments, or an unknown specifier, throws EConvertError.
  EXPECT_THROW(Fmt("%s %s", "one"), EConvertError);
  EXPECT_THROW(Fmt("%q", 1), EConvertError);
}

TEST(Format, Extremes_Of_Integers_Are_Written_Exactly) {
  struct {
    std::string got;
    std::string expected;
  } cases[] = {
      {Fmt("%d", INT64_MIN), "-9223372036854775808"},
      {Fmt("%d", INT64_MAX), "9223372036854775807"},
      {Fmt("%.21d", INT64_MIN), "-009223372036854775808"},
      {Fmt("%d", INT32_MIN), "-2147483648"},
      {Fmt("%u", INT32_MIN), "2147483648"},
      {Fmt("%u", -1), "4294967295"},
      {Fmt("%u", static_cast<int64_t>(-1)), "18446744073709551615"},
      {Fmt("%u", INT64_MIN), "9223372036854775808"},
      {Fmt("%x", -1), "FFFFFFFF"},
      {Fmt("%x", static_cast<int64_t>(-1)), "FFFFFFFFFFFFFFFF"},
      {Fmt("%x", INT64_MIN), "8000000000000000"},
      {Fmt("%.20x", 255), "000000000000000000FF"},
      {Fmt("%.40x", 1), std::string(39, '0') + "1"},
  };
  // "%u" and "%x" take a negative int32 as 32 bits and an int64 as 64 bits. INT64_MIN's magnitude
  // is written exactly. Precision counts digits only, so "%.21d" pads its 19 digits to 21 after
  // the minus sign.
  for (auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(Format, Widths_And_Precisions_Past_The_Limit_Are_Refused) {
  // Up to a million characters a width is honoured; past it, or past what an
  // int holds (digits that used to overflow), the format is refused.
  EXPECT_EQ(Fmt("%1000000s", "x").size(), 1000000u);
  EXPECT_EQ(Fmt("%-*s|", 3, "x"), "x  |");
  for (const char* pFormat : {"%2000000000s", "%1000001s", "%99999999999999999999s", "%.1000001d", "%.2000000000f",
                              "%.4294967297s", "%4294967297:s", "%.99999999999999999999x"})
    EXPECT_THROW(Fmt(pFormat, 1), EConvertError) << pFormat;
  EXPECT_THROW(Fmt("%*s", 2000000000, "x"), EConvertError);
  EXPECT_THROW(Fmt("%*s", static_cast<int64_t>(4294967297), "x"), EConvertError);
  // Star arguments past the limit are refused too, whether given as int or as int64.
  EXPECT_THROW(Fmt("%.*f", INT64_MIN, 1.0), EConvertError);
}

// What a format reads, by position: equal for formats that take the same
// arguments, whatever their order of writing; nothing for a format that
// Format refuses.
TEST(Format, Arguments_Read_By_Position) {
  const std::pair<const char*, std::optional<std::string>> Cases[] = {
      {"plain text, 100 %% sure", ""},
      {"%s (ID=%d)", "sd"},
      {"(ID=%1:d) %0:s", "sd"},
      {"%-10.3s %*d %.*f", "s*d*f"},
      {"%2:s", "??s"},
      {"%0:s %0:s", "s"},
      {"%0:s %0:d", std::nullopt},  // one argument as two kinds
      {"50 % de", std::nullopt},
      {"ends with %", std::nullopt},
      {"%q", std::nullopt},
  };
  // The result holds one letter per argument position: '*' for a star, '?' for a position never
  // read, "" for none, and nullopt for a refused format. Reading index 0 twice is allowed only
  // with the same kind.
  for (const auto& [sFormat, Expected] : Cases) EXPECT_EQ(Format_Arguments(sFormat), Expected) << sFormat;
  // Formats that read different argument lists must compare unequal.
  EXPECT_NE(Format_Arguments("\"%s\" : le nom"), Format_Arguments("\"%s\": the name %s"));
}

// A width or precision taken from the arguments ("*"): Format writes what it
// should from exactly the arguments Format_Arguments names, no fewer, and both
// refuse the same formats.
TEST(Format, Star_Widths_Read_The_Arguments_Format_Arguments_Names) {
  const struct {
    const char* pFormat;
    TVarRecs Args;
    const char* pExpected;
    const char* pKinds;
  } Cases[] = {
      {"[%*d]", {4, 7}, "[   7]", "*d"},
      {"[%-*d]", {4, 7}, "[7   ]", "*d"},
      {"[%*s]", {-3, "ab"}, "[ab ]", "*s"},  // negative: justified left
      {"[%-*s]", {-3, "ab"}, "[ab ]", "*s"},
      {"[%*s]", {0, "ab"}, "[ab]", "*s"},
      {"[%.*f]", {3, 3.14159}, "[3.142]", "*f"},
      {"[%.*s]", {-1, "abc"}, "[abc]", "*s"},  // negative: no precision
      {"[%*.*f]", {7, 2, 3.14159}, "[   3.14]", "**f"},
      {"[%-*.*s]", {5, 2, "abcd"}, "[ab   ]", "**s"},
      {"[%*d %s]", {3, 7, "z"}, "[  7 z]", "*ds"},
      {"[%1:*d]", {"x", 4, 7}, "[   7]", "?*d"},
      {"[%1:-*d]", {"x", 4, 7}, "[7   ]", "?*d"},
      {"[%1:*.*d]", {"x", 5, 3, 7}, "[  007]", "?**d"},
      {"[%2:s %0:*d]", {3, 7, "z"}, "[z   7]", "*ds"},
      {"[%5d|%-5.2f]", {7, 1.0}, "[    7|1.00 ]", "df"},
  };
  // The text, or the refusal, so that every case is reported.
  auto Formatted = [](const char* pFormat, std::span<const TVarRec> AArgs) -> std::string {
    try {
      // Turning a refusal into text lets EXPECT_EQ show the message instead of ending the case
      // with an exception.
      return Format(pFormat, AArgs);
    } catch (const EConvertError& E) {
      return std::string("refused: ") + E.what();
    }
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pFormat);
    // A negative star width left-justifies by its magnitude, and a negative star precision means
    // no precision. An index before "*" applies to the star, and the value takes the next
    // argument, which is why "%1:*d" gives "?*d".
    EXPECT_EQ(Formatted(Case.pFormat, Case.Args), Case.pExpected);
    EXPECT_EQ(Format_Arguments(Case.pFormat), Case.pKinds);
    // Every case uses all its arguments, so dropping the last one must throw.
    const std::span<const TVarRec> Fewer(Case.Args.data(), Case.Args.size() - 1);
    EXPECT_THROW(Format(Case.pFormat, Fewer), EConvertError);
  }
  const struct {
    const char* pFormat;
    TVarRecs Args;
  } Refused[] = {
      {"%*:d", {1, 7}},  // an index is digits
      {"%1:*:d", {1, 2, 7}},
      {"%1000001s", {"x"}},
      {"%-1000001s", {"x"}},
      {"%.1000001d", {7}},
      {"%1000001:s", {"x"}},
      {"%*", {1}},
      {"%.*", {1}},
  };
  for (const auto& Case : Refused) {
    SCOPED_TRACE(Case.pFormat);
    // An index must be digits, the size limits also apply in positional form, and a format that
    // ends after "*" is incomplete; Format and Format_Arguments must refuse the same formats.
    EXPECT_THROW(Format(Case.pFormat, Case.Args), EConvertError);
    EXPECT_EQ(Format_Arguments(Case.pFormat), std::nullopt);
  }
  // An argument that is no integer cannot give a width.
  EXPECT_THROW(Fmt("%*s", "ab", "cd"), EConvertError);
}

TEST(DateTime, CalendarRoundTrips) {
  // Serials count whole days from the day that encodes to 0, with the time of day as the fraction.
  // A day the month lacks throws.
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDate(2000, 2, 29), 36585.0);
  EXPECT_THROW(EncodeDate(2001, 2, 29), EConvertError);
  struct {
    int y, m, d, h, n, s, ms;
  } cases[] = {{2026, 12, 15, 7, 53, 39, 123}, {1899, 12, 29, 6, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0},
               {9999, 12, 31, 23, 59, 59, 999}, {1970, 1, 1, 12, 0, 0, 500}};
  // Round trips span the whole range from year 1 to year 9999, milliseconds included.
  for (auto& c : cases) {
    TDateTime dt = EncodeDateTime(c.y, c.m, c.d, c.h, c.n, c.s, c.ms);
    int y, m, d, h, n, s, ms;
    DecodeDateTime(dt, y, m, d, h, n, s, ms);
    EXPECT_EQ(std::tie(y, m, d, h, n, s, ms), std::tie(c.y, c.m, c.d, c.h, c.n, c.s, c.ms)) << c.y;
  }
  // Before 1899-12-30 the fraction still counts forward in the day.
  EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
  EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 15)), 3);  // a Tuesday
  // The day is clamped to the last day of the target month, so 31 becomes 29 in a leap-year
  // February.
  EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31), 1), EncodeDate(2024, 2, 29));
  // Within the range to its last month and first; past them, a date later
  // (earlier) than every date, never an error.
  EXPECT_EQ(IncMonth(EncodeDate(9999, 11, 30), 1), EncodeDate(9999, 12, 30));
  EXPECT_EQ(IncMonth(EncodeDate(1, 2, 28), -1), EncodeDate(1, 1, 28));
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The counts include the largest int; below, the smallest int is used, whose negation does not
  // fit in an int.
  for (const int iMonths : {1, 12, 1200, 2147483647}) {
    EXPECT_EQ(IncMonth(EncodeDate(9999, 12, 1), iMonths), kInf) << iMonths;
    EXPECT_EQ(IncMonth(EncodeDateTime(9999, 12, 31, 23, 59, 59, 999), iMonths), kInf) << iMonths;
    EXPECT_EQ(IncMonth(EncodeDate(1, 1, 31), -iMonths), -kInf) << iMonths;
  }
  EXPECT_EQ(IncMonth(EncodeDate(1, 1, 1), -2147483647 - 1), -kInf);
  // The Unix epoch lies 25569 days after day zero.
  EXPECT_EQ(UnixToDateTime(0), 25569.0);
  int y, m, d;
  // A NaN serial has no calendar date, so it throws.
  EXPECT_THROW(DecodeDate(NaN, y, m, d), EConvertError);
}

TEST(DateTime, InjectedClock) {
  // Set_Now_Function replaces the global clock and Date drops the fraction; passing nullptr
  // restores the system clock, which later tests depend on.
  Set_Now_Function([] { return 45000.5; });
  EXPECT_EQ(Now(), 45000.5);
  EXPECT_EQ(Date(), 45000.0);
  Set_Now_Function(nullptr);
  EXPECT_GT(Now(), 46000.0);
}

TEST(VariantValue, EmptyNullAndConversions) {
  Variant v;
  // A default Variant is Empty, not Null; Empty converts to "", while Null refuses to become an
  // integer.
  EXPECT_TRUE(v.Is_Empty());
  EXPECT_FALSE(v.Is_Null());
  EXPECT_EQ(v.As_String(), "");
  Variant n = Variant::Null();
  EXPECT_TRUE(n.Is_Null());
  EXPECT_THROW(n.As_Integer(), EConvertError);
  // Numeric text converts to a number, other text throws, and a non-zero integer reads as true.
  EXPECT_EQ(Variant("12").As_Integer(), 12);
  EXPECT_EQ(Variant(2.5).As_String(), "2.5");
  EXPECT_TRUE(Variant(int32_t(3)).As_Boolean());
  EXPECT_THROW(Variant("x").As_Double(), EConvertError);
}

namespace {
struct TCounted_Object : IDispatch {
  // iLive is a reference, so the test sees every construction and destruction.
  explicit TCounted_Object(int& ALive) : iLive(ALive) { ++iLive; }
  ~TCounted_Object() override { --iLive; }
  int& iLive;
};
}  // namespace

TEST(VariantValue, AutomationObjectIsACountedReference) {
  int iLive = 0;
  {
    // The shared_ptr to the derived type converts to shared_ptr<IDispatch>. Copies of the Variant
    // share the object, which lives while any copy holds it and dies when the scope ends.
    Variant a(std::shared_ptr<IDispatch>(std::make_shared<TCounted_Object>(iLive)));
    EXPECT_EQ(a.Type(), TVarType::Dispatch);
    Variant b = a;
    EXPECT_EQ(a, b);
    a = Variant();
    EXPECT_EQ(iLive, 1);  // b still holds it
    EXPECT_NE(b.As_Dispatch(), nullptr);
    // Unary + turns each captureless lambda into a function pointer, so the initializer list has a
    // single element type.
    for (auto Convert : {+[](const Variant& v) { v.As_Int64(); }, +[](const Variant& v) { v.As_Double(); },
                         +[](const Variant& v) { v.As_String(); }, +[](const Variant& v) { v.As_Boolean(); }})
      EXPECT_THROW(Convert(b), EConvertError);
  }
  EXPECT_EQ(iLive, 0);
  // A null pointer gives an Empty Variant, and As_Dispatch on a non-dispatch value returns nullptr
  // instead of throwing.
  EXPECT_TRUE(Variant(std::shared_ptr<IDispatch>()).Is_Empty());
  EXPECT_EQ(Variant(3).As_Dispatch(), nullptr);
}
