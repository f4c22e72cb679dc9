// A dynamically typed value that tells Empty (never set) from Null (SQL NULL).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "lumden/export.h"

enum class TVarType : uint8_t { Empty, Null, Integer, Int64, Double, Currency, Date, Boolean, String, Dispatch };

// An object of another program reached by automation (an office application,
// workbook, worksheet or document). A variant holds it as a counted reference:
// the object is released when the last variant holding it goes.
class LUMDEN_API IDispatch {
 public:
  virtual ~IDispatch();
};

class LUMDEN_API Variant {
 public:
  Variant() = default;  // Empty
  Variant(int32_t AValue) : vType(TVarType::Integer), vValue(static_cast<int64_t>(AValue)) {}
  Variant(int64_t AValue) : vType(TVarType::Int64), vValue(AValue) {}
  Variant(double AValue) : vType(TVarType::Double), vValue(AValue) {}
  Variant(bool AValue) : vType(TVarType::Boolean), vValue(AValue) {}
  Variant(std::string AValue) : vType(TVarType::String), vValue(std::move(AValue)) {}
  Variant(const char* AValue) : vType(TVarType::String), vValue(std::string(AValue ? AValue : "")) {}
  // A null reference gives Empty.
  Variant(std::shared_ptr<IDispatch> AValue);

  static Variant Null();
  static Variant Date(double ADateTime);
  static Variant Currency(double AValue);

  TVarType Type() const { return vType; }
  bool Is_Empty() const { return vType == TVarType::Empty; }
  bool Is_Null() const { return vType == TVarType::Null; }

  // Conversions; EConvertError when the value cannot be read as asked
  // (Empty reads as 0, "" or false; Null and automation objects cannot be
  // converted).
  int64_t As_Int64() const;
  int32_t As_Integer() const;
  double As_Double() const;
  bool As_Boolean() const;
  std::string As_String() const;
  // The automation object; nullptr for any other kind.
  const std::shared_ptr<IDispatch>& As_Dispatch() const;

  bool operator==(const Variant& AOther) const = default;

 private:
  TVarType vType = TVarType::Empty;
  std::variant<std::monostate, int64_t, double, bool, std::string, std::shared_ptr<IDispatch>> vValue;
};
