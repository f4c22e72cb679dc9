// The shared library as a host sees it: the load step has registered the
// foundation's classes and orders.
#include <gtest/gtest.h>

#include <memory>

#include "lumden/lumden.h"
#include "support/stateful_statics.h"

TEST(LibraryLoad, FoundationClassesAndOrdersAreRegistered) {
  TObjectList List(true);
  // IDs are added out of order, as 3, 1, 2, so the sort has to move items.
  for (int32_t iID : {3, 1, 2}) {
    auto* p = new TTree_Object();
    p->ID = iID;
    List.Add(p);
  }
  // Sorting with 1 is expected to give ascending IDs. Only the ends are checked: index 0 must hold
  // 1 and index 2 must hold 3.
  Sort_OL(&List, 1);
  EXPECT_EQ(List.As<TID_Object>(0)->ID, 1);
  EXPECT_EQ(List.As<TID_Object>(2)->ID, 3);

  // The document comes back as a list holding one object per child node. The unique_ptr deletes
  // the result.
  std::unique_ptr<TObject> p(Create_Object_From_XML("<Data><XML TD=\"-10000\" sName=\"A\"/></Data>", ""));
  auto* Read_Back = dynamic_cast<TObjectList*>(p.get());
  ASSERT_NE(Read_Back, nullptr);
  ASSERT_EQ(Read_Back->Count(), 1);
  EXPECT_EQ(Read_Back->As<TNamed_Object>(0)->sName, "A");
}

TEST(LibraryLoad, StructureClassesAreRegistered) {
  // Four child nodes give four items, and each item's class is checked in document order.
  std::unique_ptr<TObject> p(Create_Object_From_XML(
      "<Units><Unit ID=\"4\" sName=\"mm\"/><Conv ID_Unit_Src=\"4\" ID_Unit_Dest=\"5\" fA=\"0.1\" fB=\"0\"/>"
      "<TT sName=\"T\"><ST sName=\"x\"/></TT><XML TD=\"-14\" sName=\"F\"/></Units>",
      ""));
  auto* pList = dynamic_cast<TObjectList*>(p.get());
  ASSERT_NE(pList, nullptr);
  ASSERT_EQ(pList->Count(), 4);
  EXPECT_NE(dynamic_cast<TS_Unit*>(pList->Items(0)), nullptr);
  auto* pConversion = dynamic_cast<TS_Conversion*>(pList->Items(1));
  ASSERT_NE(pConversion, nullptr);
  // Converts 10 from unit 4 to unit 5 with the conversion just read, whose fA is 0.1 and fB is 0.
  // The result must be 1.
  EXPECT_DOUBLE_EQ(Convert_Value(10, 4, 5, pConversion), 1);
  auto* pTable_Type = dynamic_cast<TS_Table_Type*>(pList->Items(2));
  ASSERT_NE(pTable_Type, nullptr);
  // The nested ST node ends up as the table type's single series type.
  EXPECT_EQ(pTable_Type->Get_OL_Series_Type()->Count(), 1);
  EXPECT_NE(dynamic_cast<TS_File_Type*>(pList->Items(3)), nullptr);
}

// The library's own load and unload keep nothing of their own between calls.
TEST(LibraryLoad, NoStaticHoldsStateOutsideTheLayersStates) {
  // PrintToString of an empty container prints "{}". Any reported static makes the test fail and
  // shows its name.
  EXPECT_EQ(testing::PrintToString(Stateful_Statics("api")), "{}");
}
