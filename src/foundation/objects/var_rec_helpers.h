// Conversions of the items of open argument lists.
#pragma once

#include <string>

#include "platform/text/var_rec.h"
#include "platform/text/variant.h"

Variant VarRec_To_Variant(const TVarRec& AItem);
TVarRec Str_To_VarRec(const std::string& AText);
TVarRec Int_To_VarRec(int32_t AValue);
TVarRec Object_To_VarRec(TObject* AObject);
// The item keeps its value: there is nothing for the caller to free.
TVarRec Float_To_VarRec(double AValue);
// EVarRec_Conversion (code 5) for any kind but an integer.
int32_t VarRec_To_Int(const TVarRec& AItem);
// Integers and floats as they are, texts read as numbers then as dates; NaN
// otherwise, or EVarRec_Conversion when ARaise is set.
double VarRec_To_Float(const TVarRec& AItem, bool ARaise = false);
// Text kinds give their text; other kinds "" or, with ARaise, EVarRec_Conversion.
std::string VarRec_To_Str(const TVarRec& AItem, bool ARaise = false);
bool VarRec_To_Bool(const TVarRec& AItem);
