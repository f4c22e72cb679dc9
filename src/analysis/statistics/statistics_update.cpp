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

namespace {
// The listed attributes that the cache holds, in the list's order.
void Add_Cached_Attributes(TStringList& ASL_ID_Attribute, TObjectList& AAttributes) {
  for (int i = 0; i < ASL_ID_Attribute.Count(); ++i)
    if (TS_Attribute* p = Get_Attribute(StrToInt(ASL_ID_Attribute[i]), false)) AAttributes.Add(p);
}

std::vector<int32_t> Listed_Objects(TStringList& ASL_ID_Object) {
  std::vector<int32_t> vID_Objects;
  vID_Objects.reserve(ASL_ID_Object.Count());
  for (int i = 0; i < ASL_ID_Object.Count(); ++i) vID_Objects.push_back(StrToInt(ASL_ID_Object[i]));
  return vID_Objects;
}

// The values' sums and counts as dense arrays over the objects once each,
// ascending, and the attributes once each.
struct TValue_Sums {
  std::vector<int32_t> vObjects;
  std::vector<TS_Attribute*> vRead;
  std::vector<int32_t> vRead_IDs;
  std::vector<double> vSums;
  std::vector<int32_t> vCounts;

  size_t Nb_Objects() const { return vObjects.size(); }
  size_t Slot(int32_t AID_Attribute) const {
    return static_cast<size_t>(std::lower_bound(vRead_IDs.begin(), vRead_IDs.end(), AID_Attribute) -
                               vRead_IDs.begin());
  }
};

TValue_Sums Distinct_Objects_And_Attributes(const TObjectList& AAttributes, const std::vector<int32_t>& AID_Objects) {
  TValue_Sums Sums;
  Sums.vObjects = AID_Objects;
  std::sort(Sums.vObjects.begin(), Sums.vObjects.end());
  Sums.vObjects.erase(std::unique(Sums.vObjects.begin(), Sums.vObjects.end()), Sums.vObjects.end());
  for (TObject* p : AAttributes) {
    auto* pAttribute = static_cast<TS_Attribute*>(p);
    Sums.vRead.push_back(pAttribute);
    Sums.vRead_IDs.push_back(pAttribute->ID);
  }
  std::sort(Sums.vRead_IDs.begin(), Sums.vRead_IDs.end());
  Sums.vRead_IDs.erase(std::unique(Sums.vRead_IDs.begin(), Sums.vRead_IDs.end()), Sums.vRead_IDs.end());
  return Sums;
}

// Every number (the mean of a decimal, the date of a date) in one read,
// summed once by (attribute, object), in the values' order.
void Sum_Values(TValue_Sums& ASums) {
  const std::vector<int32_t>& vObjects = ASums.vObjects;
  const size_t iNb_Objects = ASums.Nb_Objects();
  ASums.vSums.assign(ASums.vRead_IDs.size() * iNb_Objects, 0);
  ASums.vCounts.assign(ASums.vSums.size(), 0);
  TValue_Objects Objects;
  Objects.IDs = vObjects;
  const std::vector<TValue_Number> vNumbers = Read_Value_Numbers(ASums.vRead, Objects);
  size_t k = 0;
  for (const TValue_Number& Number : vNumbers) {
    // An absent number is no value.
    if (std::isnan(Number.fNumber)) continue;
    // The numbers come by object: the object's place moves forward only.
    if (k >= iNb_Objects || vObjects[k] > Number.iObject) k = 0;
    while (k < iNb_Objects && vObjects[k] < Number.iObject) ++k;
    const size_t a = ASums.Slot(Number.iAttribute);
    if (k == iNb_Objects || vObjects[k] != Number.iObject || a == ASums.vRead_IDs.size()) continue;
    ASums.vSums[a * iNb_Objects + k] += Number.fNumber;
    ++ASums.vCounts[a * iNb_Objects + k];
  }
}

// Each object's place among the distinct objects, and the positions of the
// list in ascending order of object (stable), which the pairs are taken in.
struct TObject_Order {
  std::vector<size_t> vPlace;
  bool bAscending;
  std::vector<size_t> vOrder;
};

TObject_Order Order_Of_Objects(const std::vector<int32_t>& AID_Objects, const std::vector<int32_t>& AObjects) {
  TObject_Order Order;
  Order.vPlace.resize(AID_Objects.size());
  for (size_t o = 0; o < AID_Objects.size(); ++o)
    Order.vPlace[o] = std::lower_bound(AObjects.begin(), AObjects.end(), AID_Objects[o]) - AObjects.begin();
  Order.bAscending = std::is_sorted(AID_Objects.begin(), AID_Objects.end());
  if (!Order.bAscending) {
    Order.vOrder.resize(AID_Objects.size());
    std::iota(Order.vOrder.begin(), Order.vOrder.end(), 0);
    std::stable_sort(Order.vOrder.begin(), Order.vOrder.end(),
                     [&](size_t A, size_t B) { return AID_Objects[A] < AID_Objects[B]; });
  }
  return Order;
}

// Each object's value by attribute, kept for the pairs and the matrix's data file.
struct TAttribute_Values {
  std::vector<std::vector<double>> vMatrix, vBy_Object;
  std::vector<int32_t> vID_Attributes;
};

// The statistics of each attribute, in the attributes' order.
TAttribute_Values Add_Statistics(const TObjectList& AAttributes, const std::vector<int32_t>& AID_Objects,
                                 const TValue_Sums& ASums, const TObject_Order& AOrder, TObjectList& AOL_Statistics) {
  TAttribute_Values Result;
  const size_t iNb_Objects = ASums.Nb_Objects();
  std::vector<int32_t> vNb_Values(AID_Objects.size());
  for (TObject* pObject : AAttributes) {
    auto* pAttribute = static_cast<TS_Attribute*>(pObject);
    auto Statistics = std::make_unique<TSt_Statistics>();
    Statistics->ID_Attribute = pAttribute->ID;
    const double* pSums = ASums.vSums.data() + ASums.Slot(pAttribute->ID) * iNb_Objects;
    const int32_t* pCounts = ASums.vCounts.data() + ASums.Slot(pAttribute->ID) * iNb_Objects;
    std::vector<double> vValues(AID_Objects.size());
    for (size_t o = 0; o < AID_Objects.size(); ++o) {
      const size_t k = AOrder.vPlace[o];
      vValues[o] = pCounts[k] == 0 ? NaN : pSums[k] / pCounts[k];
      vNb_Values[o] = pCounts[k];
    }
    Fill_Statistics(*Statistics, AID_Objects, vValues, vNb_Values);
    Name_Statistics(*Statistics);
    Result.vID_Attributes.push_back(pAttribute->ID);
    if (!AOrder.bAscending) {
      std::vector<double> vSorted(vValues.size());
      for (size_t i = 0; i < AOrder.vOrder.size(); ++i) vSorted[i] = vValues[AOrder.vOrder[i]];
      Result.vBy_Object.push_back(std::move(vSorted));
    }
    Result.vMatrix.push_back(std::move(vValues));
    AOL_Statistics.Add(Statistics.release());
  }
  return Result;
}

// The correlation of each pair of attributes, in the statistics' order.
void Add_Correlations(const std::string& ADirectory, const TObjectList& AOL_Statistics,
                      const std::vector<std::vector<double>>& APairs, TObjectList& AOL_Correlation) {
  for (int i = 0; i < AOL_Statistics.Count(); ++i)
    for (int j = i + 1; j < AOL_Statistics.Count(); ++j) {
      auto Correlation = std::make_unique<TSt_Correlation>();
      Fill_Correlation(*Correlation, static_cast<TSt_Statistics*>(AOL_Statistics.Items(i)),
                       static_cast<TSt_Statistics*>(AOL_Statistics.Items(j)), APairs[i], APairs[j], ADirectory);
      AOL_Correlation.Add(Correlation.release());
    }
}
}  // namespace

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
  Add_Cached_Attributes(*ASL_ID_Attribute, Attributes);
  const std::vector<int32_t> vID_Objects = Listed_Objects(*ASL_ID_Object);
  TValue_Sums Sums = Distinct_Objects_And_Attributes(Attributes, vID_Objects);
  Sum_Values(Sums);
  const TObject_Order Order = Order_Of_Objects(vID_Objects, Sums.vObjects);
  const TAttribute_Values Values = Add_Statistics(Attributes, vID_Objects, Sums, Order, *AOL_Statistics);
  Add_Correlations(ADirectory, *AOL_Statistics, Order.bAscending ? Values.vMatrix : Values.vBy_Object,
                   *AOL_Correlation);

  // The pictures last, so that the numbers are there when drawing fails.
  const std::string sData = Write_SPLOM_Data(ADirectory, Values.vID_Attributes, Values.vMatrix);
  Draw_Graphs(Get_Path_File_DM_SPLOM_XLT(), sData, ADirectory);
}
