// The shared library as a host sees it: the load step has registered the
// foundation's classes and orders.
#include <gtest/gtest.h>

#include <memory>

#include "lumden/lumden.h"

TEST(LibraryLoad, FoundationClassesAndOrdersAreRegistered) {
  TObjectList List(true);
  for (int32_t iID : {3, 1, 2}) {
    auto* p = new TTree_Object();
    p->ID = iID;
    List.Add(p);
  }
  Sort_OL(&List, 1);
  EXPECT_EQ(List.As<TID_Object>(0)->ID, 1);
  EXPECT_EQ(List.As<TID_Object>(2)->ID, 3);

  std::unique_ptr<TObject> p(Create_Object_From_XML("<Data><XML TD=\"-10000\" sName=\"A\"/></Data>", ""));
  auto* Read_Back = dynamic_cast<TObjectList*>(p.get());
  ASSERT_NE(Read_Back, nullptr);
  ASSERT_EQ(Read_Back->Count(), 1);
  EXPECT_EQ(Read_Back->As<TNamed_Object>(0)->sName, "A");
}
