// Statistics and correlations inside the library: the public classes
// (lumden/statistics.h) and the pieces the evaluation and the tests use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lumden/statistics.h"

// The value of the object in a list of TSt_Value sorted by object (binary
// search), nullptr when it has none. Borrowed.
TSt_Value* Find_Value_Of_Object(TObjectList* AOL_Value, int32_t AID_Object);
// (10 x common share) x (10 r²) / 10; 0 when r is NaN.
double Compute_Mark_Global(double APercentage_Common, double ACorrelation);

// Mean and population variance in centred form: the mean from the first
// value's offsets (so that equal values give exactly that value), then the
// squares of the deviations. NaN for no value. For finite values the mean
// is finite, and the variance is +inf only when it is beyond a double.
struct TMean_Variance {
  double fMean;
  double fVariance;
};
TMean_Variance Mean_And_Variance(const std::vector<double>& AValues);
// Σ (x1 - m1)(x2 - m2) / n, NaN for no pair; for finite values and means,
// infinite only when it is beyond a double.
double Covariance(const std::vector<double>& AX1, double AMean1, const std::vector<double>& AX2, double AMean2);

// The position in the values sorted ascending of each quantile of n values.
enum class TQuantile { Min, Lower_Decile, Lower_Quartile, Median, Upper_Quartile, Upper_Decile, Max };
int Quantile_Position(TQuantile AQuantile, int ANb_Values);

// The statistics of one attribute from each object's averaged value (NaN:
// none), in the objects' order; sName and the hints are left to the caller.
void Fill_Statistics(TSt_Statistics& AStatistics, const std::vector<int32_t>& AID_Objects,
                     const std::vector<double>& AValues, const std::vector<int32_t>& ANb_Values);
// The names and the short hint, from the structure cache.
void Name_Statistics(TSt_Statistics& AStatistics);
// The numbers of the pair (over the objects both know) and its hints and
// small pictures' paths in ADirectory.
void Fill_Correlation(TSt_Correlation& ACorrelation, TSt_Statistics* AStats1, TSt_Statistics* AStats2,
                      const std::string& ADirectory);
// The same from both attributes' values over the statistics' objects in
// ascending order of object (NaN: none), without walking their lists.
void Fill_Correlation(TSt_Correlation& ACorrelation, TSt_Statistics* AStats1, TSt_Statistics* AStats2,
                      const std::vector<double>& AValues1, const std::vector<double>& AValues2,
                      const std::string& ADirectory);

// The histogram's classes: their count Trunc((10 ln n + 1) / 3), their lower
// bounds and counts; every value in exactly one class, the last one closed
// at the maximum. One class holding every value when minimum = maximum.
struct THistogram {
  std::vector<double> vLower;
  std::vector<int> vCount;
};
int Histogram_Class_Count(int ANb_Values);
THistogram Build_Histogram(const std::vector<double>& ASorted_Values);

// The data files of the graph templates, each "data.tsv" in the folder; their paths.
// The matrix: AValues[attribute][object] (NaN: none) in the lists' orders.
std::string Write_SPLOM_Data(const std::string& ADirectory, const std::vector<int32_t>& AID_Attributes,
                             const std::vector<std::vector<double>>& AValues);
std::string Write_Distribution_Data(const std::string& ADirectory, TSt_Statistics& AStatistics);
std::string Write_Big_Scatter_Data(const std::string& ADirectory, TSt_Correlation& ACorrelation);
