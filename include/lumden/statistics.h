// Statistics of numerical and date attributes over a set of objects, the
// correlations of every pair of them, and the evaluation of missing values
// from those statistics. Nothing here is written to the database; pictures
// are drawn by the graph templates of the resources through the office suite.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lumden/export.h"
#include "lumden/object.h"
#include "lumden/object_list.h"
#include "lumden/string_list.h"

// One object's value for one attribute: the mean of its values (NaN when
// unknown) and how many were averaged.
class LUMDEN_API TSt_Value : public TObject {
 public:
  TSt_Value();
  ~TSt_Value() override;

  int32_t ID_Object;
  int32_t ID_Attribute;
  double fValue;
  int32_t iNb_Values;
};

// The statistics of one attribute over the objects. Long hint and histogram
// picture are built on first request and kept.
class LUMDEN_API TSt_Statistics : public TObject {
 public:
  TSt_Statistics();
  ~TSt_Statistics() override;
  TSt_Statistics(const TSt_Statistics&) = delete;
  TSt_Statistics& operator=(const TSt_Statistics&) = delete;

  virtual int32_t Get_ID_Attribute();
  virtual std::string Get_Name();
  virtual std::string Get_Hint();
  // Reads the names of the objects at the minimum, median and maximum.
  virtual std::string Get_Long_Hint();
  // Quantiles of the values sorted ascending: NaN when there is no value.
  virtual double Get_Min();
  virtual double Get_Lower_Decile();
  virtual double Get_Lower_Quartile();
  virtual double Get_Median();
  virtual double Get_Upper_Quartile();
  virtual double Get_Upper_Decile();
  virtual double Get_Max();
  // The names of the objects holding those quantiles (that of object 0 when none).
  virtual std::string Get_Min_Object_Name();
  virtual std::string Get_Lower_Decile_Object_Name();
  virtual std::string Get_Lower_Quartile_Object_Name();
  virtual std::string Get_Median_Object_Name();
  virtual std::string Get_Upper_Quartile_Object_Name();
  virtual std::string Get_Upper_Decile_Object_Name();
  virtual std::string Get_Max_Object_Name();
  virtual double Get_Std_Dev();
  virtual double Get_Variance();
  virtual double Get_Mean();
  virtual double Get_Percentage_Filling();
  // NaN when the object has no value.
  virtual double Get_Object_Value(int32_t AID_Object);
  // The histogram picture ADirectory + "<attribute>.png", drawn on first
  // request through the office suite (its coded errors, EOleException);
  // "" when the attribute has no value. ADirectory ends with "/".
  virtual std::string Get_Path_File_Distribution(const std::string& ADirectory);

  int32_t ID_Attribute;
  std::string sName;
  std::string sHint;
  std::string sLong_Hint;
  std::string sPath_File_Distribution;
  std::unique_ptr<TStringList> SL_ID_Object_With_Data;
  std::unique_ptr<TStringList> SL_ID_Object_Without_Data;
  std::unique_ptr<TObjectList> OL_Value;   // owning, TSt_Value sorted by value ascending
  std::unique_ptr<TObjectList> OL_Value2;  // the same values, not owning, sorted by object
  double fPercentage_Filling;
  double fStd_Dev;
  double fVariance;
  double fMean;
};

// One pair of attributes over the objects that have both values. The line
// (fA, fB) gives the first attribute's value from the second's.
class LUMDEN_API TSt_Correlation : public TObject {
 public:
  TSt_Correlation();
  ~TSt_Correlation() override;

  virtual TSt_Statistics* Get_Stat1();
  virtual TSt_Statistics* Get_Stat2();
  virtual int32_t Get_ID_Attribute1();
  virtual int32_t Get_ID_Attribute2();
  virtual std::string Get_Name1();
  virtual std::string Get_Name2();
  virtual double Get_Covariance();
  virtual double Get_Correlation();
  // Marks out of 10: relevancy x correlation / 10, 10 r², 10 x common share.
  virtual double Get_Mark_Global();
  virtual double Get_Mark_Correlation();
  virtual double Get_Mark_Revelancy();
  virtual double Get_Percentage_Common();
  // With AInverse, the same line solved for the second attribute.
  virtual double Get_A(bool AInverse);
  virtual double Get_B(bool AInverse);
  virtual std::string Get_Path_File_Small_Pic();
  virtual std::string Get_Path_File_Small_Pic_Inverted();
  // The big scatter pictures, both drawn on the first request of either.
  virtual std::string Get_Path_File_Big_Pic(const std::string& ADirectory);
  virtual std::string Get_Path_File_Big_Pic_Inverted(const std::string& ADirectory);
  virtual std::string Get_Hint();
  virtual std::string Get_Long_Hint();
  virtual std::string Get_Hint_Inverted();
  virtual std::string Get_Long_Hint_Inverted();

  TSt_Statistics* rStats1;  // not owned
  TSt_Statistics* rStats2;  // not owned
  double fCovariance;
  double fCorrelation;
  double fPercentage_Common;
  double fA;
  double fB;
  double fMean1;
  double fMean2;
  double fVariance1;
  double fVariance2;
  std::string sHint;
  std::string sLong_Hint;
  std::string sHint_Inverted;
  std::string sLong_Hint_Inverted;
  std::string sPath_File_Small_Pic;
  std::string sPath_File_Small_Pic_Inverted;
  std::string sPath_File_Big_Pic;
  std::string sPath_File_Big_Pic_Inverted;
};

enum TEvaluation_Method : uint8_t { emCorrelation = 0, emProximity = 1, emMixed = 2 };
enum TError_Evaluation_Method : uint8_t { eemSub_Selection = 0, eemWhole_Selection = 1 };

// An evaluated value: fValue the estimate (NaN while nothing contributed),
// iNb_Values the number of contributions, fRevelancy their mean relevancy.
class LUMDEN_API TSt_Value_Evaluated : public TSt_Value {
 public:
  TSt_Value_Evaluated();
  ~TSt_Value_Evaluated() override;

  double fRevelancy;
};

// The evaluation of one attribute's missing values. It owns its evaluated
// values (one per object, in Arr_ID_Object's order) and frees them with itself.
class LUMDEN_API TSt_Evaluation : public TObject {
 public:
  TSt_Evaluation();
  ~TSt_Evaluation() override;
  TSt_Evaluation(const TSt_Evaluation&) = delete;
  TSt_Evaluation& operator=(const TSt_Evaluation&) = delete;

  // Adds one series of contributions to the evaluated values and of measured
  // errors to the error fields; a second call goes on averaging into them.
  virtual void Evaluate();

  std::vector<int32_t> Arr_ID_Object;
  int32_t iLen_Arr_ID_Object;
  std::vector<int32_t> Arr_ID_Attribute;
  std::vector<double> Arr_Min_Value;
  std::vector<double> Arr_Max_Value;
  int32_t iLen_Arr_ID_Attribute;
  std::vector<std::vector<double>> Arr2_Data_Value;  // [attribute][object], NaN when unknown
  std::vector<std::unique_ptr<TSt_Value_Evaluated>> Arr_Value_Evaluated;
  std::vector<int32_t> Arr_Index_Object_With_Data;
  std::vector<int32_t> Arr_Index_Object_Without_Data;
  std::vector<int32_t> Arr_Index_Object_To_Evaluate;
  int32_t ID_Attribute_To_Evaluate;
  int32_t iIndex_Attribute_To_Evaluate;
  TEvaluation_Method iEvaluation_Method;
  TError_Evaluation_Method iError_Evaluation_Method;
  int32_t iNb_Configurations;
  double fPercentage_Error;
  bool bEvaluate_Known_Objects;
  double fMin_Percentage_For_Proximities;
  double fMin_Distance_For_Proximities;
  double fError_Min;
  double fError_Max;
  double fError_Mean;
  double fError_Revelancy;
  int32_t iNb_Errors_Calculated;
  // The seed of the random splits of each Evaluate; without one, the clock's.
  std::optional<uint64_t> Random_Seed;
};

// Clears both lists, then fills AOL_Statistics with one TSt_Statistics per
// known attribute of ASL_ID_Attribute (in its order) over the objects of
// ASL_ID_Object (decimal identifiers), and AOL_Correlation with one
// TSt_Correlation per pair (i < j). Draws the pictures of the pairs in
// ADirectory (ending with "/", which receives "data.tsv"); the lists are
// complete when drawing fails, and the office suite's coded error is raised
// then. The caller owns both lists' contents (give owning lists); a
// correlation refers to statistics of the first list. ENil_Input_Value for a
// missing list. The objects are read as listed, whatever the user's right on
// them (the host lists readable ones, Get_Object_Right); a known attribute is
// one of the structure cache, which holds only those the user's groups hold a
// right row on.
LUMDEN_EXPORT void Update_OL_Statistics_And_Correlation(const std::string& ADirectory, TStringList* ASL_ID_Attribute,
                                                        TStringList* ASL_ID_Object, TObjectList* AOL_Statistics,
                                                        TObjectList* AOL_Correlation);
// A new evaluation, owned by the caller, of the attribute over the objects of
// the statistics (TSt_Statistics of one computation; the list stays the
// caller's and is only read here). EAttribute_Not_Found (3331) when no
// statistics is of that attribute; EConvertError for an object identifier
// that is not a decimal text.
LUMDEN_EXPORT TSt_Evaluation* Create_Evaluation(TObjectList* AOL_Statistics, int32_t AID_Attribute,
                                                TEvaluation_Method AMethod, bool AEvaluate_Known_Objects);
