// Hosts call the operations of statistics, correlations and evaluations by
// slot: each class keeps its operations in their order after the root's
// destructor.
#include <gtest/gtest.h>

#include "analysis/statistics/statistics.h"
#include "support/slot_order.h"

namespace {
// The Itanium ABI gives a virtual destructor two slots.
constexpr int iFirst_After_Root = 2;

// Hosts reach these operations by slot number, so adding, removing or reordering a virtual member
// in any of these classes shifts every later slot and must change these lists too.
TEST(Statistics_Slots, Statistics_Correlations_And_Evaluations) {
  using S = TSt_Statistics;
  // The statistics list runs from identity and hints, through the seven quantiles and their
  // objects' names, to the spread, the filling, one object's value and the distribution picture,
  // counted from iFirst_After_Root.
  Expect_In_Order(
      "TSt_Statistics", iFirst_After_Root,
      {Slot(&S::Get_ID_Attribute), Slot(&S::Get_Name), Slot(&S::Get_Hint), Slot(&S::Get_Long_Hint),
       Slot(&S::Get_Min), Slot(&S::Get_Lower_Decile), Slot(&S::Get_Lower_Quartile), Slot(&S::Get_Median),
       Slot(&S::Get_Upper_Quartile), Slot(&S::Get_Upper_Decile), Slot(&S::Get_Max), Slot(&S::Get_Min_Object_Name),
       Slot(&S::Get_Lower_Decile_Object_Name), Slot(&S::Get_Lower_Quartile_Object_Name),
       Slot(&S::Get_Median_Object_Name), Slot(&S::Get_Upper_Quartile_Object_Name),
       Slot(&S::Get_Upper_Decile_Object_Name), Slot(&S::Get_Max_Object_Name), Slot(&S::Get_Std_Dev),
       Slot(&S::Get_Variance), Slot(&S::Get_Mean), Slot(&S::Get_Percentage_Filling), Slot(&S::Get_Object_Value),
       Slot(&S::Get_Path_File_Distribution)});

  using C = TSt_Correlation;
  // Each picture and hint getter sits just before its inverted twin, so hosts can reach the
  // swapped-axis version one slot further on.
  Expect_In_Order("TSt_Correlation", iFirst_After_Root,
                  {Slot(&C::Get_Stat1), Slot(&C::Get_Stat2), Slot(&C::Get_ID_Attribute1), Slot(&C::Get_ID_Attribute2),
                   Slot(&C::Get_Name1), Slot(&C::Get_Name2), Slot(&C::Get_Covariance), Slot(&C::Get_Correlation),
                   Slot(&C::Get_Mark_Global), Slot(&C::Get_Mark_Correlation), Slot(&C::Get_Mark_Revelancy),
                   Slot(&C::Get_Percentage_Common), Slot(&C::Get_A), Slot(&C::Get_B),
                   Slot(&C::Get_Path_File_Small_Pic), Slot(&C::Get_Path_File_Small_Pic_Inverted),
                   Slot(&C::Get_Path_File_Big_Pic), Slot(&C::Get_Path_File_Big_Pic_Inverted), Slot(&C::Get_Hint),
                   Slot(&C::Get_Long_Hint), Slot(&C::Get_Hint_Inverted), Slot(&C::Get_Long_Hint_Inverted)});

  // The evaluation has a single operation, so Evaluate is expected at iFirst_After_Root itself.
  Expect_In_Order("TSt_Evaluation", iFirst_After_Root, {Slot(&TSt_Evaluation::Evaluate)});
}
}  // namespace
