/*
 * Stateless text helpers for name=value pairs, separated lists, token and occurrence counts,
 * logins built from names, accent folding, yes/no words and a reversible code-point scramble.
 * Several build on each other: Get_Value_From_Str splits with Create_SL_From_Str and reads with
 * Get_Value_From_Name, Join_Str repeats Add_Str, and Search_Form ends in Remove_Accents.
 */
#include "foundation/helpers/text_helpers.h"

#include "foundation/login/translation.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

std::string Make_Name_Value(std::string_view AName, std::string_view AValue, std::string_view APrefix) {
  std::string s(APrefix);
  s += AName;
  s += '=';
  s += AValue;
  return s;
}

std::string Make_Name_Value(std::string_view AName, int32_t AValue, std::string_view APrefix) {
  return Make_Name_Value(AName, IntToStr(AValue), APrefix);
}

std::string Get_Value_From_Name(const TStringList* AList, std::string_view AName) {
  if (!AList) return "";
  for (int i = 0; i < AList->Count(); ++i) {
    const std::string& s = AList->Strings(i);
    size_t iEq = s.find('=');
    // The name is the text before the first '=' and the value is everything after it, so "a=b=c"
    // gives "b=c". The first match wins; a null list or no match gives "".
    if (iEq != std::string::npos && Same_Text(std::string_view(s).substr(0, iEq), AName)) return s.substr(iEq + 1);
  }
  return "";
}

std::string Get_Value_From_Str(std::string_view AText, std::string_view AName, std::string_view ASeparator) {
  // The list is sorted with duplicates dropped, so when a name repeats, the entry first in sorted
  // order wins.
  return Get_Value_From_Name(Create_SL_From_Str(AText, ASeparator, true).get(), AName);
}

std::string Path_To_URL(std::string_view APath, std::string_view AOld_Prefix, std::string_view ANew_Prefix,
                        bool ALower_Case) {
  // An empty old prefix skips the replacement; backslashes become '/'.
  std::string s = AOld_Prefix.empty() ? std::string(APath) : String_Replace(APath, AOld_Prefix, ANew_Prefix);
  for (char& c : s)
    if (c == '\\') c = '/';
  return ALower_Case ? LowerCase(s) : s;
}

std::string Get_Login_From_Name(std::string_view AName) {
  std::string s = LowerCase(Trim(AName));
  for (char& c : s)
    if (c == '-' || c == '\'') c = ' ';
  std::vector<std::string> vWords;
  size_t iStart = 0;
  // Using <= also reads the word after the last space; words under two characters are dropped,
  // including empty ones from repeated spaces.
  while (iStart <= s.size()) {
    size_t iEnd = s.find(' ', iStart);
    if (iEnd == std::string::npos) iEnd = s.size();
    std::string sWord = s.substr(iStart, iEnd - iStart);
    if (Length_Chars(sWord) >= 2) vWords.push_back(sWord);
    iStart = iEnd + 1;
  }
  if (vWords.empty()) return "";
  std::string sLogin;
  // Every word but the last gives its first character: "ab-cd ef" gives ab, cd and ef, so the
  // login is "acef".
  for (size_t i = 0; i + 1 < vWords.size(); ++i) sLogin += Copy_Chars(vWords[i], 0, 1);
  return sLogin + vWords.back();
}

std::string Add_Str(std::string_view AText, std::string_view AAddition, std::string_view ASeparator,
                    int ARepeat_Count, bool AForce) {
  std::string s(AText);
  int iCount = ARepeat_Count < 1 ? 1 : ARepeat_Count;
  for (int i = 0; i < iCount; ++i) {
    // The separator goes in only between two non-empty parts unless forced: Add_Str("a", "b", ",",
    // 2) gives "a,b,b" and Add_Str("", "b", ",") gives "b".
    if ((!s.empty() && !AAddition.empty()) || AForce) s += ASeparator;
    s += AAddition;
  }
  return s;
}

std::string Join_Str(const std::vector<std::string>& AStrings, std::string_view ASeparator, bool AForce) {
  if (AStrings.empty()) return "";
  std::string s = AStrings[0];
  // Empty items add no separator unless forced, so {"a", "", "b"} gives "a,b"; Join_Strings always
  // puts one in.
  for (size_t i = 1; i < AStrings.size(); ++i) s = Add_Str(s, AStrings[i], ASeparator, 1, AForce);
  return s;
}

std::string Join_Strings(const TStringList* AList, std::string_view ASeparator, int AFirst_Index, int ALast_Index) {
  if (!AList || AFirst_Index >= AList->Count()) return "";
  if (AFirst_Index < 0) AFirst_Index = 0;
  int iLast = (ALast_Index < 0 || ALast_Index >= AList->Count()) ? AList->Count() - 1 : ALast_Index;
  std::string s;
  for (int i = AFirst_Index; i <= iLast; ++i) {
    if (i > AFirst_Index) s += ASeparator;
    s += AList->Strings(i);
  }
  return s;
}

std::unique_ptr<TStringList> Create_SL_From_Str(std::string_view AText, std::string_view ASeparator, bool AUnique) {
  auto pList = std::make_unique<TStringList>();
  if (AText.empty()) return pList;
  if (AUnique) {
    pList->Set_Sorted(true);
    pList->Set_Duplicates(dupIgnore);
  }
  std::string s(AText);
  if (ASeparator.empty()) {
    pList->Set_Text(s);
    return pList;
  }
  auto Ends_With = [&](const std::string& t) { return t.size() >= ASeparator.size() && t.ends_with(ASeparator); };
  // A final separator is dropped. With AUnique a leading one is dropped too and runs are
  // collapsed, so "a;;b;" gives "a;b"; without AUnique, "a;;b" keeps an empty middle item.
  if (Ends_With(s)) s.erase(s.size() - ASeparator.size());
  if (AUnique) {
    if (s.starts_with(ASeparator)) s.erase(0, ASeparator.size());
    std::string sDouble = std::string(ASeparator) + std::string(ASeparator);
    while (s.find(sDouble) != std::string::npos) s = String_Replace(s, sDouble, ASeparator);
  }
  // Each separator becomes a line break and the text is read as lines, so a
  // line break of the text itself also ends an item, and a last empty token
  // after a final separator makes no item.
  pList->Set_Text(String_Replace(s, ASeparator, sLineBreak));
  return pList;
}

std::string Get_Token(std::string_view AText, int APosition, std::string_view ASeparator) {
  if (AText.empty() || APosition < 1 || ASeparator.empty()) return APosition == 1 ? std::string(AText) : "";
  std::string s(AText);
  // The appended separator lets the last token be found like the others. Positions are 1-based:
  // "a;b;c" at position 2 gives "b", and a position past the end gives "".
  if (!s.ends_with(ASeparator)) s += ASeparator;
  size_t iStart = 0;
  for (int i = 1;; ++i) {
    size_t iHit = s.find(ASeparator, iStart);
    if (iHit == std::string::npos) return "";
    if (i == APosition) return s.substr(iStart, iHit - iStart);
    iStart = iHit + ASeparator.size();
  }
}

int Count_Tokens(std::string_view AText, std::string_view ASeparator) {
  if (AText.empty()) return 0;
  if (ASeparator.empty()) return 1;
  std::string s(AText);
  // Counts separators once one ends the text: "a;b" and "a;b;" give 2, and ";" gives 1.
  if (!s.ends_with(ASeparator)) s += ASeparator;
  int iCount = 0;
  for (size_t i = s.find(ASeparator); i != std::string::npos; i = s.find(ASeparator, i + ASeparator.size())) ++iCount;
  return iCount;
}

int Count_Occurrences(std::string_view AText, std::string_view ASub_Text) {
  if (ASub_Text.empty()) return 0;
  int iCount = 0;
  // Searching again from one past each hit counts overlapping matches: "aa" occurs twice in "aaa".
  for (size_t i = AText.find(ASub_Text); i != std::string::npos; i = AText.find(ASub_Text, i + 1)) ++iCount;
  return iCount;
}

std::string Search_Form(std::string_view AText) {
  std::string s(AText);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return Remove_Accents(s, true);
}

std::string Remove_Accents(std::string_view AText, bool AReplace) {
  static const std::u32string kAccented =
      U"ÀÁÂÃÄÅàáâãäåÒÓÔÕÖØòóôõöøÈÉÊËèéêëÌÍÎÏìíîïÙÚÛÜùúûüÿÑñÇç";
  static const std::string kPlain = "AAAAAAaaaaaaOOOOOOooooooEEEEeeeeIIIIiiiiUUUUuuuuyNnCc";
  std::string sResult;
  sResult.reserve(AText.size());
  size_t iPos = 0;
  while (iPos < AText.size()) {
    size_t iStart = iPos;
    char32_t c = Next_Code_Point(AText, iPos);
    // The two tables match by position. Code points below 0xC0 skip the lookup, and others not in
    // the table are copied unchanged. Found ones become the plain letter, or are dropped when
    // AReplace is false.
    size_t iAt = c < 0xC0 ? std::u32string::npos : kAccented.find(c);
    if (iAt == std::u32string::npos) {
      sResult.append(AText.substr(iStart, iPos - iStart));
    } else if (AReplace) {
      sResult += kPlain[iAt];
    }
  }
  return sResult;
}

bool Str_To_Bool(std::string_view AText, bool& AValue) {
  // The trimmed text is checked against the true words first, then the false ones; with no match
  // the function returns false and leaves AValue unchanged.
  const std::string sText = Trim(AText);
  const std::string vTrue[] = {"yes", "true", Tr("Vrai"), Tr("Oui"), "1"};
  const std::string vFalse[] = {"no", "false", Tr("Faux"), Tr("Non"), "0"};
  for (const std::string& s : vTrue)
    if (Same_Text(sText, s)) {
      AValue = true;
      return true;
    }
  for (const std::string& s : vFalse)
    if (Same_Text(sText, s)) {
      AValue = false;
      return true;
    }
  return false;
}

// Returns translated words that Str_To_Bool also accepts.
std::string Bool_To_Str(bool AValue) { return AValue ? Tr("Vrai") : Tr("Faux"); }

std::string XOR_Scramble(std::string_view AText, int32_t AKey) {
  std::string sResult;
  sResult.reserve(AText.size());
  size_t iPos = 0;
  while (iPos < AText.size()) {
    char32_t c = Next_Code_Point(AText, iPos);
    // Each code point is XORed with the key, so scrambling twice with the same key gives back the
    // original text.
    char32_t d = c ^ static_cast<char32_t>(AKey);
    // A code that is no character keeps the original one, which keeps the
    // scrambling its own inverse.
    if (d > 0x10FFFF || (d >= 0xD800 && d <= 0xDFFF)) d = c;
    Append_Code_Point(sResult, d);
  }
  return sResult;
}
