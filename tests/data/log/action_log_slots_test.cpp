// Hosts call the action log's virtual operations by slot: each class keeps
// its operations in their order after those of its base class.
#include <gtest/gtest.h>

#include <initializer_list>

#include "data/log/action_log.h"
#include "support/vtable_slot.h"

namespace {
// The slots must run consecutively from AFirst. A failure names the class and the operation's
// place in the list.
void Expect_In_Order(const char* AClass, int AFirst, std::initializer_list<int> ASlots) {
  int iExpected = AFirst;
  int iIndex = 0;
  for (int iSlot : ASlots) EXPECT_EQ(iSlot, iExpected++) << AClass << ", operation " << iIndex++;
}

TEST(Action_Log_Slots, Logs_Actions_And_Their_Reader) {
  using L = TMD_Log;
  // TMD_Log's own operations must start in the slot right after TNamed_Object::Get_Order, in
  // declaration order.
  Expect_In_Order("TMD_Log", Slot(&TNamed_Object::Get_Order) + 1,
                  {Slot(&L::Set_Log_Data_Modif), Slot(&L::Get_Log_Data_Modif), Slot(&L::Set_Log_Structure_Modif),
                   Slot(&L::Get_Log_Structure_Modif), Slot(&L::Set_Log_Usage_Actions), Slot(&L::Get_Log_Usage_Actions),
                   Slot(&L::Set_Active), Slot(&L::Get_Active), Slot(&L::Write)});
  // Overrides reuse their base class's slot instead of taking a new one.
  EXPECT_EQ(Slot(&L::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
  EXPECT_EQ(Slot(&L::Copy), Slot(&TID_Object::Copy));

  using A = TMD_Action;
  // TMD_Action's getters begin right after TID_Object::Copy, so the slot right after Copy goes to
  // TMD_Action's first getter, Get_Text.
  Expect_In_Order("TMD_Action", Slot(&TID_Object::Copy) + 1,
                  {Slot(&A::Get_Text), Slot(&A::Get_Type), Slot(&A::Get_ID_Object_Owner), Slot(&A::Get_System),
                   Slot(&A::Get_TD_Object), Slot(&A::Get_ID_Object), Slot(&A::Get_Context), Slot(&A::Get_Date),
                   Slot(&A::Get_Value), Slot(&A::Get_Comments)});
  EXPECT_EQ(Slot(&A::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));

  // After the two slots of TObject's virtual destructor.
  using R = TMD_Action_Exportater;
  // The reader's operations, from the date setters to Get_ID_Action_Last_Read, must fill twelve
  // consecutive slots.
  Expect_In_Order("TMD_Action_Exportater", 2,
                  {Slot(&R::Set_Date_Start), Slot(&R::Set_Date_End), Slot(&R::Set_ID_Action_Start),
                   Slot(&R::Set_ID_Log), Slot(&R::Set_Join_On_Object), Slot(&R::Add_TD_Object), Slot(&R::Add_Type),
                   Slot(&R::Add_Context), Slot(&R::Create_OL_Action), Slot(&R::Create_SL_ID_Object),
                   Slot(&R::Export_As_TextFile), Slot(&R::Get_ID_Action_Last_Read)});
}
}  // namespace
