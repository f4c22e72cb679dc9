// Update_OL_Statistics_And_Correlation: one batch read of the values' numbers,
// each (attribute, object) averaged once, the statistics of each attribute, the
// correlation of each pair, then the pictures of every pair.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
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

  // The objects once each, ascending, and the attributes once each: the
  // values' sums are dense arrays over both.
  std::vector<int32_t> vObjects(vID_Objects);
  std::sort(vObjects.begin(), vObjects.end());
  vObjects.erase(std::unique(vObjects.begin(), vObjects.end()), vObjects.end());
  std::vector<TS_Attribute*> vRead;
  std::vector<int32_t> vRead_IDs;
  for (TObject* p : Attributes) {
    auto* pAttribute = static_cast<TS_Attribute*>(p);
    vRead.push_back(pAttribute);
    vRead_IDs.push_back(pAttribute->ID);
  }
  std::sort(vRead_IDs.begin(), vRead_IDs.end());
  vRead_IDs.erase(std::unique(vRead_IDs.begin(), vRead_IDs.end()), vRead_IDs.end());
  const size_t iNb_Objects = vObjects.size();
  auto Slot = [&](int32_t AID_Attribute) {
    return static_cast<size_t>(std::lower_bound(vRead_IDs.begin(), vRead_IDs.end(), AID_Attribute) -
                               vRead_IDs.begin());
  };

  // Every number (the mean of a decimal, the date of a date) in one read,
  // summed once by (attribute, object), in the values' order.
  std::vector<double> vSums(vRead_IDs.size() * iNb_Objects, 0);
  std::vector<int32_t> vCounts(vSums.size(), 0);
  {
    TValue_Objects Objects;
    Objects.IDs = vObjects;
    const std::vector<TValue_Number> vNumbers = Read_Value_Numbers(vRead, Objects);
    size_t k = 0;
    for (const TValue_Number& Number : vNumbers) {
      // An absent number is no value.
      if (std::isnan(Number.fNumber)) continue;
      // The numbers come by object: the object's place moves forward only.
      if (k >= iNb_Objects || vObjects[k] > Number.iObject) k = 0;
      while (k < iNb_Objects && vObjects[k] < Number.iObject) ++k;
      const size_t a = Slot(Number.iAttribute);
      if (k == iNb_Objects || vObjects[k] != Number.iObject || a == vRead_IDs.size()) continue;
      vSums[a * iNb_Objects + k] += Number.fNumber;
      ++vCounts[a * iNb_Objects + k];
    }
  }

  // Each object's place among the distinct objects, and the positions of the
  // list in ascending order of object (stable), which the pairs are taken in.
  std::vector<size_t> vPlace(vID_Objects.size());
  for (size_t o = 0; o < vID_Objects.size(); ++o)
    vPlace[o] = std::lower_bound(vObjects.begin(), vObjects.end(), vID_Objects[o]) - vObjects.begin();
  const bool bAscending = std::is_sorted(vID_Objects.begin(), vID_Objects.end());
  std::vector<size_t> vOrder;
  if (!bAscending) {
    vOrder.resize(vID_Objects.size());
    std::iota(vOrder.begin(), vOrder.end(), 0);
    std::stable_sort(vOrder.begin(), vOrder.end(),
                     [&](size_t A, size_t B) { return vID_Objects[A] < vID_Objects[B]; });
  }

  // Each object's value by attribute, kept for the pairs and the matrix's data file.
  std::vector<std::vector<double>> vMatrix, vBy_Object;
  std::vector<int32_t> vID_Attributes;
  std::vector<int32_t> vNb_Values(vID_Objects.size());
  for (TObject* pObject : Attributes) {
    auto* pAttribute = static_cast<TS_Attribute*>(pObject);
    auto Statistics = std::make_unique<TSt_Statistics>();
    Statistics->ID_Attribute = pAttribute->ID;
    const double* pSums = vSums.data() + Slot(pAttribute->ID) * iNb_Objects;
    const int32_t* pCounts = vCounts.data() + Slot(pAttribute->ID) * iNb_Objects;
    std::vector<double> vValues(vID_Objects.size());
    for (size_t o = 0; o < vID_Objects.size(); ++o) {
      const size_t k = vPlace[o];
      vValues[o] = pCounts[k] == 0 ? NaN : pSums[k] / pCounts[k];
      vNb_Values[o] = pCounts[k];
    }
    Fill_Statistics(*Statistics, vID_Objects, vValues, vNb_Values);
    Name_Statistics(*Statistics);
    vID_Attributes.push_back(pAttribute->ID);
    if (!bAscending) {
      std::vector<double> vSorted(vValues.size());
      for (size_t i = 0; i < vOrder.size(); ++i) vSorted[i] = vValues[vOrder[i]];
      vBy_Object.push_back(std::move(vSorted));
    }
    vMatrix.push_back(std::move(vValues));
    AOL_Statistics->Add(Statistics.release());
  }

  const std::vector<std::vector<double>>& vPairs = bAscending ? vMatrix : vBy_Object;
  for (int i = 0; i < AOL_Statistics->Count(); ++i)
    for (int j = i + 1; j < AOL_Statistics->Count(); ++j) {
      auto Correlation = std::make_unique<TSt_Correlation>();
      Fill_Correlation(*Correlation, static_cast<TSt_Statistics*>(AOL_Statistics->Items(i)),
                       static_cast<TSt_Statistics*>(AOL_Statistics->Items(j)), vPairs[i], vPairs[j], ADirectory);
      AOL_Correlation->Add(Correlation.release());
    }

  // The pictures last, so that the numbers are there when drawing fails.
  const std::string sData = Write_SPLOM_Data(ADirectory, vID_Attributes, vMatrix);
  Draw_Graphs(Get_Path_File_DM_SPLOM_XLT(), sData, ADirectory);
}
