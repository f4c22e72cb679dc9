/*
 * Tests TObjectList and TStringList. The object list must free objects on the right removals,
 * throw EListError for bad indexes, and sort with a comparator that returns negative, zero or
 * positive. The string list must handle sorted mode, duplicate policies, case-insensitive lookup,
 * name=value pairs and splitting text into lines. TCounted reports each destruction through a
 * shared counter, so the tests can see when objects are freed.
 */
#include <gtest/gtest.h>

#include "platform/exception.h"
#include "platform/object_list.h"
#include "platform/string_list.h"

namespace {
// The counter must outlive every TCounted that points at it.
struct TCounted : TObject {
  explicit TCounted(int* ACounter, int AValue = 0) : pCounter(ACounter), iValue(AValue) {}
  ~TCounted() override { ++*pCounter; }
  int* pCounter;
  int iValue;
};
}  // namespace

TEST(ObjectList, OwningListFreesOnDeleteClearAndDestructionButNotOnExtract) {
  int iFreed = 0;
  auto* pKept = new TCounted(&iFreed);
  {
    TObjectList ol(true);
    ol.Add(new TCounted(&iFreed));
    ol.Add(pKept);
    ol.Add(new TCounted(&iFreed));
    // Delete frees the object. Extract removes pKept without freeing it; a second Extract no
    // longer finds it and returns nullptr.
    ol.Delete(0);
    EXPECT_EQ(iFreed, 1);
    EXPECT_EQ(ol.Extract(pKept), pKept);
    EXPECT_EQ(ol.Extract(pKept), nullptr);
    EXPECT_EQ(ol.Count(), 1);
  }
  // The list's destruction freed the one object it still held, so the count reaches 2.
  EXPECT_EQ(iFreed, 2);
  delete pKept;
  TObjectList olRefs(false);
  TCounted c(&iFreed);
  olRefs.Add(&c);
  olRefs.Clear();
  // The 3 comes from the delete of pKept alone; a non-owning Clear that freed c would make it 4
  // and delete a stack object.
  EXPECT_EQ(iFreed, 3);
}

TEST(ObjectList, IndexErrorsAndSort) {
  int iFreed = 0;
  TObjectList ol;
  EXPECT_THROW(ol.Items(0), EListError);
  EXPECT_THROW(ol.Delete(-1), EListError);
  for (int v : {3, 1, 2}) ol.Add(new TCounted(&iFreed, v));
  ol.Sort([](TObject* a, TObject* b) {
    int x = static_cast<TCounted*>(a)->iValue, y = static_cast<TCounted*>(b)->iValue;
    return x < y ? -1 : (x > y ? 1 : 0);
  });
  EXPECT_EQ(ol.As<TCounted>(0)->iValue, 1);
  EXPECT_EQ(ol.As<TCounted>(2)->iValue, 3);
  // A comparator that is no ordering must not take the sort out of the list.
  for (int i = 0; i < 200; ++i) ol.Add(new TCounted(&iFreed, i));
  // A comparator that always returns -1 is no ordering, yet the sort must keep all 3 + 200
  // entries.
  ol.Sort([](TObject*, TObject*) { return -1; });
  EXPECT_EQ(ol.Count(), 203);
}

TEST(StringList, SortedDuplicatesAndFind) {
  TStringList sl;
  sl.Set_Sorted(true);
  sl.Add("b");
  sl.Add("A");
  // The comparison ignores case, so "a" matches "A" and the default duplicate policy drops it.
  sl.Add("a");  // same text without regard to case: ignored
  EXPECT_EQ(sl.Count(), 2);
  EXPECT_EQ(sl[0], "A");
  int i = -1;
  // On a miss, Find still sets i to the insertion position: "aa" sorts after "A" and before "b",
  // so i is 1.
  EXPECT_TRUE(sl.Find("B", i));
  EXPECT_EQ(i, 1);
  EXPECT_FALSE(sl.Find("aa", i));
  EXPECT_EQ(i, 1);
  sl.Set_Duplicates(dupError);
  EXPECT_THROW(sl.Add("b"), EListError);
  sl.Set_Duplicates(dupAccept);
  sl.Add("B");
  EXPECT_EQ(sl.Count(), 3);
  // Inserting at a chosen position would break a sorted list, so it throws.
  EXPECT_THROW(sl.Insert(0, "x"), EListError);
  sl.Set_CaseSensitive(true);
  // Once the list is case-sensitive, "a" no longer matches "A".
  EXPECT_EQ(sl.IndexOf("a"), -1);
}

TEST(StringList, NameValuesAndText) {
  TStringList sl;
  // The text splits at CR LF, LF or CR. Name lookup ignores case, and a line without '=' has an
  // empty value. Setting an empty value deletes the line, and Text ends every line with CR LF.
  sl.Set_Text("Data Source=x\r\nuser id=sa\nEmpty\rlast");
  EXPECT_EQ(sl.Count(), 4);
  EXPECT_EQ(sl.Values("USER ID"), "sa");
  EXPECT_EQ(sl.Names(0), "Data Source");
  EXPECT_EQ(sl.Values("Empty"), "");
  sl.Set_Value("user id", "k");
  EXPECT_EQ(sl[1], "user id=k");
  sl.Set_Value("user id", "");
  EXPECT_EQ(sl.Count(), 3);
  EXPECT_EQ(sl.Text(), "Data Source=x\r\nEmpty\r\nlast\r\n");
}

TEST(StringList, OwningListFreesAttachedObjects) {
  int iFreed = 0;
  {
    TStringList sl(true);
    sl.AddObject("a", new TCounted(&iFreed));
    sl.Set_Sorted(true);
    // The list becomes sorted after the first add, so "A" is a duplicate of "a"; because the list
    // owns its objects, the rejected object is freed.
    sl.AddObject("A", new TCounted(&iFreed));  // ignored duplicate: its object is freed
    EXPECT_EQ(iFreed, 1);
  }
  EXPECT_EQ(iFreed, 2);
}
