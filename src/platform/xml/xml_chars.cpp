/*
 * Checks and repairs text against the XML 1.0 Char rule. Unit_Fits measures one UTF-8 unit and
 * tests it, and XML_Unfit_Position scans for the first unit that fails. XML_Can_Carry,
 * XML_Carried_Text and XML_Unfit_Name build on that scan to answer yes or no, to replace each
 * failing unit by U+FFFD, or to name the unit for a message.
 */
#include "platform/xml/xml_chars.h"

#include <cstdio>

#include "platform/text/ustring.h"

namespace {
// U+FFFD in UTF-8, appended in place of each unit that does not fit.
constexpr std::string_view kReplacement_UTF8 = "\xEF\xBF\xBD";

// The unit at APos (which must be inside the text): its size, and whether XML can carry it.
bool Unit_Fits(std::string_view AText, size_t APos, size_t& ALength) {
  const auto c = static_cast<unsigned char>(AText[APos]);
  if (c < 0x80) {
    ALength = 1;
    return c >= 0x20 || c == '\t' || c == '\n' || c == '\r';
  }
  // Next_Code_Point advances iNext past the sequence, so the difference gives the unit's length in
  // bytes.
  size_t iNext = APos;
  const char32_t cp = Next_Code_Point(AText, iNext);
  ALength = iNext - APos;
  // A byte that begins no valid sequence reads as U+FFFD one byte long.
  if (cp == 0xFFFD && ALength == 1) return false;
  // A real U+FFFD in the text takes three bytes, so it is not taken for a bad byte and passes.
  return XML_Can_Carry_Char(cp);
}
}  // namespace

// The ranges leave out the surrogates U+D800-U+DFFF, U+FFFE, U+FFFF and the controls other than
// tab, LF and CR.
bool XML_Can_Carry_Char(char32_t ACode_Point) {
  const char32_t c = ACode_Point;
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

size_t XML_Unfit_Position(std::string_view AText, size_t AFrom, size_t& ALength) {
  for (size_t i = AFrom; i < AText.size();) {
    const auto c = static_cast<unsigned char>(AText[i]);
    // Most texts are plain ASCII: one test per byte.
    if (c >= 0x20 && c < 0x80) {
      ++i;
      continue;
    }
    // Tab, LF, CR, the other controls and every non-ASCII byte reach Unit_Fits; 0x7F passes the
    // fast path because it lies inside Char.
    size_t iLength = 1;
    if (!Unit_Fits(AText, i, iLength)) {
      ALength = iLength;
      return i;
    }
    i += iLength;
  }
  ALength = 0;
  return std::string_view::npos;
}

bool XML_Can_Carry(std::string_view AText) {
  size_t iLength;
  return XML_Unfit_Position(AText, 0, iLength) == std::string_view::npos;
}

std::string XML_Carried_Text(std::string_view AText, size_t* AReplaced) {
  std::string sResult;
  size_t iReplaced = 0, iFrom = 0, iLength = 0;
  // Each round copies the text before the unfit unit and then the replacement, and resumes after
  // the unit. For "a\x01b", the unit is at 1 with length 1, so "a" and U+FFFD are appended, the
  // scan resumes at 2, and the tail "b" follows, with a count of 1.
  for (size_t i; (i = XML_Unfit_Position(AText, iFrom, iLength)) != std::string_view::npos; iFrom = i + iLength) {
    if (sResult.empty()) sResult.reserve(AText.size() + 8);
    sResult.append(AText.substr(iFrom, i - iFrom)).append(kReplacement_UTF8);
    ++iReplaced;
  }
  if (AReplaced) *AReplaced = iReplaced;
  // When nothing was replaced, sResult was never filled, so the input is returned as a copy.
  if (iReplaced == 0) return std::string(AText);
  sResult.append(AText.substr(iFrom));
  return sResult;
}

std::string XML_Unfit_Name(std::string_view AText, size_t APosition) {
  if (APosition >= AText.size()) return {};
  size_t iLength = 1;
  // Sixteen bytes hold the longest name, "U+10FFFF", with its terminator.
  char sName[16];
  const auto c = static_cast<unsigned char>(AText[APosition]);
  if (c >= 0x80) {
    size_t iNext = APosition;
    const char32_t cp = Next_Code_Point(AText, iNext);
    iLength = iNext - APosition;
    if (cp == 0xFFFD && iLength == 1) {
      // A byte that starts no valid sequence is named as a byte, for example "0xED"; an ASCII
      // control such as 0x01 is named "U+0001".
      std::snprintf(sName, sizeof sName, "0x%02X", c);
      return sName;
    }
    std::snprintf(sName, sizeof sName, "U+%04X", static_cast<unsigned>(cp));
    return sName;
  }
  std::snprintf(sName, sizeof sName, "U+%04X", static_cast<unsigned>(c));
  return sName;
}
