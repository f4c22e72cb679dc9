/*
 * Walks UTF-8 text one code point at a time through Next_Code_Point, which the counting, cutting,
 * case mapping and case-insensitive search here are built on. A byte that does not start a valid
 * sequence reads as U+FFFD and advances one byte, so every loop makes progress and a malformed
 * byte counts as one character. Case rules come from ICU: Upper_Char and Lower_Char map single
 * code points, and Fold supplies the folding shared by Compare_Text, Fold_Text and the Find and
 * Starts_With helpers. ASCII bytes take fast paths that skip decoding.
 */
#include "platform/text/ustring.h"

#include <unicode/uchar.h>

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Length of a UTF-8 sequence from its lead byte, 1 to 4, or 0 for a continuation byte (10xxxxxx)
// or a byte of 0xF8 and above, which start no sequence.
int Sequence_Length(unsigned char ALead) {
  if (ALead < 0x80) return 1;
  if ((ALead & 0xE0) == 0xC0) return 2;
  if ((ALead & 0xF0) == 0xE0) return 3;
  if ((ALead & 0xF8) == 0xF0) return 4;
  return 0;
}

// Blank means any byte from 0 to 32, so tabs, newlines and other control characters count; bytes
// of multi-byte sequences are all 0x80 or above and are never trimmed.
bool Is_Blank(unsigned char AChar) { return AChar <= ' '; }

// ICU default case folding of one code point; every comparison here that ignores case goes through
// it, so Compare_Text and Fold_Text agree.
char32_t Fold(char32_t ACode_Point) {
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(ACode_Point), U_FOLD_CASE_DEFAULT));
}

// Applies AMap to each code point and re-encodes the result, so the output's byte length may
// differ from AText's.
template <class TMap>
std::string Map_Chars(std::string_view AText, TMap AMap) {
  std::string sResult;
  sResult.reserve(AText.size());
  size_t iPos = 0;
  while (iPos < AText.size()) {
    unsigned char c = static_cast<unsigned char>(AText[iPos]);
    if (c < 0x80) {  // ASCII fast path
      sResult += static_cast<char>(AMap(c));
      ++iPos;
      continue;
    }
    size_t iStart = iPos;
    char32_t cp = Next_Code_Point(AText, iPos);
    // A real U+FFFD in the input consumes three bytes and is mapped like any other character; only
    // a one-byte step marks an undecodable byte.
    if (cp == kReplacement && iPos - iStart == 1) {
      sResult += AText[iStart];  // keep bytes that are not UTF-8 as they are
    } else {
      Append_Code_Point(sResult, AMap(cp));
    }
  }
  return sResult;
}
}  // namespace

// Precondition: APos < AText.size(), since the byte at APos is read without a check.
char32_t Next_Code_Point(std::string_view AText, size_t& APos) {
  unsigned char c = static_cast<unsigned char>(AText[APos]);
  int iLen = Sequence_Length(c);
  if (iLen == 1) {
    ++APos;
    return c;
  }
  // Unknown lead bytes and sequences cut off by the end of the text both step a single byte, so
  // the bytes that follow are read again as characters of their own.
  if (iLen == 0 || APos + iLen > AText.size()) {
    ++APos;
    return kReplacement;
  }
  // Keeps the lead byte's payload bits; for a 2-byte lead the mask is 0xFF >> 3 = 0x1F. Example C3
  // A9: 0xC3 & 0x1F = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
  char32_t cp = c & (0xFF >> (iLen + 1));
  for (int i = 1; i < iLen; ++i) {
    unsigned char cc = static_cast<unsigned char>(AText[APos + i]);
    if ((cc & 0xC0) != 0x80) {
      ++APos;
      return kReplacement;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin holds the smallest code point that needs iLen bytes; C0 80 decodes to 0, below 0x80, and
  // is rejected as overlong.
  if (cp < kMin[iLen] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    ++APos;
    return kReplacement;
  }
  APos += iLen;
  return cp;
}

// Encodes cp in 1 to 4 UTF-8 bytes by its range; for example 0xE9 gives 0xC3 0xA9. A value past
// U+10FFFF is written as U+FFFD.
void Append_Code_Point(std::string& AText, char32_t cp) {
  if (cp < 0x80) {
    AText += static_cast<char>(cp);
  } else if (cp < 0x800) {
    AText += static_cast<char>(0xC0 | (cp >> 6));
    AText += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    AText += static_cast<char>(0xE0 | (cp >> 12));
    AText += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    AText += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp <= 0x10FFFF) {
    AText += static_cast<char>(0xF0 | (cp >> 18));
    AText += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    AText += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    AText += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    Append_Code_Point(AText, kReplacement);
  }
}

std::string Code_Point_To_Str(char32_t ACode_Point) {
  std::string s;
  Append_Code_Point(s, ACode_Point);
  return s;
}

bool Is_Valid_UTF8(std::string_view AText) {
  size_t iPos = 0;
  while (iPos < AText.size()) {
    // A byte below 0x80 is a whole character.
    if (static_cast<unsigned char>(AText[iPos]) < 0x80) {
      ++iPos;
      continue;
    }
    size_t iStart = iPos;
    if (Next_Code_Point(AText, iPos) == kReplacement) {
      // A real U+FFFD is three bytes long; a one-byte step means a bad sequence.
      if (iPos - iStart == 1) return false;
    }
  }
  return true;
}

// Counts code points as Next_Code_Point reads them, so each undecodable byte counts as one
// character; empty text gives 0.
size_t Length_Chars(std::string_view AText) {
  size_t iCount = 0, iPos = 0;
  while (iPos < AText.size()) {
    Next_Code_Point(AText, iPos);
    ++iCount;
  }
  return iCount;
}

// Walks from the start on each call, so the cost grows with AChar_Index.
size_t Char_Offset(std::string_view AText, size_t AChar_Index) {
  size_t iPos = 0;
  for (size_t i = 0; i < AChar_Index && iPos < AText.size(); ++i) Next_Code_Point(AText, iPos);
  return iPos;
}

// Both start and count are clamped at the end of the text: a start past the end gives an empty
// string, and ACount = npos takes everything after the start.
std::string Copy_Chars(std::string_view AText, size_t AStart, size_t ACount) {
  size_t iBegin = Char_Offset(AText, AStart);
  if (ACount == std::string::npos) return std::string(AText.substr(iBegin));
  size_t iEnd = iBegin;
  for (size_t i = 0; i < ACount && iEnd < AText.size(); ++i) Next_Code_Point(AText, iEnd);
  return std::string(AText.substr(iBegin, iEnd - iBegin));
}

// iLast is the end of the last whole character that fits. Example: "aé" is 3 bytes; with
// AMax_Bytes 2 the é would end at byte 3, so the result is "a".
std::string Cut_To_Bytes(std::string_view AText, size_t AMax_Bytes) {
  if (AText.size() <= AMax_Bytes) return std::string(AText);
  size_t iPos = 0, iLast = 0;
  while (iPos < AText.size()) {
    Next_Code_Point(AText, iPos);
    if (iPos > AMax_Bytes) break;
    iLast = iPos;
  }
  return std::string(AText.substr(0, iLast));
}

// Thin wrappers over ICU's per-code-point case mappings and character properties.
char32_t Upper_Char(char32_t c) { return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))); }
char32_t Lower_Char(char32_t c) { return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))); }
bool Is_Letter(char32_t c) { return u_isalpha(static_cast<UChar32>(c)); }
bool Is_Digit(char32_t c) { return u_isdigit(static_cast<UChar32>(c)); }
bool Is_Letter_Or_Digit(char32_t c) { return u_isalnum(static_cast<UChar32>(c)); }
bool Is_Upper(char32_t c) { return u_isUUppercase(static_cast<UChar32>(c)); }
bool Is_Lower(char32_t c) { return u_isULowercase(static_cast<UChar32>(c)); }

std::string UpperCase(std::string_view AText) { return Map_Chars(AText, Upper_Char); }
std::string LowerCase(std::string_view AText) { return Map_Chars(AText, Lower_Char); }

// Compares folded code points one pair at a time and returns -1, 0 or 1; when one text is a folded
// prefix of the other, the longer one is greater. ASCII pairs are lowered directly ('A', 65,
// becomes 97) without decoding.
int Compare_Text(std::string_view A, std::string_view B) {
  size_t i = 0, j = 0;
  while (i < A.size() && j < B.size()) {
    unsigned char ca = static_cast<unsigned char>(A[i]), cb = static_cast<unsigned char>(B[j]);
    char32_t a, b;
    if (ca < 0x80 && cb < 0x80) {  // ASCII fast path
      a = (ca >= 'A' && ca <= 'Z') ? ca + 32 : ca;
      b = (cb >= 'A' && cb <= 'Z') ? cb + 32 : cb;
      ++i;
      ++j;
    } else {
      a = Fold(Next_Code_Point(A, i));
      b = Fold(Next_Code_Point(B, j));
    }
    if (a != b) return a < b ? -1 : 1;
  }
  if (i < A.size()) return 1;
  if (j < B.size()) return -1;
  return 0;
}

bool Same_Text(std::string_view A, std::string_view B) { return Compare_Text(A, B) == 0; }

// Lowers ASCII directly and folds other code points with the same Fold that Compare_Text uses.
std::string Fold_Text(std::string_view AText) {
  return Map_Chars(AText, [](char32_t c) -> char32_t {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return Fold(c);
  });
}

int Compare_Str(std::string_view A, std::string_view B) {
  // UTF-8 byte order is code-point order.
  int r = A.compare(B);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Example: "\t ab \n" gives a view of "ab"; empty or all-blank text gives an empty view. The view
// borrows AText's storage.
std::string_view Trim_View(std::string_view AText) {
  size_t b = 0, e = AText.size();
  while (b < e && Is_Blank(static_cast<unsigned char>(AText[b]))) ++b;
  while (e > b && Is_Blank(static_cast<unsigned char>(AText[e - 1]))) --e;
  return AText.substr(b, e - b);
}

std::string Trim(std::string_view AText) { return std::string(Trim_View(AText)); }

std::string TrimLeft(std::string_view AText) {
  size_t b = 0;
  while (b < AText.size() && Is_Blank(static_cast<unsigned char>(AText[b]))) ++b;
  return std::string(AText.substr(b));
}

std::string TrimRight(std::string_view AText) {
  size_t e = AText.size();
  while (e > 0 && Is_Blank(static_cast<unsigned char>(AText[e - 1]))) --e;
  return std::string(AText.substr(0, e));
}

// Tries each character position from AFrom, comparing folded code points of AText and ASub in
// step, so a match may span a different number of bytes than ASub. An empty ASub matches at AFrom
// when AFrom is within the text.
size_t Find_Text(std::string_view AText, std::string_view ASub, size_t AFrom) {
  if (ASub.empty()) return AFrom <= AText.size() ? AFrom : std::string::npos;
  // Folding may change byte lengths, so compare character by character.
  for (size_t iPos = AFrom; iPos < AText.size();) {
    size_t i = iPos, j = 0;
    bool bMatch = true;
    while (j < ASub.size()) {
      if (i >= AText.size()) {
        bMatch = false;
        break;
      }
      if (Fold(Next_Code_Point(AText, i)) != Fold(Next_Code_Point(ASub, j))) {
        bMatch = false;
        break;
      }
    }
    if (bMatch) return iPos;
    // Advances one whole character, so candidate positions stay on character boundaries.
    Next_Code_Point(AText, iPos);
  }
  return std::string::npos;
}

bool Contains_Text(std::string_view AText, std::string_view ASub) {
  return Find_Text(AText, ASub) != std::string::npos;
}

// An empty APrefix is a prefix of every text; otherwise each folded code point must match in
// order.
bool Starts_With_Text(std::string_view AText, std::string_view APrefix) {
  size_t i = 0, j = 0;
  while (j < APrefix.size()) {
    if (i >= AText.size()) return false;
    if (Fold(Next_Code_Point(AText, i)) != Fold(Next_Code_Point(APrefix, j))) return false;
  }
  return true;
}

// Takes the last ASuffix.size() bytes of AText and compares them with Same_Text.
bool Ends_With_Text(std::string_view AText, std::string_view ASuffix) {
  if (ASuffix.size() > AText.size()) return false;
  return Same_Text(AText.substr(AText.size() - ASuffix.size()), ASuffix);
}

// An empty AOld returns AText unchanged. Each search starts just after the previous match, so
// replacements never overlap and ANew is never searched again.
std::string String_Replace(std::string_view AText, std::string_view AOld, std::string_view ANew, bool AIgnore_Case) {
  if (AOld.empty()) return std::string(AText);
  std::string sResult;
  size_t iFrom = 0;
  while (true) {
    size_t iHit = AIgnore_Case ? Find_Text(AText, AOld, iFrom) : AText.find(AOld, iFrom);
    if (iHit == std::string::npos) break;
    sResult.append(AText.substr(iFrom, iHit - iFrom));
    sResult.append(ANew);
    if (AIgnore_Case) {
      // Step over the matched characters, whose byte length may differ from AOld's.
      size_t i = iHit;
      for (size_t n = Length_Chars(AOld); n > 0 && i < AText.size(); --n) Next_Code_Point(AText, i);
      iFrom = i;
    } else {
      iFrom = iHit + AOld.size();
    }
  }
  sResult.append(AText.substr(iFrom));
  return sResult;
}
