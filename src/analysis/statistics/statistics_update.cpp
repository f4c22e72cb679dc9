// Update_OL_Statistics_And_Correlation: one batch read of the values, each
// (attribute, object) averaged once, the statistics of each attribute, the
// correlation of each pair, then the pictures of every pair.
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "analysis/statistics/statistics.h"
#include "analysis/statistics/statistics_graphs.h"
#include "analysis/statistics/statistics_hints.h"
#include "data/reading/value_reader.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/startup/paths.h"
#include "platform/sys_utils.h"
#include "platform/text/format.h"
#include "structure/cache/structure_cache.h"

namespace {

bool Is_Decimal_Code(int32_t ATD) {
  return ATD == iTD_Single || ATD == iTD_Interval || ATD == iTD_Interval_Mean || ATD == iTD_Decimal;
}

// The number a value gives its attribute's statistics: the mean of a
// decimal, the date of a date; NaN for a value of another kind.
double Number_Of(TD_Data* AValue, int32_t ATD) {
  if (Is_Decimal_Code(ATD)) {
    auto* p = dynamic_cast<TD_Data_Decimal*>(AValue);
    return p ? p->Get_Mean() : NaN;
  }
  auto* p = dynamic_cast<TD_Data_Date*>(AValue);
  return p ? p->Get_Value() : NaN;
}

uint64_t Key(int32_t AID_Attribute, int32_t AID_Object) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(AID_Attribute)) << 32) | static_cast<uint32_t>(AID_Object);
}

struct TSum {
  double fSum = 0;
  int32_t iCount = 0;
};
}  // namespace

void Name_Statistics(TSt_Statistics& AStatistics) {
  const int32_t iID = AStatistics.ID_Attribute;
  AStatistics.sName = Get_Attribute_Name(iID);
  const int32_t iID_Unit = Get_Attribute_ID_Unit(iID);
  if (iID_Unit >= 1) AStatistics.sName = Fmt("%s (%s)", AStatistics.sName, Get_Unit_Name(iID_Unit));
  AStatistics.sHint = Statistics_Hint(AStatistics);
}

void Update_OL_Statistics_And_Correlation(const std::string& ADirectory, TStringList* ASL_ID_Attribute,
                                          TStringList* ASL_ID_Object, TObjectList* AOL_Statistics,
                                          TObjectList* AOL_Correlation) {
  const char* sFunction = "Update_OL_Statistics_And_Correlation";
  if (!AOL_Statistics) throw ENil_Input_Value(sFunction, "AOL_Statistics");
  if (!AOL_Correlation) throw ENil_Input_Value(sFunction, "AOL_Correlation");
  AOL_Correlation->Clear();
  AOL_Statistics->Clear();
  if (!ASL_ID_Attribute || !ASL_ID_Object || ASL_ID_Attribute->Empty() || ASL_ID_Object->Empty()) return;

  TObjectList Attributes(false);
  for (int i = 0; i < ASL_ID_Attribute->Count(); ++i)
    if (TS_Attribute* p = Get_Attribute(StrToInt((*ASL_ID_Attribute)[i]), false)) Attributes.Add(p);
  std::vector<int32_t> vID_Objects;
  vID_Objects.reserve(ASL_ID_Object->Count());
  for (int i = 0; i < ASL_ID_Object->Count(); ++i) vID_Objects.push_back(StrToInt((*ASL_ID_Object)[i]));

  // Every value of every attribute in one read, summed once by (attribute, object).
  std::unordered_map<uint64_t, TSum> Sums;
  std::unordered_map<int32_t, int32_t> Codes;
  for (TObject* p : Attributes) Codes.emplace(static_cast<TS_Attribute*>(p)->ID, static_cast<TS_Attribute*>(p)->TD);
  {
    std::unique_ptr<TObjectList> Values(
        Create_OL_Data(&Attributes, ASL_ID_Object, false, armLeft_Link, "", ""));
    Sums.reserve(Values->Count());
    for (TObject* pObject : *Values) {
      auto* p = static_cast<TD_Data*>(pObject);
      auto itCode = Codes.find(p->ID_Attribute);
      const double f = itCode == Codes.end() ? NaN : Number_Of(p, itCode->second);
      // An absent number is no value.
      if (std::isnan(f)) continue;
      TSum& Sum = Sums[Key(p->ID_Attribute, p->ID_Object)];
      Sum.fSum += f;
      ++Sum.iCount;
    }
  }

  // Each object's value by attribute, kept for the matrix's data file.
  std::vector<std::vector<double>> vMatrix;
  std::vector<int32_t> vID_Attributes;
  std::vector<int32_t> vNb_Values(vID_Objects.size());
  for (TObject* pObject : Attributes) {
    auto* pAttribute = static_cast<TS_Attribute*>(pObject);
    auto Statistics = std::make_unique<TSt_Statistics>();
    Statistics->ID_Attribute = pAttribute->ID;
    std::vector<double> vValues(vID_Objects.size());
    for (size_t o = 0; o < vID_Objects.size(); ++o) {
      auto it = Sums.find(Key(pAttribute->ID, vID_Objects[o]));
      vValues[o] = it == Sums.end() ? NaN : it->second.fSum / it->second.iCount;
      vNb_Values[o] = it == Sums.end() ? 0 : it->second.iCount;
    }
    Fill_Statistics(*Statistics, vID_Objects, vValues, vNb_Values);
    Name_Statistics(*Statistics);
    vID_Attributes.push_back(pAttribute->ID);
    vMatrix.push_back(std::move(vValues));
    AOL_Statistics->Add(Statistics.release());
  }

  for (int i = 0; i < AOL_Statistics->Count(); ++i)
    for (int j = i + 1; j < AOL_Statistics->Count(); ++j) {
      auto Correlation = std::make_unique<TSt_Correlation>();
      Fill_Correlation(*Correlation, static_cast<TSt_Statistics*>(AOL_Statistics->Items(i)),
                       static_cast<TSt_Statistics*>(AOL_Statistics->Items(j)), ADirectory);
      AOL_Correlation->Add(Correlation.release());
    }

  // The pictures last, so that the numbers are there when drawing fails.
  const std::string sData = Write_SPLOM_Data(ADirectory, vID_Attributes, vMatrix);
  Draw_Graphs(Get_Path_File_DM_SPLOM_XLT(), sData, ADirectory);
}
