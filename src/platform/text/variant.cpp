/*
 * Converts a Variant to integer, double, boolean or string by switching on its vType tag, with the
 * payload held in a std::variant. Empty converts to zero, false or an empty string, while Null and
 * Dispatch raise EConvertError. Strings are parsed by the StrTo helpers. The Date and Currency
 * factories reuse the double constructor and only change the tag, so they share the double
 * payload.
 */
#include "platform/text/variant.h"

#include <cmath>

#include "platform/exception.h"
#include "platform/sys_utils.h"

Variant Variant::Null() {
  Variant v;
  v.vType = TVarType::Null;
  return v;
}

Variant Variant::Date(double ADateTime) {
  Variant v(ADateTime);
  v.vType = TVarType::Date;
  return v;
}

Variant Variant::Currency(double AValue) {
  Variant v(AValue);
  v.vType = TVarType::Currency;
  return v;
}

IDispatch::~IDispatch() = default;

// A null pointer leaves the variant default-constructed, so a Dispatch variant built here always
// holds an object.
Variant::Variant(std::shared_ptr<IDispatch> AValue) {
  if (!AValue) return;
  vType = TVarType::Dispatch;
  vValue = std::move(AValue);
}

// Returns a reference, so for any other type it refers to a function-local empty pointer that
// lives for the whole program.
const std::shared_ptr<IDispatch>& Variant::As_Dispatch() const {
  static const std::shared_ptr<IDispatch> pNone;
  if (vType != TVarType::Dispatch) return pNone;
  return std::get<std::shared_ptr<IDispatch>>(vValue);
}

namespace {
// [[noreturn]] lets the switch cases below call these with no break or return after them.
[[noreturn]] void Null_Conversion() { throw EConvertError("Could not convert variant of type (Null)"); }
[[noreturn]] void Dispatch_Conversion() { throw EConvertError("Could not convert variant of type (Dispatch)"); }
}  // namespace

int64_t Variant::As_Int64() const {
  switch (vType) {
    case TVarType::Empty:
      return 0;
    case TVarType::Null:
      Null_Conversion();
    case TVarType::Dispatch:
      Dispatch_Conversion();
    case TVarType::Integer:
    case TVarType::Int64:
      return std::get<int64_t>(vValue);
    case TVarType::Double:
    case TVarType::Currency:
    case TVarType::Date: {
      double d = std::get<double>(vValue);
      // 9.2e18 stays just under INT64_MAX (about 9.22e18), so llround cannot overflow; NaN and
      // infinities are refused as well. Example: 2.5 rounds away from zero to 3.
      if (!std::isfinite(d) || std::fabs(d) > 9.2e18) throw EConvertError("Invalid variant operation");
      return static_cast<int64_t>(std::llround(d));
    }
    case TVarType::Boolean:
      // True converts to -1 and false to 0, in As_Double as well.
      return std::get<bool>(vValue) ? -1 : 0;
    case TVarType::String:
      return StrToInt64(std::get<std::string>(vValue));
  }
  return 0;
}

int32_t Variant::As_Integer() const {
  int64_t i = As_Int64();
  // Range check after the 64-bit conversion, so a double of 3e9 passes As_Int64 and then raises
  // here.
  if (i < INT32_MIN || i > INT32_MAX) throw EConvertError("Invalid variant operation");
  return static_cast<int32_t>(i);
}

double Variant::As_Double() const {
  switch (vType) {
    case TVarType::Empty:
      return 0;
    case TVarType::Null:
      Null_Conversion();
    case TVarType::Dispatch:
      Dispatch_Conversion();
    case TVarType::Integer:
    case TVarType::Int64:
      return static_cast<double>(std::get<int64_t>(vValue));
    case TVarType::Double:
    case TVarType::Currency:
    case TVarType::Date:
      return std::get<double>(vValue);
    case TVarType::Boolean:
      return std::get<bool>(vValue) ? -1 : 0;
    case TVarType::String:
      return StrToFloat(std::get<std::string>(vValue));
  }
  return 0;
}

bool Variant::As_Boolean() const {
  switch (vType) {
    case TVarType::Empty:
      return false;
    case TVarType::Null:
      Null_Conversion();
    case TVarType::Dispatch:
      Dispatch_Conversion();
    case TVarType::Boolean:
      return std::get<bool>(vValue);
    case TVarType::String:
      return StrToBool(std::get<std::string>(vValue));
    default:
      // Integer, Int64, Double, Currency and Date values are true when non-zero, read through
      // As_Double.
      return As_Double() != 0;
  }
}

std::string Variant::As_String() const {
  switch (vType) {
    case TVarType::Empty:
      return "";
    case TVarType::Null:
      Null_Conversion();
    case TVarType::Dispatch:
      Dispatch_Conversion();
    case TVarType::Integer:
    case TVarType::Int64:
      return IntToStr(std::get<int64_t>(vValue));
    case TVarType::Double:
    case TVarType::Date:
      return FloatToStr(std::get<double>(vValue));
    case TVarType::Currency:
      // Currency is written in fixed-point notation with four decimals.
      return FloatToStrF(std::get<double>(vValue), ffFixed, 19, 4);
    case TVarType::Boolean:
      return BoolToStr(std::get<bool>(vValue), true);
    case TVarType::String:
      return std::get<std::string>(vValue);
  }
  return "";
}
