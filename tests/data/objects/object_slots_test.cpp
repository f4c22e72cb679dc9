// Hosts call the virtual operations of objects and paths by slot: each class
// keeps its operations in their order after those of its base class, and
// overrides stay in their base's slots.
#include <gtest/gtest.h>

#include <initializer_list>

#include "data/objects/objects.h"
#include "support/vtable_slot.h"

namespace {
void Expect_In_Order(const char* AClass, int AFirst, std::initializer_list<int> ASlots) {
  int iExpected = AFirst;
  int iIndex = 0;
  for (int iSlot : ASlots) EXPECT_EQ(iSlot, iExpected++) << AClass << ", operation " << iIndex++;
}

TEST(DataSlots, ObjectsAndPaths) {
  using T = TS_Object;
  Expect_In_Order("TS_Object", Slot(&TTree_Object::Get_Icon) + 1,
                  {Slot(&T::Set_ID_OT), Slot(&T::Get_ID_OT), Slot(&T::Get_fDate_Creation), Slot(&T::Get_ID_Object_Owner),
                   Slot(&T::Get_Tag)});
  EXPECT_EQ(Slot(&T::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
  EXPECT_EQ(Slot(&T::Copy), Slot(&TID_Object::Copy));
  EXPECT_EQ(Slot(&T::Get_Hint), Slot(&TNamed_Object::Get_Hint));
  EXPECT_EQ(Slot(&T::Set_Folder), Slot(&TTree_Object::Set_Folder));
  EXPECT_EQ(Slot(&T::Fill_From_Query), -1);
  EXPECT_EQ(Slot(&T::Insert_In_DB), -1);
  // A path's only operation follows the destructor's two slots.
  EXPECT_EQ(Slot(&TPath::Get_arr_ID), 2);
  EXPECT_EQ(Slot(&TReverse_Path::Get_OL_Reverse_Path), -1);
}
}  // namespace
