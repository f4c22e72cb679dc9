// Converting values and differences between units, and finding conversions in lists.
#include "structure/units/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>

#include "structure/structure_state.h"

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
// Unit IDs for the tests. Most cases pass a conversion from Celsius to Fahrenheit.
constexpr int32_t Celsius = 1, Fahrenheit = 2, Metre = 3, Foot = 4;

// The cases show a forward value is A·x+B (20 gives 1.8·20+32 = 68) and a reverse one is (x−B)/A
// (68 gives (68−32)/1.8 = 20).
std::unique_ptr<TS_Conversion> Conversion(int32_t ASrc, int32_t ADest, double AA, double AB) {
  auto p = std::make_unique<TS_Conversion>();
  p->Set_ID_Unit_Src(ASrc);
  p->Set_ID_Unit_Dest(ADest);
  p->Set_A(AA);
  p->Set_B(AB);
  return p;
}

struct TConvert_Case {
  const char* sWhat;
  double fValue;
  int32_t iSrc, iDest;
  double fA, fB;  // the conversion given, from Celsius to Fahrenheit unless said
  bool bDifference;
  double fExpected;  // NaN: NaN expected
};

void PrintTo(const TConvert_Case& ACase, std::ostream* AStream) { *AStream << ACase.sWhat; }

class Convert : public ::testing::TestWithParam<TConvert_Case> {};

TEST_P(Convert, Gives_The_Value_In_The_Other_Unit) {
  const TConvert_Case& C = GetParam();
  auto Rule = Conversion(Celsius, Fahrenheit, C.fA, C.fB);
  const double f = C.bDifference ? Convert_DValue(C.fValue, C.iSrc, C.iDest, Rule.get())
                                 : Convert_Value(C.fValue, C.iSrc, C.iDest, Rule.get());
  if (std::isnan(C.fExpected))
    EXPECT_TRUE(std::isnan(f)) << f;
  else
    EXPECT_DOUBLE_EQ(f, C.fExpected);
  // A difference drops B (10 gives 1.8·10 = 18), yet the conversion passed in must keep its B
  // afterwards.
  EXPECT_TRUE(Rule->Get_B() == C.fB || (std::isnan(Rule->Get_B()) && std::isnan(C.fB))) << "a difference works on a copy";
}

// With fA 0, forward gives just B (32), while reverse gives NaN, even at x = B, since it would
// divide by zero. A conversion for other units gives NaN rather than a value.
INSTANTIATE_TEST_SUITE_P(
    Cases, Convert,
    ::testing::Values(TConvert_Case{"forward", 20, Celsius, Fahrenheit, 1.8, 32, false, 68},
                      TConvert_Case{"reversed", 68, Fahrenheit, Celsius, 1.8, 32, false, 20},
                      TConvert_Case{"difference forward", 10, Celsius, Fahrenheit, 1.8, 32, true, 18},
                      TConvert_Case{"difference reversed", 18, Fahrenheit, Celsius, 1.8, 32, true, 10},
                      TConvert_Case{"same unit", 7, Metre, Metre, 1.8, 32, false, 7},
                      TConvert_Case{"same unit keeps NaN", NaN, Metre, Metre, 1.8, 32, false, NaN},
                      TConvert_Case{"NaN", NaN, Celsius, Fahrenheit, 1.8, 32, false, NaN},
                      TConvert_Case{"infinity", Inf, Celsius, Fahrenheit, 1.8, 32, false, Inf},
                      TConvert_Case{"minus infinity reversed", -Inf, Fahrenheit, Celsius, 1.8, 32, false, -Inf},
                      TConvert_Case{"a conversion of other units", 20, Metre, Foot, 1.8, 32, false, NaN},
                      TConvert_Case{"difference, other units", 20, Metre, Foot, 1.8, 32, true, NaN},
                      TConvert_Case{"fA 0 forward", 5, Celsius, Fahrenheit, 0, 32, false, 32},
                      TConvert_Case{"fA 0 reversed", 5, Fahrenheit, Celsius, 0, 32, false, NaN},
                      TConvert_Case{"fA 0 reversed at fB", 32, Fahrenheit, Celsius, 0, 32, false, NaN},
                      TConvert_Case{"NaN fB", 1, Celsius, Fahrenheit, 2, NaN, false, NaN}),
    [](const auto& AInfo) {
      // gtest test names allow only letters, digits and underscores, so every other character of
      // sWhat becomes '_'.
      std::string s = AInfo.param.sWhat;
      for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return s;
    });

class Conversions_Of_The_Cache : public ::testing::Test {
 protected:
  void SetUp() override {
    List.Add(Conversion(Celsius, Fahrenheit, 1.8, 32).release());
    List.Add(Conversion(Foot, Metre, 0.3048, 0).release());
    // This conversion is marked for deletion: unit lists skip it, yet Get_Conversion still finds
    // it.
    List.Add(Conversion(Celsius, 9, 1, 273.15).release());
    List.As<TS_Conversion>(2)->iAction = dbaDel;
  }
  // Resets the structure state so that a cache pointer a test set does not outlive List.
  void TearDown() override { Reset_Structure_State(); }
  TObjectList List{true};
};

TEST_F(Conversions_Of_The_Cache, No_Conversion_Given_Uses_The_Cache_And_None_Without_One) {
  EXPECT_TRUE(std::isnan(Convert_Value(20, Celsius, Fahrenheit, nullptr)));
  EXPECT_TRUE(std::isnan(Convert_DValue(1, Celsius, Fahrenheit, nullptr)));
  Structure_State().rOL_Conversion = &List;
  EXPECT_DOUBLE_EQ(Convert_Value(20, Celsius, Fahrenheit, nullptr), 68);
  // The cache's Foot to Metre conversion is used in reverse: 1 metre gives 1/0.3048 feet.
  EXPECT_DOUBLE_EQ(Convert_Value(1, Metre, Foot, nullptr), 1 / 0.3048);
  EXPECT_DOUBLE_EQ(Convert_DValue(10, Celsius, Fahrenheit, nullptr), 18);
  // A conversion given for other units does not fall back to the cache.
  auto Other = Conversion(Metre, Foot, 2, 0);
  EXPECT_TRUE(std::isnan(Convert_Value(20, Celsius, Fahrenheit, Other.get())));
}

TEST_F(Conversions_Of_The_Cache, A_Unit_Lists_Its_Live_Conversions_And_Finds_A_Marked_One) {
  // The unit's list holds the same conversion objects without owning them. It covers conversions
  // where the unit is source or destination, skipping those marked for deletion.
  std::unique_ptr<TObjectList> Of_Celsius(Create_OL_Conversion_From_Unit(Celsius, &List));
  ASSERT_EQ(Of_Celsius->Count(), 1);
  EXPECT_FALSE(Of_Celsius->OwnsObjects());
  EXPECT_EQ(Of_Celsius->Items(0), List.Items(0));
  // Three conversions of a unit, one marked for deletion: two listed.
  List.Add(Conversion(12, Celsius, 1, 0).release());
  Of_Celsius.reset(Create_OL_Conversion_From_Unit(Celsius, &List));
  EXPECT_EQ(Of_Celsius->Count(), 2);
  EXPECT_EQ(Get_Conversion(9, Celsius, &List), List.Items(2));
  // A conversion is found in either direction: Fahrenheit to Celsius returns the Celsius to
  // Fahrenheit one.
  EXPECT_EQ(Get_Conversion(Fahrenheit, Celsius, &List), List.Items(0));
  EXPECT_EQ(Get_Conversion(Metre, Celsius, &List), nullptr);
  // A nil list is the cache's, and no cache is no conversion.
  EXPECT_EQ(Get_Conversion(Celsius, Fahrenheit, nullptr), nullptr);
  // With no list and no cache set, the unit's list is empty rather than null.
  std::unique_ptr<TObjectList> None(Create_OL_Conversion_From_Unit(Celsius, nullptr));
  EXPECT_EQ(None->Count(), 0);
  Structure_State().rOL_Conversion = &List;
  EXPECT_EQ(Get_Conversion(Celsius, Fahrenheit, nullptr), List.Items(0));
}
}  // namespace
