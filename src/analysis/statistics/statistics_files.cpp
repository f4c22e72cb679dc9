// The histogram's classes and the "data.tsv" files the graph templates read:
// fields separated by TAB, lines ended by CR LF, UTF-8 (the matrix of every
// pair with a byte-order mark, the others without).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/statistics/statistics.h"
#include "data/reading/value_reader.h"
#include "foundation/helpers/number_helpers.h"
#include "platform/exception.h"
#include "platform/files/text_file.h"
#include "platform/sys_utils.h"
#include "platform/text/format_settings.h"
#include "structure/cache/structure_cache.h"

namespace {
const char* const kUTF8_BOM = "\xEF\xBB\xBF";

// Every writer uses the same name, so each call replaces the previous file in ADirectory; a failed
// write throws EOSError.
std::string Write_Statistics_File(const std::string& ADirectory, const std::string& AText) {
  const std::string sPath = ADirectory + "data.tsv";
  if (!Write_File_Bytes(sPath, AText)) throw EOSError("Cannot write " + sPath);
  return sPath;
}
}  // namespace

// 100 values give trunc(47.05 / 3) = 15 classes and 2 values give 2; a single value gives 0, which
// Build_Histogram turns into one class.
int Histogram_Class_Count(int ANb_Values) {
  if (ANb_Values <= 0) return 0;
  return static_cast<int>(std::trunc((10 * std::log(static_cast<double>(ANb_Values)) + 1) / 3));
}

THistogram Build_Histogram(const std::vector<double>& ASorted_Values) {
  THistogram H;
  if (ASorted_Values.empty()) return H;
  const double fMin = ASorted_Values.front(), fMax = ASorted_Values.back();
  const int k = Histogram_Class_Count(static_cast<int>(ASorted_Values.size()));
  if (fMin == fMax || k < 1) {
    H.vLower.push_back(fMin);
    H.vCount.push_back(static_cast<int>(ASorted_Values.size()));
    return H;
  }
  // Values whose range a double cannot hold (from below -DBL_MAX / 2 to above
  // DBL_MAX / 2) are measured in halves, so the bounds stay finite.
  const bool bHalved = !std::isfinite(fMax - fMin);
  // Example: minimum 0, maximum 10 and 2 classes give width 5 and lower bounds 0 and 5.
  const double w = bHalved ? (fMax / 2 - fMin / 2) / k * 2 : (fMax - fMin) / k;
  for (int i = 0; i < k; ++i) H.vLower.push_back(bHalved ? 2 * (fMin / 2 + i * (w / 2)) : fMin + i * w);
  H.vCount.assign(k, 0);
  for (double v : ASorted_Values) {
    // The class whose written lower bound holds the value; the last class
    // takes everything from its bound up to the maximum.
    const double fClass = std::floor(bHalved ? (v / 2 - fMin / 2) / (w / 2) : (v - fMin) / w);
    // The clamp puts the maximum, whose quotient is k, in the last class: with bounds 0 and 5, the
    // value 10 gives floor 2, clamped to 1. The loops then correct any rounding that disagrees
    // with the bounds.
    int i = static_cast<int>(std::clamp(fClass, 0.0, static_cast<double>(k - 1)));
    while (i > 0 && v < H.vLower[i]) --i;
    while (i < k - 1 && v >= H.vLower[i + 1]) ++i;
    ++H.vCount[i];
  }
  return H;
}

std::string Write_SPLOM_Data(const std::string& ADirectory, const std::vector<int32_t>& AID_Attributes,
                             const std::vector<std::vector<double>>& AValues) {
  std::string s = kUTF8_BOM;
  // A first row of attribute IDs, one column per attribute.
  for (size_t a = 0; a < AID_Attributes.size(); ++a) s += (a ? "\t" : "") + IntToStr(AID_Attributes[a]);
  s += "\r\n";
  const size_t iNb_Objects = AValues.empty() ? 0 : AValues.front().size();
  // About 8 characters per cell are reserved; the string grows past that when needed.
  s.reserve(s.size() + iNb_Objects * AValues.size() * 8);
  // Float_To_Str's text, written in place.
  const char cSeparator = FormatSettings().DecimalSeparator;
  char sNumber[iFloat_Text_Size];
  for (size_t o = 0; o < iNb_Objects; ++o) {
    for (size_t a = 0; a < AValues.size(); ++a) {
      if (a) s += '\t';
      const double f = AValues[a][o];
      if (std::isfinite(f))
        s.append(sNumber, Format_Float_General(sNumber, f, 15, cSeparator));
      else
        s += Float_To_Str(f);  // "" when unknown
    }
    s += "\r\n";
  }
  return Write_Statistics_File(ADirectory, s);
}

std::string Write_Distribution_Data(const std::string& ADirectory, TSt_Statistics& AStatistics) {
  std::vector<double> vValues;
  // OL_Value is ascending by value, as Build_Histogram requires.
  for (TObject* p : *AStatistics.OL_Value) vValues.push_back(static_cast<TSt_Value*>(p)->fValue);
  const THistogram H = Build_Histogram(vValues);
  // The attribute's ID and name, then one line per class with its lower bound formatted for that
  // attribute and its count.
  std::string s = IntToStr(AStatistics.ID_Attribute) + "\r\n" + AStatistics.sName + "\r\n";
  for (size_t i = 0; i < H.vLower.size(); ++i)
    s += DecToStrF_From_Attribute(H.vLower[i], AStatistics.ID_Attribute, false, "") + "\t" + IntToStr(H.vCount[i]) +
         "\r\n";
  return Write_Statistics_File(ADirectory, s);
}

// One line per object known for both attributes, in the first attribute's value order, after three
// header lines: IDs, names and each attribute's Get_Attribute_TD.
std::string Write_Big_Scatter_Data(const std::string& ADirectory, TSt_Correlation& ACorrelation) {
  TSt_Statistics& S1 = *ACorrelation.rStats1;
  TSt_Statistics& S2 = *ACorrelation.rStats2;
  std::string s = IntToStr(S1.ID_Attribute) + "\t" + IntToStr(S2.ID_Attribute) + "\r\n" + S1.sName + "\t" +
                  S2.sName + "\r\n" + IntToStr(Get_Attribute_TD(S1.ID_Attribute)) + "\t" +
                  IntToStr(Get_Attribute_TD(S2.ID_Attribute)) + "\r\n";
  for (TObject* pObject : *S1.OL_Value) {
    auto* p1 = static_cast<TSt_Value*>(pObject);
    // Objects without a value for the second attribute are left out.
    if (TSt_Value* p2 = Find_Value_Of_Object(S2.OL_Value2.get(), p1->ID_Object))
      s += Float_To_Str(p1->fValue) + "\t" + Float_To_Str(p2->fValue) + "\r\n";
  }
  return Write_Statistics_File(ADirectory, s);
}
