#include "platform/text/format.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/exception.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

namespace {
// The largest width, precision or index a format may give: far above any
// message or file name, low enough that one item cannot exhaust memory.
constexpr int kMax_Width = 1000000;

[[noreturn]] void Invalid(std::string_view AFormat) {
  throw EConvertError("Format '" + std::string(AFormat) + "' invalid or incompatible with argument");
}

bool Is_Text_Kind(uint8_t AKind) {
  return AKind == vtString || AKind == vtPChar || AKind == vtAnsiString || AKind == vtWideString ||
         AKind == vtUnicodeString;
}

// The argument as a number; texts are read as numbers when they can be.
bool As_Integer(const TVarRec& A, int64_t& AValue) {
  switch (A.VType) {
    case vtInteger:
      AValue = A.VInteger;
      return true;
    case vtInt64:
      AValue = A.VInt64;
      return true;
    case vtBoolean:
      AValue = A.VBoolean ? 1 : 0;
      return true;
    case vtVariant:
      try {
        AValue = A.VVariant ? A.VVariant->As_Int64() : 0;
        return true;
      } catch (const Exception&) {
        return false;
      }
    default:
      return false;
  }
}

bool As_Float(const TVarRec& A, double& AValue) {
  int64_t i;
  if (A.VType == vtExtended || A.VType == vtCurrency) {
    AValue = A.VExtended;
    return true;
  }
  if (A.VType == vtVariant && A.VVariant) {
    try {
      AValue = A.VVariant->As_Double();
      return true;
    } catch (const Exception&) {
      return false;
    }
  }
  if (As_Integer(A, i)) {
    AValue = static_cast<double>(i);
    return true;
  }
  return false;
}

std::string As_Text(const TVarRec& A) {
  if (Is_Text_Kind(A.VType)) return A.VString;
  switch (A.VType) {
    case vtChar:
    case vtWideChar:
      return Code_Point_To_Str(A.VChar);
    case vtInteger:
      return IntToStr(A.VInteger);
    case vtInt64:
      return IntToStr(A.VInt64);
    case vtBoolean:
      return BoolToStr(A.VBoolean, true);
    case vtExtended:
      return FloatToStr(A.VExtended);
    case vtCurrency:
      return FloatToStrF(A.VExtended, ffFixed, 19, 2);
    case vtVariant:
      try {
        return A.VVariant ? A.VVariant->As_String() : std::string();
      } catch (const Exception&) {
        return "";
      }
    case vtObject:
      return A.VObject ? "(object)" : "";
    default:
      return "";
  }
}

// A number as unsigned: a negative 32-bit argument as its 32-bit pattern,
// any other as its 64-bit pattern.
uint64_t Unsigned_Of(const TVarRec& A, int64_t AValue) {
  if (AValue < 0 && A.VType != vtInt64 && AValue >= INT32_MIN) return static_cast<uint32_t>(AValue);
  return static_cast<uint64_t>(AValue);
}

std::string Pad(std::string AText, int AWidth, bool ALeft_Justify) {
  if (AWidth <= 0) return AText;
  int iLen = static_cast<int>(Length_Chars(AText));
  if (AWidth <= iLen) return AText;
  std::string sPad(AWidth - iLen, ' ');
  return ALeft_Justify ? AText + sPad : sPad + AText;
}
}  // namespace

std::string Format(std::string_view AFormat, std::span<const TVarRec> AArgs) {
  std::string sResult;
  sResult.reserve(AFormat.size() + 16 * AArgs.size());
  size_t iNext_Arg = 0;
  size_t i = 0;
  while (i < AFormat.size()) {
    if (AFormat[i] != '%') {
      // The text up to the next directive at once.
      const size_t iDirective = std::min(AFormat.find('%', i), AFormat.size());
      sResult.append(AFormat.substr(i, iDirective - i));
      i = iDirective;
      continue;
    }
    ++i;
    if (i >= AFormat.size()) Invalid(AFormat);
    if (AFormat[i] == '%') {
      sResult += '%';
      ++i;
      continue;
    }
    // [index ":"] ["-"] [width] ["." precision] type; "*" takes a number from
    // the arguments. Numbers past the limit are refused before they are used.
    auto Read_Number = [&](int& AValue) -> bool {
      if (i < AFormat.size() && AFormat[i] == '*') {
        ++i;
        int64_t v = 0;
        if (iNext_Arg >= AArgs.size() || !As_Integer(AArgs[iNext_Arg], v)) Invalid(AFormat);
        ++iNext_Arg;
        if (v > kMax_Width || v < -kMax_Width) Invalid(AFormat);
        AValue = static_cast<int>(v);
        return true;
      }
      bool bAny = false;
      AValue = 0;
      while (i < AFormat.size() && AFormat[i] >= '0' && AFormat[i] <= '9') {
        AValue = AValue * 10 + (AFormat[i] - '0');
        if (AValue > kMax_Width) Invalid(AFormat);
        ++i;
        bAny = true;
      }
      return bAny;
    };
    // The index is digits only: a "*" here is the width's, and its argument
    // must be taken once, by the width.
    int iNumber = 0;
    size_t iSave = i;
    if (i < AFormat.size() && AFormat[i] != '*' && Read_Number(iNumber) && i < AFormat.size() && AFormat[i] == ':') {
      iNext_Arg = iNumber;
      ++i;
    } else {
      i = iSave;
    }
    bool bLeft = false;
    if (i < AFormat.size() && AFormat[i] == '-') {
      bLeft = true;
      ++i;
    }
    int iWidth = -1, iPrecision = -1;
    if (!Read_Number(iWidth)) {
      iWidth = -1;
    } else if (iWidth < 0) {
      // A negative width from the arguments justifies left, as "-" does; a
      // negative precision counts as none.
      bLeft = true;
      iWidth = -iWidth;
    }
    if (i < AFormat.size() && AFormat[i] == '.') {
      ++i;
      if (!Read_Number(iPrecision)) iPrecision = 0;
    }
    if (i >= AFormat.size()) Invalid(AFormat);
    char cType = static_cast<char>(AFormat[i] | 0x20);  // types are case-insensitive
    ++i;
    if (iNext_Arg >= AArgs.size()) Invalid(AFormat);
    const TVarRec& A = AArgs[iNext_Arg++];
    std::string sItem;
    int64_t iValue = 0;
    double fValue = 0;
    switch (cType) {
      case 'd':
      case 'u':
        if (As_Integer(A, iValue)) {
          const bool bNegative = cType == 'd' && iValue < 0;
          // The magnitude in unsigned arithmetic: the smallest Int64 has no
          // positive counterpart. %u writes a negative number as the unsigned
          // number of the argument's own size.
          uint64_t iMagnitude = bNegative ? 0 - static_cast<uint64_t>(iValue) : Unsigned_Of(A, iValue);
          std::string sDigits = std::to_string(iMagnitude);
          if (iPrecision > 0 && static_cast<int>(sDigits.size()) < iPrecision)
            sDigits.insert(0, iPrecision - sDigits.size(), '0');
          sItem = (bNegative ? "-" : "") + sDigits;
        } else {
          sItem = As_Text(A);
        }
        break;
      case 'x':
        if (As_Integer(A, iValue)) {
          sItem = IntToHex(static_cast<int64_t>(Unsigned_Of(A, iValue)), 1);
          if (static_cast<int>(sItem.size()) < iPrecision) sItem.insert(0, iPrecision - sItem.size(), '0');
        } else {
          sItem = As_Text(A);
        }
        break;
      case 'e':
        if (As_Float(A, fValue)) {
          sItem = FloatToStrF(fValue, ffExponent, iPrecision >= 0 ? iPrecision : 15, 3);
        } else {
          sItem = As_Text(A);
        }
        break;
      case 'f':
      case 'n':
      case 'm':
        if (As_Float(A, fValue)) {
          int iDigits = iPrecision >= 0 ? iPrecision : 2;
          sItem = FloatToStrF(fValue, cType == 'f' ? ffFixed : (cType == 'n' ? ffNumber : ffCurrency), 18, iDigits);
        } else {
          sItem = As_Text(A);
        }
        break;
      case 'g':
        if (As_Float(A, fValue)) {
          sItem = FloatToStrF(fValue, ffGeneral, iPrecision > 0 ? iPrecision : 15, 3);
        } else {
          sItem = As_Text(A);
        }
        break;
      case 's':
        // A text as it stands goes straight in: most messages' items.
        if (iPrecision < 0 && iWidth < 0 && Is_Text_Kind(A.VType)) {
          sResult += A.VString;
          continue;
        }
        sItem = As_Text(A);
        if (iPrecision >= 0) sItem = Copy_Chars(sItem, 0, iPrecision);
        break;
      case 'p':
        sItem = IntToHex(reinterpret_cast<intptr_t>(A.VObject), 16);
        break;
      default:
        Invalid(AFormat);
    }
    sResult += Pad(std::move(sItem), iWidth, bLeft);
  }
  return sResult;
}

std::optional<std::string> Format_Arguments(std::string_view AFormat) {
  // Far above any message's arguments.
  constexpr size_t kMax_Arguments = 1000;
  std::string sKinds;
  size_t iNext_Arg = 0;
  auto Take = [&](char AKind) {
    if (iNext_Arg >= kMax_Arguments) return false;
    if (sKinds.size() <= iNext_Arg) sKinds.resize(iNext_Arg + 1, '?');
    // One argument read as two kinds could not be given for both.
    if (sKinds[iNext_Arg] != '?' && sKinds[iNext_Arg] != AKind) return false;
    sKinds[iNext_Arg++] = AKind;
    return true;
  };
  size_t i = 0;
  // The same grammar as Format, with its limit on numbers: [index ":"] ["-"]
  // [width] ["." precision] type, the index digits only.
  enum class TNumber { None, Digits, Star, Past_Limit };
  auto Read_Number = [&](size_t& AValue) {
    AValue = 0;
    if (i < AFormat.size() && AFormat[i] == '*') {
      ++i;
      return TNumber::Star;
    }
    const size_t iStart = i;
    while (i < AFormat.size() && AFormat[i] >= '0' && AFormat[i] <= '9') {
      AValue = AValue * 10 + static_cast<size_t>(AFormat[i++] - '0');
      if (AValue > static_cast<size_t>(kMax_Width)) return TNumber::Past_Limit;
    }
    return i > iStart ? TNumber::Digits : TNumber::None;
  };
  // A width or precision: "*" reads an argument.
  auto Read_Count = [&] {
    size_t iValue;
    const TNumber Number = Read_Number(iValue);
    return Number != TNumber::Past_Limit && (Number != TNumber::Star || Take('*'));
  };
  while (i < AFormat.size()) {
    if (AFormat[i++] != '%') continue;
    if (i >= AFormat.size()) return std::nullopt;
    if (AFormat[i] == '%') {
      ++i;
      continue;
    }
    const size_t iSave = i;
    size_t iIndex = 0;
    const TNumber Index = Read_Number(iIndex);
    if (Index == TNumber::Past_Limit) return std::nullopt;
    if (Index == TNumber::Digits && i < AFormat.size() && AFormat[i] == ':') {
      iNext_Arg = iIndex;
      ++i;
    } else {
      i = iSave;
    }
    if (i < AFormat.size() && AFormat[i] == '-') ++i;
    if (!Read_Count()) return std::nullopt;
    if (i < AFormat.size() && AFormat[i] == '.') {
      ++i;
      if (!Read_Count()) return std::nullopt;
    }
    if (i >= AFormat.size()) return std::nullopt;
    const char cType = static_cast<char>(AFormat[i++] | 0x20);
    switch (cType) {
      case 'd': case 'u': case 'x': case 'e': case 'f': case 'g': case 'n': case 'm': case 's': case 'p':
        if (!Take(cType)) return std::nullopt;
        break;
      default: return std::nullopt;
    }
  }
  return sKinds;
}
