// Hosts call the virtual operations of values by slot: each value class keeps
// its operations in their order after those of its base class, and overrides
// stay in their base's slots.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "data/values/data_values.h"
#include "data/values/link_values.h"
#include "lumden/data_files.h"
#include "lumden/data_tables.h"
#include "support/slot_order.h"
#include "support/vtable_slot.h"

namespace {

// Copy is taken as the last slot TID_Object fills, so a class deriving straight from it places its
// first new operation one slot past Copy.
const int iAfter_ID_Object = Slot(&TID_Object::Copy) + 1;
// ToString closes the list of TD_Data's own operations in TheValueBase, so one past it is where
// each value class's new operations begin.
const int iAfter_Data = Slot(&TD_Data::ToString) + 1;

TEST(ValueSlots, TheValueBase) {
  using D = TD_Data;
  // The seven listed operations must take consecutive slots from iAfter_ID_Object, which is also
  // what makes iAfter_Data land right after ToString.
  Expect_In_Order("TD_Data", iAfter_ID_Object,
                  {Slot(&D::Write), Slot(&D::SameValue), Slot(&D::Set_ID_Object), Slot(&D::Get_ID_Object),
                   Slot(&D::Set_ID_Attribute), Slot(&D::Get_ID_Attribute), Slot(&D::ToString)});
  // Add_XML_Node must reuse TID_Object's slot, so a host calling it by slot reaches the value's
  // version.
  EXPECT_EQ(Slot(&D::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
}

TEST(ValueSlots, TheSimpleKinds) {
  // Boolean, date and string each add the setter before the getter, directly after TD_Data's
  // operations.
  Expect_In_Order("TD_Data_Boolean", iAfter_Data,
                  {Slot(&TD_Data_Boolean::Set_Value), Slot(&TD_Data_Boolean::Get_Value)});
  Expect_In_Order("TD_Data_Date", iAfter_Data, {Slot(&TD_Data_Date::Set_Value), Slot(&TD_Data_Date::Get_Value)});
  Expect_In_Order("TD_Data_String", iAfter_Data,
                  {Slot(&TD_Data_String::Set_Value), Slot(&TD_Data_String::Get_Value)});
  // TD_Data_URL's own operations are expected to start one past the string's Get_Value, the last
  // slot the string class adds.
  const int iAfter_String = Slot(&TD_Data_String::Get_Value) + 1;
  Expect_In_Order("TD_Data_URL", iAfter_String, {Slot(&TD_Data_URL::Get_View), Slot(&TD_Data_URL::Set_View)});
  using M = TD_Data_Decimal;
  // The decimal order is all getters, then all setters, then the unit pair; a host indexing by
  // slot depends on this exact order, not on getter and setter pairs.
  Expect_In_Order("TD_Data_Decimal", iAfter_Data,
                  {Slot(&M::Get_Min), Slot(&M::Get_Max), Slot(&M::Get_Mean), Slot(&M::Set_Min), Slot(&M::Set_Max),
                   Slot(&M::Set_Mean), Slot(&M::Get_ID_Unit), Slot(&M::Set_ID_Unit)});
  // Each simple kind's Write must sit in TD_Data's Write slot, or a host calling Write by slot
  // would skip the override.
  for (int iSlot : {Slot(&TD_Data_Boolean::Write), Slot(&TD_Data_Text::Write), Slot(&TD_Data_URL::Write),
                    Slot(&TD_Data_Decimal::Write), Slot(&TD_Data_Date::Write)})
    EXPECT_EQ(iSlot, Slot(&TD_Data::Write));
  EXPECT_EQ(Slot(&TD_Data_Text::SameValue), Slot(&TD_Data::SameValue));
  EXPECT_EQ(Slot(&TD_Data_URL::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
}

// Each pair in the loop below holds an override's slot and its base's slot, which must be equal.
TEST(ValueSlots, TablesSeriesAndCells) {
  using T = TD_Data_Table;
  Expect_In_Order("TD_Data_Table", iAfter_Data,
                  {Slot(&T::ToFile), Slot(&T::Get_OL_Series), Slot(&T::Get_AS_Import), Slot(&T::Set_AS_Import)});
  for (auto [iOverride, iBase] : {std::pair{Slot(&T::Add_XML_Node), Slot(&TID_Object::Add_XML_Node)},
                                  std::pair{Slot(&T::Set_Action), Slot(&TID_Object::Set_Action)},
                                  std::pair{Slot(&T::Copy), Slot(&TID_Object::Copy)},
                                  std::pair{Slot(&T::Write), Slot(&TD_Data::Write)},
                                  std::pair{Slot(&T::SameValue), Slot(&TD_Data::SameValue)},
                                  std::pair{Slot(&T::ToString), Slot(&TD_Data::ToString)}})
    EXPECT_EQ(iOverride, iBase);
  using S = TD_Series;
  // The series' text without arguments comes first: the named object has none to override.
  Expect_In_Order("TD_Series", Slot(&TNamed_Object::Get_Order) + 1,
                  {Slot(&S::ToString), Slot(&S::Set_ID_Series_Type), Slot(&S::Get_ID_Series_Type),
                   Slot(&S::Set_ID_Data_Table), Slot(&S::Get_ID_Data_Table), Slot(&S::Get_OL_Table_Value)});
  // Only Set_Action is checked for the series here; its own operations start after TNamed_Object's
  // Get_Order.
  EXPECT_EQ(Slot(&S::Set_Action), Slot(&TID_Object::Set_Action));
  using V = TD_Data_Table_Value;
  // Table cells start their operations after TID_Object's, not after TD_Data's.
  Expect_In_Order("TD_Data_Table_Value", iAfter_ID_Object,
                  {Slot(&V::Get_Order), Slot(&V::Set_Order), Slot(&V::Set_ID_Series), Slot(&V::Get_ID_Series),
                   Slot(&V::Set_Value), Slot(&V::Get_Value)});
  EXPECT_EQ(Slot(&V::Copy), Slot(&TID_Object::Copy));
}

TEST(ValueSlots, FilesAndArchivedFiles) {
  using F = TD_Data_File;
  // The file's own operations follow TD_Data's, with the archived file getter last.
  Expect_In_Order("TD_Data_File", iAfter_Data,
                  {Slot(&F::Get_Filename), Slot(&F::Set_View), Slot(&F::Get_View), Slot(&F::Get_Archived_File)});
  for (auto [iOverride, iBase] : {std::pair{Slot(&F::Write), Slot(&TD_Data::Write)},
                                  std::pair{Slot(&F::SameValue), Slot(&TD_Data::SameValue)},
                                  std::pair{Slot(&F::ToString), Slot(&TD_Data::ToString)},
                                  std::pair{Slot(&F::Copy), Slot(&TID_Object::Copy)}})
    EXPECT_EQ(iOverride, iBase);
  using A = TD_Archived_File;
  // The two Set_Index overloads need static_cast to pick one; the int32_t form must come before
  // the string form.
  Expect_In_Order("TD_Archived_File", iAfter_ID_Object,
                  {Slot(&A::Fill), Slot(&A::Assign), Slot(&A::Check_Availability), Slot(&A::Set_Path_File_Source),
                   Slot(&A::Get_Path_File_Source), Slot(static_cast<void (A::*)(int32_t)>(&A::Set_Index)),
                   Slot(static_cast<void (A::*)(const std::string&)>(&A::Set_Index)), Slot(&A::Set_sLeft),
                   Slot(&A::Get_sLeft), Slot(&A::Get_sIndex), Slot(&A::Get_sRight), Slot(&A::Get_Filename),
                   Slot(&A::Extract_File), Slot(&A::Get_Version)});
  EXPECT_EQ(Slot(&A::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
}

TEST(ValueSlots, Links) {
  using L = TD_Data_Link;
  // The four Set_Value overloads are told apart by their argument types and must keep this order:
  // id, string, string list, object list.
  Expect_In_Order("TD_Data_Link", iAfter_Data,
                  {Slot(&L::Update_Lists), Slot(&L::Get_SL_ID_Object_Lkd), Slot(&L::Get_IDs_Object_Lkd),
                   Slot(&L::Get_ID_Object_Lkd), Slot(&L::Get_OL_Object),
                   Slot(static_cast<void (L::*)(int32_t, bool)>(&L::Set_Value)),
                   Slot(static_cast<void (L::*)(const std::string&, bool)>(&L::Set_Value)),
                   Slot(static_cast<void (L::*)(TStringList*, bool)>(&L::Set_Value)),
                   Slot(static_cast<void (L::*)(TObjectList*, bool)>(&L::Set_Value))});
  EXPECT_EQ(Slot(&L::Set_Action), Slot(&TID_Object::Set_Action));
  EXPECT_EQ(Slot(&L::Get_Action), Slot(&TID_Object::Get_Action));
  using A = TD_Data_Link_Ass;
  // The associative link reuses the slots of TD_Data_Link and TD_Data rather than adding new ones
  // for these three.
  for (auto [iOverride, iBase] : {std::pair{Slot(&A::Update_Lists), Slot(&L::Update_Lists)},
                                  std::pair{Slot(&A::Set_ID_Object), Slot(&TD_Data::Set_ID_Object)},
                                  std::pair{Slot(&A::Write), Slot(&TD_Data::Write)}})
    EXPECT_EQ(iOverride, iBase);
  using O = TS_Object_Associative;
  // TS_Object_Associative's left and right setters and getters must start one past
  // TS_Object_Data's Get_OL_Source.
  Expect_In_Order("TS_Object_Associative", Slot(&TS_Object_Data::Get_OL_Source) + 1,
                  {Slot(&O::Set_ID_Object_Left), Slot(&O::Get_ID_Object_Left), Slot(&O::Set_ID_Object_Right),
                   Slot(&O::Get_ID_Object_Right)});
  EXPECT_EQ(Slot(&O::Copy), Slot(&TID_Object::Copy));
}
}  // namespace
