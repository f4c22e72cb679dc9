// The evaluation object, Create_Evaluation, and how errors and contributions
// are averaged into it.
#include "analysis/statistics/evaluation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>

#include "analysis/statistics/statistics.h"
#include "foundation/helpers/coded_error.h"
#include "platform/text/string_list.h"
#include "platform/sys_utils.h"

TSt_Value_Evaluated::TSt_Value_Evaluated() : fRevelancy(0) {}
TSt_Value_Evaluated::~TSt_Value_Evaluated() = default;

// The defaults serve the correlation method. The error bounds start at +∞ and -∞, so the first
// recorded error sets both.
TSt_Evaluation::TSt_Evaluation()
    : iLen_Arr_ID_Object(0),
      iLen_Arr_ID_Attribute(0),
      ID_Attribute_To_Evaluate(0),
      iIndex_Attribute_To_Evaluate(0),
      iEvaluation_Method(emCorrelation),
      iError_Evaluation_Method(eemSub_Selection),
      iNb_Configurations(15),
      fPercentage_Error(0.15),
      bEvaluate_Known_Objects(false),
      fMin_Percentage_For_Proximities(0.2),
      fMin_Distance_For_Proximities(0.000001),
      fError_Min(Infinity),
      fError_Max(-Infinity),
      fError_Mean(NaN),
      fError_Revelancy(0),
      iNb_Errors_Calculated(0) {}
TSt_Evaluation::~TSt_Evaluation() = default;

// Divides by the smaller magnitude, so the result is the same with y and p swapped: y = 2 and p =
// 3 give 0.5, and y = 0 with p = 5 gives 1.
double Relative_Error(double AKnown, double APrediction) {
  const double y = AKnown, p = APrediction;
  if (y == 0 && p == 0) return 0;
  if (y == 0) return std::fabs(p - y) / std::fabs(p);
  if (p == 0) return std::fabs(p - y) / std::fabs(y);
  return std::fabs(p - y) / std::min(std::fabs(p), std::fabs(y));
}

void Record_Error(TSt_Evaluation& AEvaluation, double ARevelancy, double AKnown, double APrediction) {
  if (std::isnan(AKnown) || std::isnan(APrediction)) return;
  TSt_Evaluation& E = AEvaluation;
  const double fError = Relative_Error(AKnown, APrediction);
  // fError_Revelancy holds the mean relevancy over all counted errors, so the mean relevancy times
  // the count gives the sum of relevancies, which is the mean's weight.
  const double N = E.iNb_Errors_Calculated;
  // The relevancies so far: the weight of the mean.
  const double fWeight = E.fError_Revelancy * N;
  if (ARevelancy != 0) {
    // An error of 0.2 at relevancy 1 starts the mean. A second error of 0.5 at relevancy 3 gives
    // (0.2 + 1.5) / 4 = 0.425, and the mean relevancy becomes 2.
    if (std::isnan(E.fError_Mean) || fWeight == 0)
      E.fError_Mean = fError;
    else
      E.fError_Mean = (E.fError_Mean * fWeight + fError * ARevelancy) / (fWeight + ARevelancy);
  }
  // Updated even for relevancy 0, which lowers the mean relevancy so later errors keep their true
  // weight.
  E.fError_Revelancy = (fWeight + ARevelancy) / (N + 1);
  ++E.iNb_Errors_Calculated;
  // A NaN left by an earlier call without errors is no bound.
  if (std::isnan(E.fError_Min) || fError < E.fError_Min) E.fError_Min = fError;
  if (std::isnan(E.fError_Max) || fError > E.fError_Max) E.fError_Max = fError;
}

// Same weighting as Record_Error: a value of 10 at relevancy 1 plus a prediction of 20 at
// relevancy 3 gives 17.5, with relevancy 2. The first number replaces a NaN value whatever the
// count.
void Add_Contribution(TSt_Value_Evaluated& AValue, double APrediction, double ARevelancy) {
  if (std::isnan(APrediction)) return;
  if (std::isnan(AValue.fValue)) {
    AValue.fValue = APrediction;
    AValue.fRevelancy = ARevelancy;
  } else {
    const double n = AValue.iNb_Values;
    AValue.fValue = (AValue.fValue * AValue.fRevelancy * n + APrediction * ARevelancy) / (AValue.fRevelancy * n + ARevelancy);
    AValue.fRevelancy = (AValue.fRevelancy * n + ARevelancy) / (n + 1);
  }
  ++AValue.iNb_Values;
}

// The caller owns the returned evaluation. With no statistics it holds only the method settings,
// with no objects or attributes.
TSt_Evaluation* Create_Evaluation(TObjectList* AOL_Statistics, int32_t AID_Attribute, TEvaluation_Method AMethod,
                                  bool AEvaluate_Known_Objects) {
  auto E = std::make_unique<TSt_Evaluation>();
  E->bEvaluate_Known_Objects = AEvaluate_Known_Objects;
  E->iEvaluation_Method = AMethod;
  // Methods other than correlation use one configuration and no test share.
  if (AMethod != emCorrelation) {
    E->iNb_Configurations = 1;
    E->fPercentage_Error = 0;
  }
  if (!AOL_Statistics || AOL_Statistics->Empty()) return E.release();
  E->ID_Attribute_To_Evaluate = AID_Attribute;

  // The objects in text order, each once.
  auto* pFirst = static_cast<TSt_Statistics*>(AOL_Statistics->First());
  // The objects come from the first statistics only, sorted as text (so "10" comes before "9"),
  // each once; Position_Of maps an ID to its position.
  auto Objects = std::make_unique<TStringList>();
  Objects->Set_Sorted(true);
  Objects->Set_Duplicates(dupIgnore);
  Objects->AddStrings(*pFirst->SL_ID_Object_With_Data);
  Objects->AddStrings(*pFirst->SL_ID_Object_Without_Data);
  std::unordered_map<int32_t, int32_t> Position_Of;
  for (int o = 0; o < Objects->Count(); ++o) {
    const int32_t iID = StrToInt((*Objects)[o]);
    Position_Of.emplace(iID, o);
    E->Arr_ID_Object.push_back(iID);
    auto Value = std::make_unique<TSt_Value_Evaluated>();
    Value->ID_Object = iID;
    Value->ID_Attribute = AID_Attribute;
    E->Arr_Value_Evaluated.push_back(std::move(Value));
  }
  E->iLen_Arr_ID_Object = static_cast<int32_t>(E->Arr_ID_Object.size());

  E->iLen_Arr_ID_Attribute = AOL_Statistics->Count();
  TSt_Statistics* pEvaluated = nullptr;
  for (int a = 0; a < AOL_Statistics->Count(); ++a) {
    auto* pStatistics = static_cast<TSt_Statistics*>(AOL_Statistics->Items(a));
    E->Arr_ID_Attribute.push_back(pStatistics->ID_Attribute);
    // Takes the first statistics of that attribute; later ones with the same ID are not evaluated.
    if (pStatistics->ID_Attribute == AID_Attribute && !pEvaluated) {
      E->iIndex_Attribute_To_Evaluate = a;
      pEvaluated = pStatistics;
    }
    // One row per attribute in list order, one column per object position; NaN where the attribute
    // has no value.
    std::vector<double> vValues(E->Arr_ID_Object.size(), NaN);
    for (size_t o = 0; o < E->Arr_ID_Object.size(); ++o)
      if (TSt_Value* p = Find_Value_Of_Object(pStatistics->OL_Value2.get(), E->Arr_ID_Object[o])) vValues[o] = p->fValue;
    E->Arr2_Data_Value.push_back(std::move(vValues));
  }
  // Evaluating another attribute than asked would give wrong values silently.
  if (!pEvaluated) throw EAttribute_Not_Found(AID_Attribute);

  // Positions are appended in the order of the evaluated attribute's lists.
  auto Positions = [&](const TStringList& AIDs, std::vector<int32_t>& APositions) {
    for (int i = 0; i < AIDs.Count(); ++i) {
      // An object the first statistics does not hold has no position.
      auto it = Position_Of.find(StrToInt(AIDs[i]));
      if (it != Position_Of.end()) APositions.push_back(it->second);
    }
  };
  Positions(*pEvaluated->SL_ID_Object_With_Data, E->Arr_Index_Object_With_Data);
  Positions(*pEvaluated->SL_ID_Object_Without_Data, E->Arr_Index_Object_Without_Data);

  // Per-attribute bounds, only for methods other than correlation; a row of NaN gives a NaN
  // minimum and maximum.
  if (AMethod != emCorrelation) {
    for (const std::vector<double>& vValues : E->Arr2_Data_Value) {
      double fMin = NaN, fMax = NaN;
      for (double v : vValues) {
        if (std::isnan(v)) continue;
        if (std::isnan(fMin) || v < fMin) fMin = v;
        if (std::isnan(fMax) || v > fMax) fMax = v;
      }
      E->Arr_Min_Value.push_back(fMin);
      E->Arr_Max_Value.push_back(fMax);
    }
  }
  return E.release();
}
