/*
 * Splits a web string into "|"-separated fields kept as views, then converts a field by its
 * position from 1. Integer_Def and Action both go through Integer, so every integer field uses the
 * strict parse, while Float_Def uses the shared number helper.
 */
#include "foundation/helpers/web_fields.h"

#include <charconv>

#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/number_helpers.h"
#include "platform/exception.h"
#include "platform/text/format.h"

bool Parse_Strict_Int(std::string_view AText, int32_t& AValue) {
  // from_chars rejects any other non-digit start, and reports overflow as an error, so
  // "2147483648" is refused.
  if (AText.empty() || AText.front() == '+') return false;
  int32_t iValue = 0;
  auto [pEnd, Error] = std::from_chars(AText.data(), AText.data() + AText.size(), iValue);
  // A partly read text such as "12a" stops early and is refused.
  if (Error != std::errc() || pEnd != AText.data() + AText.size()) return false;
  AValue = iValue;
  return true;
}

TWeb_Fields::TWeb_Fields(std::string_view AWEB_String) {
  if (AWEB_String.empty()) return;
  size_t iStart = 0;
  for (;;) {
    size_t iHit = AWEB_String.find('|', iStart);
    // A missing separator gives the rest of the text: "a||b" yields three fields and "a|" yields
    // "a" and "".
    vFields.emplace_back(AWEB_String.substr(iStart, iHit == std::string_view::npos ? iHit : iHit - iStart));
    if (iHit == std::string_view::npos) break;
    iStart = iHit + 1;
  }
}

std::string_view TWeb_Fields::Text(int APosition) const {
  if (APosition < 1 || APosition > Count()) return {};
  return vFields[static_cast<size_t>(APosition - 1)];
}

int32_t TWeb_Fields::Integer(int APosition) const {
  int32_t iValue = 0;
  if (!Parse_Strict_Int(Text(APosition), iValue))
    throw EConvertError(Fmt("'%s' is not a valid integer value (web field %d)", Text(APosition), APosition));
  return iValue;
}

int32_t TWeb_Fields::Integer_Def(int APosition, int32_t ADefault) const {
  // Only an empty field takes the default: "x" still raises through Integer.
  return Text(APosition).empty() ? ADefault : Integer(APosition);
}

TDB_Action TWeb_Fields::Action(int APosition) const {
  int32_t iAction = Integer(APosition);
  if (iAction < dbaNone || iAction > dbaDel)
    throw EDev("TWeb_Fields", Fmt("The action %d of web field %d is not between 0 and 3.", iAction, APosition));
  return static_cast<TDB_Action>(iAction);
}

double TWeb_Fields::Float_Def(int APosition, double ADefault) const {
  return Str_To_Float_Def(Text(APosition), ADefault);
}
