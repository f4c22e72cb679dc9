// An item of an open argument list: a kind byte and its value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lumden/object.h"
#include "lumden/progress.h"
#include "lumden/variant.h"

// The kind numbers hosts and helpers test for.
enum : uint8_t {
  vtInteger = 0,
  vtBoolean = 1,
  vtChar = 2,
  vtExtended = 3,
  vtString = 4,
  vtPChar = 6,
  vtObject = 7,
  vtWideChar = 9,
  vtAnsiString = 11,
  vtCurrency = 12,
  vtVariant = 13,
  vtInterface = 14,
  vtWideString = 15,
  vtInt64 = 16,
  vtUnicodeString = 17,
};

// Every item keeps its own value (a float item too), so there is nothing for
// the caller to free. Text kinds keep their text in VString; an interface
// item holds a counted reference to the host's progress interface (null when
// the host registered none). VInterface comes last: code built against the
// record without it must be rebuilt, since the record grew.
struct LUMDEN_API TVarRec {
  uint8_t VType = vtInteger;
  int32_t VInteger = 0;
  bool VBoolean = false;
  char32_t VChar = 0;
  double VExtended = 0;  // also the value of a currency item
  int64_t VInt64 = 0;
  std::string VString;
  TObject* VObject = nullptr;
  std::shared_ptr<const Variant> VVariant;
  std::shared_ptr<IOut> VInterface;

  TVarRec() = default;
  TVarRec(int AValue) : VType(vtInteger), VInteger(AValue) {}
  TVarRec(unsigned AValue) : VType(vtInt64), VInt64(AValue) {}
  TVarRec(long AValue) : VType(vtInt64), VInt64(AValue) {}
  TVarRec(long long AValue) : VType(vtInt64), VInt64(AValue) {}
  TVarRec(unsigned long AValue) : VType(vtInt64), VInt64(static_cast<int64_t>(AValue)) {}
  TVarRec(unsigned long long AValue) : VType(vtInt64), VInt64(static_cast<int64_t>(AValue)) {}
  TVarRec(bool AValue) : VType(vtBoolean), VBoolean(AValue) {}
  TVarRec(char AValue) : VType(vtChar), VChar(static_cast<unsigned char>(AValue)) {}
  TVarRec(char32_t AValue) : VType(vtWideChar), VChar(AValue) {}
  TVarRec(double AValue) : VType(vtExtended), VExtended(AValue) {}
  TVarRec(float AValue) : VType(vtExtended), VExtended(AValue) {}
  TVarRec(const char* AValue) : VType(vtPChar), VString(AValue ? AValue : "") {}
  TVarRec(std::string AValue) : VType(vtUnicodeString), VString(std::move(AValue)) {}
  TVarRec(std::string_view AValue) : VType(vtUnicodeString), VString(AValue) {}
  TVarRec(TObject* AValue) : VType(vtObject), VObject(AValue) {}
  TVarRec(const Variant& AValue) : VType(vtVariant), VVariant(std::make_shared<Variant>(AValue)) {}
  TVarRec(std::shared_ptr<IOut> AValue) : VType(vtInterface), VInterface(std::move(AValue)) {}

  static TVarRec Currency(double AValue);
  static TVarRec Of_Kind(uint8_t AKind, std::string AText);  // a text item of a given text kind
};

using TVarRecs = std::vector<TVarRec>;
