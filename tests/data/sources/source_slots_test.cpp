// Hosts call the operations of sources, tracking rows and information objects
// by slot: each class keeps its operations in their order after its base's.
#include <gtest/gtest.h>

#include "data/sources/sources.h"
#include "support/slot_order.h"

namespace {

// Expect_In_Order takes the slot that comes right after a base's last operation and requires the
// listed operations to fill the slots from there, in the order given.
TEST(Source_Slots, Sources_Tracking_And_Information) {
  using V = TVACBOA;
  // TVACBOA's own operations start in the slot right after TID_Object's Copy.
  Expect_In_Order("TVACBOA", Slot(&TID_Object::Copy) + 1,
                  {Slot(&V::Get_ID_Object), Slot(&V::Set_ID_Object), Slot(&V::Get_ID_Attribute),
                   Slot(&V::Set_ID_Attribute)});
  // Add_XML_Node is overridden rather than added, so it keeps the slot it has in TID_Object.
  EXPECT_EQ(Slot(&V::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));

  using S = TMD_Source;
  // TMD_Source's own operations follow TVACBOA's last one, Set_ID_Attribute, so hosts reach the
  // TVACBOA operations at the same slots on a source.
  Expect_In_Order("TMD_Source", Slot(&V::Set_ID_Attribute) + 1,
                  {Slot(&S::Get_Object_Source), Slot(&S::Get_ID_Object_Source), Slot(&S::Set_ID_Object_Source),
                   Slot(&S::Write), Slot(&S::Delete_If_Necessary)});
  EXPECT_EQ(Slot(&S::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
  // Copy is an override as well, and it stays in TID_Object's slot.
  EXPECT_EQ(Slot(&S::Copy), Slot(&TID_Object::Copy));

  using T = TMD_Tracking;
  // Like TVACBOA's operations, TMD_Tracking's start in the slot right after TID_Object's Copy.
  Expect_In_Order("TMD_Tracking", Slot(&TID_Object::Copy) + 1,
                  {Slot(&T::Get_ID_Source), Slot(&T::Set_ID_Source), Slot(&T::Get_Action_Type),
                   Slot(&T::Set_Action_Type), Slot(&T::Get_Comments), Slot(&T::Set_Comments),
                   Slot(&T::Get_Date_Modification), Slot(&T::Set_Date_Modification), Slot(&T::Get_ID_Object_User),
                   Slot(&T::Set_ID_Object_User)});
  EXPECT_EQ(Slot(&T::Copy), Slot(&TID_Object::Copy));

  using I = TMD_Information;
  // TMD_Information's three operations also start right after Copy, which keeps its base slot.
  Expect_In_Order("TMD_Information", Slot(&TID_Object::Copy) + 1,
                  {Slot(&I::Get_ID_Attribute), Slot(&I::Set_ID_Attribute), Slot(&I::Delete_If_Necessary)});
  EXPECT_EQ(Slot(&I::Copy), Slot(&TID_Object::Copy));
}
}  // namespace
