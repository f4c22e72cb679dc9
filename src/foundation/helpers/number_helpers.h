// Stateless number helpers: floats with absent values, column letters, integer arrays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/objects/dyn_arrays.h"
#include "platform/sys_utils.h"

// The processor's time-stamp counter (a monotonic count elsewhere).
int64_t Get_CPU_Cycles();
// NaNs are the same; a tolerance of 0 means a relative 1e-12.
bool Same_Float(double A, double B, double ATolerance = 0);
// Reads "," or "." as the decimal mark; the default when the text is no number.
double Str_To_Float_Def(std::string_view AText, double ADefault);
std::string Float_To_Str(double AValue, std::string_view ANaN_Text = "");
std::string Float_To_StrF(double AValue, TFloatFormat AFormat, int APrecision, int ADigits,
                          std::string_view ANaN_Text = "");
// Spreadsheet column letters (1 = A); upper case when ACase is 2.
std::string Get_Column_Letters(int ANumber, int ACase = 2);
std::string Index_To_Str(int ANumber, bool ALetters, int ACase = 2);
int Letters_To_Int(std::string_view ALetters, int ADefault);
int IndexOf_Int(const TArr_Integer& AArray, int32_t AValue, int AFirst = -1, int ALast = -1, bool ASorted = false);
void Sort_Int_Array(TArr_Integer& AArray, int AFirst = -1, int ALast = -1);
double Get_Product(const TArr_Double& AArray);
int Compare_Float_Desc(double A, double B);
int Compare_Int_Desc(int32_t A, int32_t B);
