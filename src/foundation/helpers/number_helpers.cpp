/*
 * Stateless numeric helpers: a cycle counter for timing, float comparison and text conversion that
 * treat NaN as an absent value, spreadsheet column letters in both directions, and search, sort
 * and product over integer and double arrays. Only the text conversions read the format settings.
 */
#include "foundation/helpers/number_helpers.h"

#include <chrono>
#include <cmath>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

#include "platform/text/format_settings.h"
#include "platform/text/ustring.h"

// On x86 this is the raw time-stamp counter; elsewhere it is steady_clock ticks, so only the
// difference between two calls on one machine has meaning.
int64_t Get_CPU_Cycles() {
#if defined(__x86_64__) || defined(__i386__)
  return static_cast<int64_t>(__rdtsc());
#else
  return std::chrono::steady_clock::now().time_since_epoch().count();
#endif
}

bool Same_Float(double A, double B, double ATolerance) {
  // Two NaNs match and one NaN alone never does; infinities match only when they have the same
  // sign.
  bool bNaN_A = std::isnan(A), bNaN_B = std::isnan(B);
  if (bNaN_A || bNaN_B) return bNaN_A && bNaN_B;
  if (std::isinf(A) || std::isinf(B)) return A == B;
  // Example: A = 1e6 and B = 1e6 + 1e-7 give a tolerance of 1e-6, so they match; near zero the
  // absolute floor of 1e-12 applies.
  if (ATolerance == 0) ATolerance = std::max(std::min(std::fabs(A), std::fabs(B)) * 1e-12, 1e-12);
  return std::fabs(A - B) <= ATolerance;
}

double Str_To_Float_Def(std::string_view AText, double ADefault) {
  std::string s(AText);
  const char cSep = FormatSettings().DecimalSeparator;
  // Both marks become the locale separator, so "1,5" and "1.5" read alike, while "1,000.5" ends up
  // holding two decimal marks.
  for (char& c : s)
    if (c == ',' || c == '.') c = cSep;
  return StrToFloatDef(Trim(s), ADefault);
}

std::string Float_To_Str(double AValue, std::string_view ANaN_Text) {
  if (std::isnan(AValue)) return std::string(ANaN_Text);
  return FloatToStr(AValue);
}

std::string Float_To_StrF(double AValue, TFloatFormat AFormat, int APrecision, int ADigits,
                          std::string_view ANaN_Text) {
  if (std::isnan(AValue)) return std::string(ANaN_Text);
  return FloatToStrF(AValue, AFormat, APrecision, ADigits);
}

std::string Get_Column_Letters(int ANumber, int ACase) {
  std::string s;
  const char cBase = ACase == 2 ? 'A' : 'a';
  // Bijective base 26: for 28, (27 % 26) gives B, then n = 1 gives A, so the result is "AB"; 26
  // gives "Z"; 0 or less gives "".
  for (int64_t n = ANumber; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char>(cBase + (n - 1) % 26));
  return s;
}

std::string Index_To_Str(int ANumber, bool ALetters, int ACase) {
  return ALetters ? Get_Column_Letters(ANumber, ACase) : IntToStr(ANumber);
}

int Letters_To_Int(std::string_view ALetters, int ADefault) {
  int64_t iResult = 0;
  for (char c : ALetters) {
    // Setting bit 0x20 folds ASCII upper case to lower. "AB" gives 1*26 + 2 = 28, an empty text
    // gives 0, and a result above INT32_MAX gives the default.
    char l = static_cast<char>(c | 0x20);
    if (l < 'a' || l > 'z') return ADefault;
    iResult = iResult * 26 + (l - 'a' + 1);
    if (iResult > INT32_MAX) return ADefault;
  }
  return static_cast<int>(iResult);
}

int IndexOf_Int(const TArr_Integer& AArray, int32_t AValue, int AFirst, int ALast, bool ASorted) {
  int iCount = static_cast<int>(AArray.size());
  // A negative start means 0, and a negative or too large end means the last item; an empty array
  // gives -1.
  int lo = AFirst < 0 ? 0 : AFirst;
  int hi = (ALast < 0 || ALast >= iCount) ? iCount - 1 : ALast;
  if (ASorted) {
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      if (AArray[mid] == AValue) return mid;
      if (AArray[mid] < AValue)
        lo = mid + 1;
      else
        hi = mid - 1;
    }
    return -1;
  }
  for (int i = lo; i <= hi; ++i)
    if (AArray[i] == AValue) return i;
  return -1;
}

namespace {
void Quick_Sort(TArr_Integer& A, int lo, int hi) {
  // Hoare partition around the middle value; the loop then carries on with the larger side instead
  // of recursing into it.
  while (lo < hi) {
    int i = lo, j = hi;
    int32_t iPivot = A[lo + (hi - lo) / 2];
    while (i <= j) {
      while (A[i] < iPivot) ++i;
      while (A[j] > iPivot) --j;
      if (i <= j) std::swap(A[i++], A[j--]);
    }
    // Recurse into the smaller half so that the depth stays logarithmic.
    if (j - lo < hi - i) {
      Quick_Sort(A, lo, j);
      lo = i;
    } else {
      Quick_Sort(A, i, hi);
      hi = j;
    }
  }
}
}  // namespace

void Sort_Int_Array(TArr_Integer& AArray, int AFirst, int ALast) {
  if (AArray.empty()) return;
  int iCount = static_cast<int>(AArray.size());
  int lo = AFirst < 0 ? 0 : AFirst;
  int hi = (ALast < 0 || ALast >= iCount) ? iCount - 1 : ALast;
  if (lo < hi) Quick_Sort(AArray, lo, hi);
}

double Get_Product(const TArr_Double& AArray) {
  // An empty array or any NaN gives NaN, so an absent value passes on to the result.
  if (AArray.empty()) return NaN;
  double fResult = 1;
  for (double d : AArray) {
    if (std::isnan(d)) return NaN;
    fResult *= d;
  }
  return fResult;
}

// Reverses the natural order for descending sorts; NaN compares equal to everything.
int Compare_Float_Desc(double A, double B) { return A < B ? 1 : (A > B ? -1 : 0); }
int Compare_Int_Desc(int32_t A, int32_t B) { return A < B ? 1 : (A > B ? -1 : 0); }
