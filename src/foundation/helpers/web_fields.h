// The one reader of the web form of objects and values: "|"-separated fields
// numbered from 1, empty fields kept, missing fields empty. Every web
// constructor reads its fields through it, so they all parse alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lumden/base_objects.h"

// Decimal integer text only: an optional "-" and digits, within 32 bits (no
// blanks, no sign "+", no hexadecimal). False for anything else.
bool Parse_Strict_Int(std::string_view AText, int32_t& AValue);

// The fields are views into the text, which must outlive them: a web string
// of many linked identifiers is then never copied field by field.
class TWeb_Fields {
 public:
  explicit TWeb_Fields(std::string_view AWEB_String);
  explicit TWeb_Fields(std::string&&) = delete;

  int Count() const { return static_cast<int>(vFields.size()); }
  // The field at a position from 1 as given; "" when there is none.
  std::string_view Text(int APosition) const;
  // The field as an integer; EConvertError when it is not one (an empty field included).
  int32_t Integer(int APosition) const;
  // The field as an integer, ADefault when empty; EConvertError for other text.
  int32_t Integer_Def(int APosition, int32_t ADefault) const;
  // A pending action (ordinal 0 to 3); EConvertError for no integer, EDev out of range.
  TDB_Action Action(int APosition) const;
  // A decimal number ("," or "." as mark); ADefault when empty or unreadable.
  double Float_Def(int APosition, double ADefault) const;

 private:
  std::vector<std::string_view> vFields;
};
