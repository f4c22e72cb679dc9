// Hosts call the operations of models and applications by slot: each class
// keeps its operations in their order after its base's.
#include <gtest/gtest.h>

#include "lumden/models.h"
#include "support/slot_order.h"

namespace {
// The first slot after each base's last operation. Models and IOs follow TNamed_Object;
// applications and applied IOs follow TTree_Object.
const int iAfter_Named_Object = Slot(&TNamed_Object::Get_Order) + 1;
const int iAfter_Tree_Object = Slot(&TTree_Object::Get_Icon) + 1;

TEST(Model_Slots, Models_IOs_Applications_And_Applied_IOs) {
  using M = TMA_Model;
  // Each list must hold the class's slots in this order, starting at the given slot. Adding,
  // removing or moving a virtual operation in the class shifts the slots that hosts call.
  Expect_In_Order("TMA_Model", iAfter_Named_Object,
                  {Slot(&M::Set_RPath_File), Slot(&M::Get_RPath_File), Slot(&M::Set_Description),
                   Slot(&M::Get_Description), Slot(&M::Set_Function_Name), Slot(&M::Get_Function_Name),
                   Slot(&M::Set_Model_Type), Slot(&M::Get_Model_Type), Slot(&M::Set_Wait), Slot(&M::Get_Wait),
                   Slot(&M::Set_Path_File_Inputs), Slot(&M::Get_Path_File_Inputs), Slot(&M::Set_Path_File_Outputs),
                   Slot(&M::Get_Path_File_Outputs), Slot(&M::Get_OL_Input), Slot(&M::Get_OL_Output),
                   Slot(&M::Write)});
  using I = TMA_IO;
  Expect_In_Order("TMA_IO", iAfter_Named_Object,
                  {Slot(&I::Set_IO_Type), Slot(&I::Get_IO_Type), Slot(&I::Set_Cell), Slot(&I::Get_Cell),
                   Slot(&I::Set_Worksheet), Slot(&I::Get_Worksheet), Slot(&I::Set_ID_Model), Slot(&I::Get_ID_Model),
                   Slot(&I::Set_IO_Nature), Slot(&I::Get_IO_Nature), Slot(&I::Write)});
  using A = TMA_Model_Application;
  // For the two enable pairs the getter comes before the setter, unlike the other pairs; that
  // order is part of what hosts call.
  Expect_In_Order(
      "TMA_Model_Application", iAfter_Tree_Object,
      {Slot(&A::Set_ID_Object_Type), Slot(&A::Get_ID_Object_Type), Slot(&A::Set_ID_Model), Slot(&A::Get_ID_Model),
       Slot(&A::Set_Event), Slot(&A::Get_Event), Slot(&A::Set_Display_Mode), Slot(&A::Get_Display_Mode),
       Slot(&A::Set_Model_Compatibility_Mode), Slot(&A::Get_Model_Compatibility_Mode), Slot(&A::Set_RPath_File_Icon),
       Slot(&A::Get_RPath_File_Icon), Slot(&A::Get_OL_Applied_Input), Slot(&A::Get_OL_Applied_Output),
       Slot(&A::Set_RW_Mode), Slot(&A::Get_RW_Mode), Slot(&A::Get_Enable_MA), Slot(&A::Set_Enable_MA),
       Slot(&A::Get_Enabled), Slot(&A::Set_Enabled), Slot(&A::Write)});
  using P = TMA_Applied_IO;
  Expect_In_Order(
      "TMA_Applied_IO", iAfter_Tree_Object,
      {Slot(&P::Set_ID_IO), Slot(&P::Get_ID_IO), Slot(&P::Set_ID_Model_Application),
       Slot(&P::Get_ID_Model_Application), Slot(&P::Set_Default_Value), Slot(&P::Get_Default_Value),
       Slot(&P::Set_Aggregation_Function), Slot(&P::Get_Aggregation_Function), Slot(&P::Set_Applied_IO_Type),
       Slot(&P::Get_Applied_IO_Type), Slot(&P::Set_ID_Equivalence_Set), Slot(&P::Get_ID_Equivalence_Set),
       Slot(&P::Set_Trigger), Slot(&P::Get_Trigger), Slot(&P::Get_Attribute_Set), Slot(&P::Write)});
}
}  // namespace
