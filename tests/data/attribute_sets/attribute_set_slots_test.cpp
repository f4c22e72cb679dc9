// Hosts call the operations of sets and levels by slot: each class keeps its
// operations in their order after those of the tree object, and its overrides
// stay in their base's slots.
#include <gtest/gtest.h>

#include <initializer_list>

#include "data/attribute_sets/attribute_sets.h"
#include "data/business_views/business_views.h"
#include "support/vtable_slot.h"

namespace {
// Checks that ASlots are consecutive, starting at AFirst. For example, AFirst 20 with {20, 21, 23}
// reports operation 2. iIndex names the failing position.
void Expect_In_Order(const char* AClass, int AFirst, std::initializer_list<int> ASlots) {
  int iExpected = AFirst;
  int iIndex = 0;
  for (int iSlot : ASlots) EXPECT_EQ(iSlot, iExpected++) << AClass << ", operation " << iIndex++;
}

TEST(AttributeSetSlots, SetsAndLevels) {
  using S = TS_Attribute_Set;
  // A class's own operations start in the slot right after the last base operation,
  // TTree_Object::Get_Icon.
  Expect_In_Order(
      "TS_Attribute_Set", Slot(&TTree_Object::Get_Icon) + 1,
      {Slot(&S::Get_ID_Exportation), Slot(&S::Set_ID_Exportation), Slot(&S::Get_ID_Applied_IO),
       Slot(&S::Set_ID_Applied_IO), Slot(&S::Get_Type), Slot(&S::Set_Type), Slot(&S::Get_ID_OT), Slot(&S::Set_ID_OT),
       Slot(&S::Get_Description), Slot(&S::Set_Description), Slot(&S::Get_OL_Level), Slot(&S::Set_ID_Data_Table),
       Slot(&S::Get_ID_Data_Table), Slot(&S::Set_Trigger_MA), Slot(&S::Get_Trigger_MA), Slot(&S::Set_ID_Users_Group),
       Slot(&S::Get_ID_Users_Group), Slot(&S::Set_Default), Slot(&S::Get_Default), Slot(&S::Write),
       Slot(&S::Get_Relevancy)});
  // An override must occupy the slot of the base function it replaces. If it did not, hosts
  // calling by slot would reach a different operation.
  EXPECT_EQ(Slot(&S::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
  EXPECT_EQ(Slot(&S::Get_Action), Slot(&TID_Object::Get_Action));
  EXPECT_EQ(Slot(&S::Copy), Slot(&TID_Object::Copy));

  using L = TS_Attribute_Set_Level;
  Expect_In_Order("TS_Attribute_Set_Level", Slot(&TTree_Object::Get_Icon) + 1,
                  {Slot(&L::Get_ID_Attribute_Set), Slot(&L::Set_ID_Attribute), Slot(&L::Get_ID_Attribute),
                   Slot(&L::Get_Type), Slot(&L::Set_Type), Slot(&L::Set_Col), Slot(&L::Get_Col),
                   Slot(&L::Set_Format_Date), Slot(&L::Get_Format_Date), Slot(&L::Get_Defined_sValue),
                   Slot(&L::Get_Defined_fValue), Slot(&L::Get_Defined_bValue), Slot(&L::Get_Defined_LkdValue),
                   Slot(static_cast<void (L::*)(const std::string&)>(&L::Set_Defined_Value)),
                   Slot(static_cast<void (L::*)(double)>(&L::Set_Defined_Value)),
                   Slot(static_cast<void (L::*)(bool)>(&L::Set_Defined_Value))});
  EXPECT_EQ(Slot(&L::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
  EXPECT_EQ(Slot(&L::Copy), Slot(&TID_Object::Copy));
}

TEST(AttributeSetSlots, BusinessViewObjects) {
  using B = TBV_Object;
  // TBV_Object's own operations start after TS_Object_Data::Get_OL_Source, the last slot of the
  // class it extends.
  Expect_In_Order("TBV_Object", Slot(&TS_Object_Data::Get_OL_Source) + 1,
                  {Slot(&B::Get_ID_Attribute_Set), Slot(&B::Get_ID_Attribute_Set_Level)});
  EXPECT_EQ(Slot(&B::Copy), Slot(&TID_Object::Copy));
  // Get_Hint is expected in the slot that TNamed_Object declares.
  EXPECT_EQ(Slot(&B::Get_Hint), Slot(&TNamed_Object::Get_Hint));
}
}  // namespace
