// Hosts call the operations of equivalence sets and equivalences by slot:
// each class keeps its operations in their order after its base's.
#include <gtest/gtest.h>

#include "lumden/equivalences.h"
#include "support/slot_order.h"

namespace {
const int iAfter_ID_Object = Slot(&TID_Object::Copy) + 1;
const int iAfter_Named_Object = Slot(&TNamed_Object::Get_Order) + 1;

TEST(Equivalence_Slots, Sets_And_Equivalences) {
  Expect_In_Order("TEq_Equivalence_Set", iAfter_Named_Object,
                  {Slot(&TEq_Equivalence_Set::Get_OL_Equivalence), Slot(&TEq_Equivalence_Set::Write)});
  Expect_In_Order("TEq_Equivalence", iAfter_ID_Object,
                  {Slot(&TEq_Equivalence::Write), Slot(&TEq_Equivalence::Get_ID_Left),
                   Slot(&TEq_Equivalence::Set_ID_Left)});
  const int iAfter_Equivalence = Slot(&TEq_Equivalence::Set_ID_Left) + 1;
  Expect_In_Order("TEq_iEquivalence", iAfter_Equivalence,
                  {Slot(&TEq_iEquivalence::Get_ID_Right), Slot(&TEq_iEquivalence::Set_ID_Right)});
  Expect_In_Order("TEq_sEquivalence", iAfter_Equivalence,
                  {Slot(&TEq_sEquivalence::Get_ID_Right), Slot(&TEq_sEquivalence::Set_ID_Right)});
  // The row classes only override.
  EXPECT_EQ(Slot(&TEq_S_Object_ID::Write), Slot(&TEq_Equivalence::Write));
  EXPECT_EQ(Slot(&TEq_S_Attribute_sID::Copy), Slot(&TID_Object::Copy));
}
}  // namespace
