// The evaluation of missing values inside the library: the public classes
// (lumden/statistics.h) and the steps the methods share, apart for the tests.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "lumden/statistics.h"

// |p - y| / min(|p|, |y|); 0 when both are 0; against the other one when one is 0.
double Relative_Error(double AKnown, double APrediction);
// Adds a measured error to the evaluation's five error fields: nothing when
// either number is NaN; an error of relevancy 0 counts in the minimum, the
// maximum and the count, not in the weighted mean (NaN while no error weighs).
void Record_Error(TSt_Evaluation& AEvaluation, double ARevelancy, double AKnown, double APrediction);
// Averages a prediction into an evaluated value, weighted by relevancy;
// nothing for a NaN prediction.
void Add_Contribution(TSt_Value_Evaluated& AValue, double APrediction, double ARevelancy);
// The similarity of the objects at two positions: the share of the
// attributes they both know (with a spread) over the floored mean distance;
// 0 under the least share.
double Similarity(const TSt_Evaluation& AEvaluation, int AObject1, int AObject2);

// The random split of the objects with data into a test set of
// Trunc(nW x share) positions and a training set of the others, both filled
// from their front in W's order.
struct TSplit {
  std::vector<int32_t> vTest;
  std::vector<int32_t> vTraining;
};
int Test_Set_Size(int ANb_With_Data, double APercentage_Error);
void Random_Split(const std::vector<int32_t>& AWith_Data, std::mt19937_64& ARandom, TSplit& ASplit);

// The pair matrices over a training set: marks M, slopes A and intercepts B
// (nA x nA); A[i][j], B[i][j] give attribute j from attribute i.
struct TPair_Matrices {
  std::vector<std::vector<double>> M, A, B;
};
void Size_Pair_Matrices(TPair_Matrices& AMatrices, int ANb_Attributes);
void Compute_Pair_Matrices(const TSt_Evaluation& AEvaluation, const std::vector<int32_t>& ATraining,
                           TPair_Matrices& AMatrices);

struct TPrediction {
  double fValue;
  double fRevelancy;
};
TPrediction Correlation_Prediction(const TSt_Evaluation& AEvaluation, const TPair_Matrices& AMatrices, int AObject);
// The similarities of the object to each object with data, in W's order.
std::vector<double> Similarities_To_Known(const TSt_Evaluation& AEvaluation, int AObject);
TPrediction Proximity_Prediction(const TSt_Evaluation& AEvaluation, const std::vector<double>& ASimilarities);
TPrediction Mixed_Prediction(const TSt_Evaluation& AEvaluation, const TPair_Matrices& AMatrices,
                             const std::vector<double>& ASimilarities, int AObject);
