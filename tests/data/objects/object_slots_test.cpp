// Hosts call the virtual operations of objects and paths by slot: each class
// keeps its operations in their order after those of its base class, and
// overrides stay in their base's slots.
#include <gtest/gtest.h>

#include <initializer_list>

#include "data/objects/objects.h"
#include "lumden/object_data.h"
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
  // Object data: thirteen operations after the object's, three overrides.
  using D = TS_Object_Data;
  Expect_In_Order("TS_Object_Data", Slot(&T::Get_Tag) + 1,
                  {Slot(&D::Write_Data), Slot(&D::Reinitialize), Slot(&D::Get_OL_Data), Slot(&D::Get_Data_Count),
                   Slot(&D::Get_OL_Sub_Data), Slot(&D::Get_Data), Slot(&D::Set_Data_Text),
                   Slot(&D::Get_Data_Short_Text), Slot(&D::Get_Data_Long_Text), Slot(&D::Get_Data_Complete_Text),
                   Slot(&D::Define_Statutes), Slot(&D::Get_Status), Slot(&D::Get_OL_Source)});
  EXPECT_EQ(Slot(&D::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
  EXPECT_EQ(Slot(&D::Set_ID), Slot(&TID_Object::Set_ID));
  EXPECT_EQ(Slot(&D::Copy), Slot(&TID_Object::Copy));
  EXPECT_EQ(Slot(&D::Add_Data), -1);
  EXPECT_EQ(Slot(&D::Remove_Data), -1);
  // A path's only operation follows the destructor's two slots.
  EXPECT_EQ(Slot(&TPath::Get_arr_ID), 2);
  EXPECT_EQ(Slot(&TReverse_Path::Get_OL_Reverse_Path), -1);
}
}  // namespace
