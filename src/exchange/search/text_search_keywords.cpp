// Keywords: split, put in the search columns' form, escaped for LIKE, and
// read as numbers and dates.
#include <cmath>

#include "exchange/search/text_search.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/helpers/text_helpers.h"
#include "foundation/login/translation.h"
#include "lumden/db_type.h"
#include "platform/text/date_parse.h"
#include "platform/text/format.h"

namespace {
constexpr char cEscape = '!';

bool Is_White(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void Upper_ASCII(std::string& AText) {
  for (char& c : AText)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}
}  // namespace

std::string Keyword_Form(std::string_view AText) {
  std::string s = Search_Form(AText);
  Upper_ASCII(s);
  return s;
}

TKeywords Normalize_Keywords(std::string_view AText) {
  // The embedded kind reads a bound pattern up to its first NUL: the rest
  // of the keyword would be lost and the pattern match too much.
  if (AText.find('\0') != std::string_view::npos)
    throw ESearch_No_Keywords(Tr("La recherche ne peut s'effectuer avec un mot-clé contenant un caractère nul."));
  TKeywords Keywords;
  size_t i = 0;
  while (i < AText.size()) {
    while (i < AText.size() && Is_White(static_cast<unsigned char>(AText[i]))) ++i;
    const size_t iStart = i;
    while (i < AText.size() && !Is_White(static_cast<unsigned char>(AText[i]))) ++i;
    if (i == iStart) continue;
    if (i - iStart > iMax_Keyword_Bytes)
      throw ESearch_No_Keywords(Fmt(Tr("La recherche ne peut s'effectuer avec un mot-clé de plus de %d octets."),
                                    static_cast<int>(iMax_Keyword_Bytes)));
    if (Keywords.size() == iMax_Keywords)
      throw ESearch_No_Keywords(Fmt(Tr("La recherche ne peut s'effectuer avec plus de %d mots-clés dans une liste."),
                                    static_cast<int>(iMax_Keywords)));
    Keywords.push_back(Keyword_Form(AText.substr(iStart, i - iStart)));
  }
  return Keywords;
}

std::string Like_Escape_Clause(int32_t ADB_Type) {
  return ADB_Type == dbtACCESS ? "" : std::string(" ESCAPE '") + cEscape + "'";
}

std::string Like_Pattern(const std::string& AKeyword, int32_t ADB_Type) {
  std::string sPattern = "%";
  if (ADB_Type == dbtACCESS) {
    sPattern += AKeyword;
  } else {
    // "[" opens a set on SQL Server (and the MySQL kind is treated alike);
    // Oracle refuses an escape before anything but "%", "_" and itself.
    const bool bBracket = ADB_Type != dbtORACLE;
    for (char c : AKeyword) {
      if (c == '%' || c == '_' || c == cEscape || (bBracket && c == '[')) sPattern += cEscape;
      sPattern += c;
    }
  }
  sPattern += "%";
  return sPattern;
}

bool Keyword_Number(const std::string& AKeyword, double& AValue) {
  AValue = Str_To_Float_Def(AKeyword, NAN);
  return std::isfinite(AValue);
}

bool Keyword_Date(const std::string& AKeyword, TDateTime& AValue) {
  if (AKeyword.find_first_of("xX") != std::string::npos) return false;
  return TryStrToDate(AKeyword, AValue) && std::isfinite(AValue);
}

TKeywords Filter_Numeric_Keywords(const TKeywords& AKeywords) {
  TKeywords Result;
  double f;
  for (const std::string& s : AKeywords)
    if (Keyword_Number(s, f)) Result.push_back(s);
  return Result;
}

TKeywords Filter_Date_Keywords(const TKeywords& AKeywords) {
  TKeywords Result;
  TDateTime d;
  for (const std::string& s : AKeywords)
    if (Keyword_Date(s, d)) Result.push_back(s);
  return Result;
}
