/*
 * Converts the tagged items of open argument lists (TVarRec) to and from Variant, text, integer,
 * float and boolean. Each reader switches on VType and takes the matching field. VarRec_To_Float
 * and VarRec_To_Bool first take the numeric kinds directly, then read any other item through
 * VarRec_To_Str with raising off and parse that text. A failed conversion raises
 * EVarRec_Conversion, which carries the kinds that would have been accepted and the kind that was
 * found.
 */
#include "foundation/objects/var_rec_helpers.h"

#include <cmath>

#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/number_helpers.h"
#include "platform/text/date_parse.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"

namespace {
// True for the two character kinds and the five string kinds. VarRec_To_Variant handles the
// character kinds before its default case, so only the string kinds reach this test.
bool Is_Text_Kind(uint8_t AKind) {
  switch (AKind) {
    case vtChar:
    case vtWideChar:
    case vtString:
    case vtPChar:
    case vtAnsiString:
    case vtWideString:
    case vtUnicodeString:
      return true;
    default:
      return false;
  }
}
}  // namespace

Variant VarRec_To_Variant(const TVarRec& AItem) {
  switch (AItem.VType) {
    case vtInteger:
      return Variant(AItem.VInteger);
    case vtBoolean:
      return Variant(AItem.VBoolean);
    case vtInt64:
      return Variant(AItem.VInt64);
    case vtExtended:
      return Variant(AItem.VExtended);
    case vtCurrency:
      // Currency is read from VExtended and carried as its FloatToStr text, not as a number.
      return Variant(FloatToStr(AItem.VExtended));
    case vtVariant:
      // A null variant pointer gives an empty Variant.
      return AItem.VVariant ? *AItem.VVariant : Variant();
    case vtChar:
    case vtWideChar:
      return Variant(Code_Point_To_Str(AItem.VChar));
    default:
      // Any kind that is not text, such as an object or a pointer, gives a Variant holding empty
      // text rather than an empty Variant.
      if (Is_Text_Kind(AItem.VType)) return Variant(AItem.VString);
      return Variant(std::string());
  }
}

// Texts are always stored with the vtWideString kind.
TVarRec Str_To_VarRec(const std::string& AText) { return TVarRec::Of_Kind(vtWideString, AText); }
TVarRec Int_To_VarRec(int32_t AValue) { return TVarRec(AValue); }
TVarRec Object_To_VarRec(TObject* AObject) { return TVarRec(AObject); }
TVarRec Float_To_VarRec(double AValue) { return TVarRec(AValue); }

int32_t VarRec_To_Int(const TVarRec& AItem) {
  // Only the exact integer kind is accepted; booleans, Int64 values and texts all raise.
  if (AItem.VType != vtInteger) throw EVarRec_Conversion({vtInteger}, AItem.VType);
  return AItem.VInteger;
}

// vtChar gives its code point as text, and currency gives its FloatToStr text.
std::string VarRec_To_Str(const TVarRec& AItem, bool ARaise) {
  switch (AItem.VType) {
    case vtChar:
      return Code_Point_To_Str(AItem.VChar);
    case vtString:
    case vtPChar:
    case vtAnsiString:
    case vtWideString:
    case vtUnicodeString:
      return AItem.VString;
    case vtCurrency:
      return FloatToStr(AItem.VExtended);
    default:
      if (ARaise)
        throw EVarRec_Conversion({vtString, vtChar, vtAnsiString, vtCurrency, vtPChar, vtUnicodeString, vtWideString},
                                 AItem.VType);
      return "";
  }
}

double VarRec_To_Float(const TVarRec& AItem, bool ARaise) {
  // NaN stands for "no value" through every branch. A vtExtended item that already holds NaN
  // therefore also raises when ARaise is set.
  double fResult = NaN;
  if (AItem.VType == vtInteger) {
    fResult = AItem.VInteger;
  } else if (AItem.VType == vtExtended) {
    fResult = AItem.VExtended;
  } else {
    // Non-text kinds come back as "" and are left as NaN. For example, "3.5" gives 3.5, and a text
    // that fails as a number but parses as a date gives its TDateTime value.
    std::string sText = VarRec_To_Str(AItem, false);
    if (!sText.empty()) {
      fResult = Str_To_Float_Def(sText, NaN);
      TDateTime fDate;
      // The date is tried only after the number parse has failed.
      if (std::isnan(fResult) && TryStrToDateTime(sText, fDate)) fResult = fDate;
    }
  }
  if (ARaise && std::isnan(fResult)) throw EVarRec_Conversion({vtExtended}, AItem.VType);
  return fResult;
}

bool VarRec_To_Bool(const TVarRec& AItem) {
  // Any non-zero integer is true.
  if (AItem.VType == vtInteger) return AItem.VInteger != 0;
  if (AItem.VType == vtBoolean) return AItem.VBoolean;
  bool b;
  // Any other kind is judged by its text through TryStrToBool; when that fails, the call raises.
  if (TryStrToBool(VarRec_To_Str(AItem, false), b)) return b;
  throw EVarRec_Conversion({vtBoolean, vtInteger}, AItem.VType);
}
