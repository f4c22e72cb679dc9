// Evaluate: the correlation, proximity and mixed methods, their random
// splits, pair matrices, similarities and predictions. Similarities are
// computed one object's row at a time (towards the objects with data), so
// memory grows linearly in objects.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "analysis/statistics/evaluation.h"
#include "analysis/statistics/statistics.h"
#include "platform/sys_utils.h"

namespace {

// Uniform in [0, 1): the top 53 bits of the draw.
double Random_Unit(std::mt19937_64& ARandom) { return static_cast<double>(ARandom() >> 11) * 0x1.0p-53; }

// Data is stored attribute first, then object; NaN marks an unknown value.
double v(const TSt_Evaluation& E, int a, int o) { return E.Arr2_Data_Value[a][o]; }

// Without bEvaluate_Known_Objects only the objects lacking data are predicted; with it every
// object index is, including those with data.
std::vector<int32_t> Objects_To_Evaluate(const TSt_Evaluation& E) {
  if (!E.bEvaluate_Known_Objects) return E.Arr_Index_Object_Without_Data;
  std::vector<int32_t> vAll(E.iLen_Arr_ID_Object);
  for (int32_t o = 0; o < E.iLen_Arr_ID_Object; ++o) vAll[o] = o;
  return vAll;
}

// 10 objects with data at fPercentage_Error 0.25 give trunc(2.5) = 2 test and 8 training places,
// which Random_Split then fills by index.
void Sized_Split(const TSt_Evaluation& E, TSplit& ASplit) {
  const int nW = static_cast<int>(E.Arr_Index_Object_With_Data.size());
  const int nT = Test_Set_Size(nW, E.fPercentage_Error);
  ASplit.vTest.assign(nT, 0);
  ASplit.vTraining.assign(nW - nT, 0);
}

// A revelancy of 0, below 0 or NaN adds nothing; otherwise the value is accumulated with the
// revelancy as its weight.
void Contribute(TSt_Evaluation& E, int AObject, const TPrediction& APrediction) {
  if (APrediction.fRevelancy > 0) Add_Contribution(*E.Arr_Value_Evaluated[AObject], APrediction.fValue, APrediction.fRevelancy);
}

// Each configuration draws a new split, builds the matrices from its training part only, records
// errors on its test part and adds one more contribution to every evaluated object.
void Correlation_Method(TSt_Evaluation& E, std::mt19937_64& ARandom, const std::vector<int32_t>& AObjects) {
  const int u = E.iIndex_Attribute_To_Evaluate;
  TSplit Split;
  Sized_Split(E, Split);
  TPair_Matrices Matrices;
  Size_Pair_Matrices(Matrices, E.iLen_Arr_ID_Attribute);
  for (int c = 0; c < E.iNb_Configurations; ++c) {
    Random_Split(E.Arr_Index_Object_With_Data, ARandom, Split);
    Compute_Pair_Matrices(E, Split.vTraining, Matrices);
    for (int32_t t : Split.vTest) {
      const TPrediction P = Correlation_Prediction(E, Matrices, t);
      const double y = v(E, u, t);
      if (y != 0 && !std::isnan(y)) Record_Error(E, P.fRevelancy, y, P.fValue);
    }
    for (int32_t o : AObjects) Contribute(E, o, Correlation_Prediction(E, Matrices, o));
  }
}

// There is no split: each object with data is predicted from the others, since it has no
// similarity to itself, and its revelancy shared over their count is the error's weight.
void Proximity_Method(TSt_Evaluation& E, const std::vector<int32_t>& AObjects) {
  const int u = E.iIndex_Attribute_To_Evaluate;
  const double nW = static_cast<double>(E.Arr_Index_Object_With_Data.size());
  for (int32_t w : E.Arr_Index_Object_With_Data) {
    const TPrediction P = Proximity_Prediction(E, Similarities_To_Known(E, w));
    if (P.fRevelancy != 0) Record_Error(E, P.fRevelancy / nW, v(E, u, w), P.fValue);
  }
  for (int32_t o : AObjects) Contribute(E, o, Proximity_Prediction(E, Similarities_To_Known(E, o)));
}

// Only one split is drawn; its training part gives the matrices, then every object with data,
// whether test or training, is predicted from its similarities to the others.
void Mixed_Method(TSt_Evaluation& E, std::mt19937_64& ARandom, const std::vector<int32_t>& AObjects) {
  const int u = E.iIndex_Attribute_To_Evaluate;
  const double nW = static_cast<double>(E.Arr_Index_Object_With_Data.size());
  TSplit Split;
  Sized_Split(E, Split);
  TPair_Matrices Matrices;
  Size_Pair_Matrices(Matrices, E.iLen_Arr_ID_Attribute);
  Random_Split(E.Arr_Index_Object_With_Data, ARandom, Split);
  Compute_Pair_Matrices(E, Split.vTraining, Matrices);
  for (int32_t w : E.Arr_Index_Object_With_Data) {
    const TPrediction P = Mixed_Prediction(E, Matrices, Similarities_To_Known(E, w), w);
    if (P.fRevelancy != 0) Record_Error(E, P.fRevelancy / nW, v(E, u, w), P.fValue);
  }
  for (int32_t o : AObjects) Contribute(E, o, Mixed_Prediction(E, Matrices, Similarities_To_Known(E, o), o));
}
}  // namespace

// trunc(n × p) held to [0, n]: 7 at 0.3 give 2, 4 at 1.5 give 4, and a negative or NaN percentage
// gives 0.
int Test_Set_Size(int ANb_With_Data, double APercentage_Error) {
  const double f = std::trunc(ANb_With_Data * APercentage_Error);
  if (!(f > 0)) return 0;
  return f >= ANb_With_Data ? ANb_With_Data : static_cast<int>(f);
}

// An object goes to test when a draw from [0, test places left) beats one from [0, training places
// left). Objects keep their order within each part, and the parts fill exactly when AWith_Data
// holds as many objects as they have places.
void Random_Split(const std::vector<int32_t>& AWith_Data, std::mt19937_64& ARandom, TSplit& ASplit) {
  size_t rt = ASplit.vTest.size(), rl = ASplit.vTraining.size();
  size_t iTest = 0, iTraining = 0;
  for (int32_t w : AWith_Data) {
    if (rt == 0 && rl == 0) break;
    double x = 0, y = 0;
    do {
      x = Random_Unit(ARandom) * static_cast<double>(rt);
      y = Random_Unit(ARandom) * static_cast<double>(rl);
    } while (x == y);
    if (x > y) {
      ASplit.vTest[iTest++] = w;
      --rt;
    } else {
      ASplit.vTraining[iTraining++] = w;
      --rl;
    }
  }
}

void Size_Pair_Matrices(TPair_Matrices& AMatrices, int ANb_Attributes) {
  const std::vector<double> vZero(ANb_Attributes, 0.0);
  AMatrices.M.assign(ANb_Attributes, vZero);
  AMatrices.A.assign(ANb_Attributes, vZero);
  AMatrices.B.assign(ANb_Attributes, vZero);
}

// For each pair i > j, the training objects knowing both give the share e and Pearson's r, and a
// positive r gives the line predicting j from i. Example: 3 of 4 objects with r = 0.8 give e =
// 0.75 and M = 7.5 × 6.4 / 10 = 4.8. The diagonal keeps its zeros.
void Compute_Pair_Matrices(const TSt_Evaluation& E, const std::vector<int32_t>& ATraining, TPair_Matrices& X) {
  std::vector<double> vI, vJ;
  for (int i = 0; i < E.iLen_Arr_ID_Attribute; ++i)
    for (int j = 0; j < i; ++j) {
      vI.clear();
      vJ.clear();
      for (int32_t o : ATraining)
        if (!std::isnan(v(E, i, o)) && !std::isnan(v(E, j, o))) {
          vI.push_back(v(E, i, o));
          vJ.push_back(v(E, j, o));
        }
      const double e = ATraining.empty() ? 0 : static_cast<double>(vI.size()) / static_cast<double>(ATraining.size());
      if (e > 0) {
        const TMean_Variance MI = Mean_And_Variance(vI), MJ = Mean_And_Variance(vJ);
        const double fCovariance = Covariance(vI, MI.fMean, vJ, MJ.fMean);
        const double r =
            MI.fVariance == 0 || MJ.fVariance == 0 ? 0 : fCovariance / std::sqrt(MI.fVariance * MJ.fVariance);
        if (r > 0) {
          // Attribute j from attribute i, centred: A = cov / var(i), B = mj - A mi.
          X.A[i][j] = fCovariance / MI.fVariance;
          X.B[i][j] = MJ.fMean - X.A[i][j] * MI.fMean;
        } else {
          // A negative r or a constant attribute leaves no line, though a negative r still gets a
          // non-zero mark through r².
          X.A[i][j] = X.B[i][j] = NaN;
        }
        X.M[i][j] = Compute_Mark_Global(e, r);
      } else {
        X.M[i][j] = 0;
        X.A[i][j] = X.B[i][j] = NaN;
      }
      X.M[j][i] = X.M[i][j];
      // The reverse line solves j = A i + B for i: A = 2, B = 1 give 0.5 and -0.5. It matters only
      // for a non-zero mark, as the predictions skip pairs marked 0.
      if (X.M[i][j] != 0) {
        if (X.A[i][j] != 0 && !std::isnan(X.A[i][j])) {
          X.A[j][i] = 1 / X.A[i][j];
          X.B[j][i] = -X.B[i][j] / X.A[i][j];
        } else {
          X.A[j][i] = X.B[j][i] = NaN;
        }
      }
    }
}

// A mark-weighted mean of the lines from each other attribute known for o, with the weights
// divided by 10 per other attribute as revelancy. With 3 attributes, marks 4.8 and 2 on lines
// giving 5 and 10 predict 44 / 6.8 ≈ 6.47 with revelancy 0.34. A single attribute returns before
// dividing by 0.
TPrediction Correlation_Prediction(const TSt_Evaluation& E, const TPair_Matrices& X, int o) {
  const int u = E.iIndex_Attribute_To_Evaluate;
  double fWeights = 0, fSum = 0;
  for (int i = 0; i < E.iLen_Arr_ID_Attribute; ++i) {
    if (i == u) continue;
    const double w = X.M[u][i];
    if (w == 0 || std::isnan(X.A[i][u]) || std::isnan(X.B[i][u]) || std::isnan(v(E, i, o))) continue;
    fWeights += w;
    fSum += w * (X.A[i][u] * v(E, i, o) + X.B[i][u]);
  }
  if (fWeights == 0) return {0, 0};
  return {fSum / fWeights, fWeights / (10.0 * (E.iLen_Arr_ID_Attribute - 1))};
}

double Similarity(const TSt_Evaluation& E, int o1, int o2) {
  int k = 0;
  double D = 0;
  for (int a = 0; a < E.iLen_Arr_ID_Attribute; ++a) {
    const double v1 = v(E, a, o1), v2 = v(E, a, o2);
    const double fMin = E.Arr_Min_Value[a], fMax = E.Arr_Max_Value[a];
    if (std::isnan(v1) || std::isnan(v2) || std::isnan(fMin) || fMin == fMax) continue;
    ++k;
    D += std::fabs(v1 - v2) / (fMax - fMin);
  }
  const double fShare = E.iLen_Arr_ID_Attribute ? static_cast<double>(k) / E.iLen_Arr_ID_Attribute : 0;
  const double fDistance = k ? D / k : 0;
  if (fShare < E.fMin_Percentage_For_Proximities) return 0;
  return fShare / std::max(fDistance, E.fMin_Distance_For_Proximities);
}

// One value per object with data, in that list's order; the object itself gets 0, so it never
// predicts itself.
std::vector<double> Similarities_To_Known(const TSt_Evaluation& E, int o) {
  std::vector<double> vSimilarities;
  vSimilarities.reserve(E.Arr_Index_Object_With_Data.size());
  for (int32_t w : E.Arr_Index_Object_With_Data) vSimilarities.push_back(w == o ? 0 : Similarity(E, o, w));
  return vSimilarities;
}

// A similarity-weighted mean, whose revelancy is the share of objects with data that have a
// positive similarity. Similarities 2, 0, 1 over values 10, 50, 4 give 24 / 3 = 8 with revelancy
// 2/3.
TPrediction Proximity_Prediction(const TSt_Evaluation& E, const std::vector<double>& ASimilarities) {
  const int u = E.iIndex_Attribute_To_Evaluate;
  double fSimilarities = 0, fSum = 0;
  int iPositive = 0;
  for (size_t k = 0; k < ASimilarities.size(); ++k) {
    const double s = ASimilarities[k];
    fSimilarities += s;
    fSum += s * v(E, u, E.Arr_Index_Object_With_Data[k]);
    if (s > 0) ++iPositive;
  }
  if (!(fSimilarities > 0)) return {0, 0};
  return {fSum / fSimilarities, iPositive / static_cast<double>(ASimilarities.size())};
}

// Each known w's value y is shifted along every correlation line by the gap between w and o, these
// are averaged by mark, then by similarity: y = 10, attribute j at 3 for w and 5 for o, and slope
// 2 give 10 - (3 - 5) × 2 = 14. The revelancy sums each similar w's mark share over the count of
// objects with data.
TPrediction Mixed_Prediction(const TSt_Evaluation& E, const TPair_Matrices& X, const std::vector<double>& ASimilarities,
                             int o) {
  const int u = E.iIndex_Attribute_To_Evaluate;
  double T = 0, fSimilarities = 0, R = 0;
  for (size_t k = 0; k < ASimilarities.size(); ++k) {
    const int32_t w = E.Arr_Index_Object_With_Data[k];
    const double y = v(E, u, w);
    if (std::isnan(y)) continue;
    double c = 0, d = 0;
    for (int j = 0; j < E.iLen_Arr_ID_Attribute; ++j) {
      if (j == u) continue;
      const double m = X.M[u][j];
      if (m == 0 || std::isnan(X.A[j][u]) || std::isnan(v(E, j, o)) || std::isnan(v(E, j, w))) continue;
      c += m * (y - (v(E, j, w) - v(E, j, o)) * X.A[j][u]);
      d += m;
    }
    if (d > 0) {
      const double s = ASimilarities[k];
      T += s * c / d;
      fSimilarities += s;
      if (s > 0) R += d / (10.0 * (E.iLen_Arr_ID_Attribute - 1));
    }
  }
  if (!(fSimilarities > 0)) return {0, 0};
  return {T / fSimilarities, R / static_cast<double>(ASimilarities.size())};
}

// A method runs only with attributes, an index below their count and some object with data;
// proximity and mixed also need one minimum per attribute, which Similarity reads.
void TSt_Evaluation::Evaluate() {
  Arr_Index_Object_To_Evaluate = Objects_To_Evaluate(*this);
  // Seeded once per call: splits drawn within one clock tick still differ.
  std::mt19937_64 Random(Random_Seed ? *Random_Seed
                                     : static_cast<uint64_t>(
                                           std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  if (iLen_Arr_ID_Attribute > 0 && iIndex_Attribute_To_Evaluate < iLen_Arr_ID_Attribute &&
      !Arr_Index_Object_With_Data.empty()) {
    switch (iEvaluation_Method) {
      case emCorrelation:
        Correlation_Method(*this, Random, Arr_Index_Object_To_Evaluate);
        break;
      case emProximity:
        if (Arr_Min_Value.size() == static_cast<size_t>(iLen_Arr_ID_Attribute))
          Proximity_Method(*this, Arr_Index_Object_To_Evaluate);
        break;
      case emMixed:
        if (Arr_Min_Value.size() == static_cast<size_t>(iLen_Arr_ID_Attribute))
          Mixed_Method(*this, Random, Arr_Index_Object_To_Evaluate);
        break;
    }
  }
  if (iNb_Errors_Calculated == 0) fError_Min = fError_Max = NaN;
}
