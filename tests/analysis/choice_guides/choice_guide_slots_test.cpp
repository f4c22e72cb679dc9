// Hosts call the operations of guides, questions and answers by slot: each
// class keeps its operations in their order after its base's.
#include <gtest/gtest.h>

#include "lumden/choice_guides.h"
#include "support/slot_order.h"

namespace {
// Each Expect_In_Order call gets the slot where a class's own operations must begin and the slots
// in their declared order.
TEST(Choice_Guide_Slots, Every_Class_Keeps_Its_Order) {
  // Every slot number is measured from the one after TTree_Object::Get_Icon, which is taken as the
  // last slot of the base.
  const int iAfter_Tree_Object = Slot(&TTree_Object::Get_Icon) + 1;
  using B = TCG_Basic;
  Expect_In_Order("TCG_Basic", iAfter_Tree_Object,
                  {Slot(&B::Get_RL), Slot(&B::Set_RL), Slot(&B::Set_ID_OT), Slot(&B::Get_ID_OT)});
  // Guides, questions and answers all derive from TCG_Basic, so each one starts right after
  // Get_ID_OT, the last of TCG_Basic's four slots. Being siblings, they reuse the same slot
  // numbers.
  const int iAfter_Basic = Slot(&B::Get_ID_OT) + 1;
  using G = TCG_Choice_Guide;
  Expect_In_Order("TCG_Choice_Guide", iAfter_Basic,
                  {Slot(&G::Set_Description), Slot(&G::Get_Description), Slot(&G::Set_Theme), Slot(&G::Get_Theme),
                   Slot(&G::Set_RPath_Extraction_File), Slot(&G::Get_RPath_Extraction_File),
                   Slot(&G::Get_OL_Question), Slot(&G::Write)});
  using Q = TCG_Question;
  // This list holds sixteen operations in get/set pairs, ending with write.
  Expect_In_Order(
      "TCG_Question", iAfter_Basic,
      {Slot(&Q::Get_Question_Type), Slot(&Q::Set_Question_Type), Slot(&Q::Get_Default_Value),
       Slot(&Q::Set_Default_Value), Slot(&Q::Get_Extraction_Bookmark), Slot(&Q::Set_Extraction_Bookmark),
       Slot(&Q::Get_ID_Object_Information), Slot(&Q::Set_ID_Object_Information), Slot(&Q::Get_ID_Attribute_Information),
       Slot(&Q::Set_ID_Attribute_Information), Slot(&Q::Get_ID_CG), Slot(&Q::Set_ID_CG),
       Slot(&Q::Get_Information_Type), Slot(&Q::Set_Information_Type), Slot(&Q::Get_OL_Answer), Slot(&Q::write)});
  using A = TCG_Answer;
  // TCG_Answer adds three operations after the TCG_Basic slots.
  Expect_In_Order("TCG_Answer", iAfter_Basic, {Slot(&A::Get_ID_Question), Slot(&A::Set_ID_Question), Slot(&A::write)});
}
}  // namespace
