// Hosts call the object manager and the importation by slot: their operations
// follow the destructor's two slots in their documented order.
#include <gtest/gtest.h>

#include <initializer_list>

#include "lumden/importation.h"
#include "support/vtable_slot.h"

namespace {
// Each slot must equal AFirst plus its position in the list: with AFirst 2 and three slots the
// expected values are 2, 3 and 4, and a failure names the class and the zero-based index of the
// operation.
void Expect_In_Order(const char* AClass, int AFirst, std::initializer_list<int> ASlots) {
  int iExpected = AFirst;
  int iIndex = 0;
  for (int iSlot : ASlots) EXPECT_EQ(iSlot, iExpected++) << AClass << ", operation " << iIndex++;
}

TEST(ImportationSlots, ObjectManagerAndImport) {
  using M = TObject_Manager;
  using TCheck_Kinship = TImport_Object_Action (M::*)(int32_t, int32_t, const std::string&, TPath_Conflict_Management);
  using TCheck_Parent = TImport_Object_Action (M::*)(int32_t, int32_t, int32_t, TPath_Conflict_Management);
  // The operations start at 2, after the destructor's two slots. The two casts select the
  // Check_Path overload that takes a kinship string and the one that takes a parent identifier.
  Expect_In_Order("TObject_Manager", 2,
                  {Slot(&M::Set_Save_Times), Slot(&M::Set_Ignore_Accents), Slot(&M::Set_Ignore_Case),
                   Slot(&M::Get_OL_Object), Slot(&M::Get_Object), Slot(static_cast<TCheck_Kinship>(&M::Check_Path)),
                   Slot(static_cast<TCheck_Parent>(&M::Check_Path)), Slot(&M::Clear),
                   Slot(&M::Get_ID_Object_from_Name), Slot(&M::Get_ID_Object_from_Path), Slot(&M::Get_Object_Name),
                   Slot(&M::Save_Times_File), Slot(&M::Set_Trigger_MA)});
  // Rename_Entry, like Import_Root below, must give -1 from Slot, which sets it apart from the
  // listed operations.
  EXPECT_EQ(Slot(&M::Rename_Entry), -1);
  using I = TImport;
  Expect_In_Order("TImport", 2,
                  {Slot(&I::Set_PCM), Slot(&I::Set_ORM), Slot(&I::Set_Trigger_MA), Slot(&I::Set_Handle_Tracking),
                   Slot(&I::Import_Data)});
  EXPECT_EQ(Slot(&I::Import_Root), -1);
}
}  // namespace
