/*
 * Checks the ownership and ordering rules of TObjectList and TStringList. TCounted raises a shared
 * counter when destroyed, so each test reads that counter to see which operations free objects:
 * Delete, Clear and destruction in owning lists, and a duplicate a sorted owning list drops. Other
 * tests cover index errors and sorting under a comparator that orders nothing. For string lists
 * they cover sorted insertion with the three duplicate modes, Find's insertion index, name=value
 * access and Text. A final pair checks that AddStrings behaves exactly like adding one item at a
 * time, including where a dupError refusal stops and which objects get freed.
 */
#include <gtest/gtest.h>

#include "platform/exception.h"
#include "platform/object_list.h"
#include "platform/text/string_list.h"

#include <string>
#include <utility>
#include <vector>

namespace {
// Each destruction bumps the shared counter, which is how the tests see whether a list freed an
// object.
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
    // An owning list frees on Delete and on destruction, while Extract hands the object back
    // unfreed.
    TObjectList ol(true);
    ol.Add(new TCounted(&iFreed));
    ol.Add(pKept);
    ol.Add(new TCounted(&iFreed));
    ol.Delete(0);
    EXPECT_EQ(iFreed, 1);
    EXPECT_EQ(ol.Extract(pKept), pKept);
    // The second Extract finds nothing and returns nullptr, leaving one item.
    EXPECT_EQ(ol.Extract(pKept), nullptr);
    EXPECT_EQ(ol.Count(), 1);
  }
  // One freed by Delete(0) and one by destruction; pKept was extracted, so deleting it below makes
  // 3.
  EXPECT_EQ(iFreed, 2);
  delete pKept;
  TObjectList olRefs(false);
  TCounted c(&iFreed);
  olRefs.Add(&c);
  // A non-owning list's Clear frees nothing, so the count stays 3 until c leaves scope.
  olRefs.Clear();
  EXPECT_EQ(iFreed, 3);
}

TEST(ObjectList, IndexErrorsAndSort) {
  int iFreed = 0;
  TObjectList ol;
  // Out-of-range indexes, on an empty list too, throw EListError.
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
  ol.Sort([](TObject*, TObject*) { return -1; });
  // Three sorted items plus 200 added make 203; the inconsistent comparator must neither lose nor
  // duplicate any.
  EXPECT_EQ(ol.Count(), 203);
}

TEST(StringList, SortedDuplicatesAndFind) {
  TStringList sl;
  sl.Set_Sorted(true);
  sl.Add("b");
  sl.Add("A");
  sl.Add("a");  // same text without regard to case: ignored
  EXPECT_EQ(sl.Count(), 2);
  EXPECT_EQ(sl[0], "A");
  int i = -1;
  // Find matches without case by default and reports the index, 1 for B.
  EXPECT_TRUE(sl.Find("B", i));
  EXPECT_EQ(i, 1);
  EXPECT_FALSE(sl.Find("aa", i));
  // On a miss the index is where the text would go: aa falls between A and b, at 1.
  EXPECT_EQ(i, 1);
  sl.Set_Duplicates(dupError);
  EXPECT_THROW(sl.Add("b"), EListError);
  sl.Set_Duplicates(dupAccept);
  sl.Add("B");
  EXPECT_EQ(sl.Count(), 3);
  // A sorted list refuses Insert at a chosen position.
  EXPECT_THROW(sl.Insert(0, "x"), EListError);
  sl.Set_CaseSensitive(true);
  // With case on, the lone A no longer matches a.
  EXPECT_EQ(sl.IndexOf("a"), -1);
}

TEST(StringList, NameValuesAndText) {
  TStringList sl;
  // Lines split on CR LF, LF and a lone CR alike, giving four.
  sl.Set_Text("Data Source=x\r\nuser id=sa\nEmpty\rlast");
  EXPECT_EQ(sl.Count(), 4);
  EXPECT_EQ(sl.Values("USER ID"), "sa");
  EXPECT_EQ(sl.Names(0), "Data Source");
  // A line with no '=' is a name with an empty value.
  EXPECT_EQ(sl.Values("Empty"), "");
  sl.Set_Value("user id", "k");
  EXPECT_EQ(sl[1], "user id=k");
  // An empty value deletes the line rather than leaving user id=, so three remain; Text ends every
  // line with CR LF, the last included.
  sl.Set_Value("user id", "");
  EXPECT_EQ(sl.Count(), 3);
  EXPECT_EQ(sl.Text(), "Data Source=x\r\nEmpty\r\nlast\r\n");
}

TEST(StringList, OwningListFreesAttachedObjects) {
  int iFreed = 0;
  {
    TStringList sl(true);
    sl.AddObject("a", new TCounted(&iFreed));
    // Sorting after the first add makes the second add meet the duplicate check.
    sl.Set_Sorted(true);
    sl.AddObject("A", new TCounted(&iFreed));  // ignored duplicate: its object is freed
    EXPECT_EQ(iFreed, 1);
  }
  // The kept object goes with the list: 2 in all.
  EXPECT_EQ(iFreed, 2);
}

namespace {
// Texts and objects of a list, in order, to compare two lists.
std::vector<std::pair<std::string, TObject*>> Contents(const TStringList& AList) {
  // Pointers are compared along with texts, so each object must stay paired with its text.
  std::vector<std::pair<std::string, TObject*>> v;
  for (int i = 0; i < AList.Count(); ++i) v.emplace_back(AList[i], AList.Objects(i));
  return v;
}
}  // namespace

TEST(StringList, Adding_Many_At_Once_Gives_What_Adding_One_By_One_Gives) {
  // Equal texts that differ in case, repeats within the batch and of the
  // items already there, and a duplicate late in the batch for dupError.
  const std::vector<std::string> vExisting = {"m", "B", "zz"};
  const std::vector<std::string> vBatch = {"c", "b", "A", "a", "m", "q", "C", "a", "z", "M", "c", "y"};
  // These objects are only compared by address; no list here owns them.
  std::vector<TObject> vObjects(vBatch.size());
  for (TDuplicates iDuplicates : {dupIgnore, dupAccept, dupError}) {
    for (bool bCase_Sensitive : {false, true}) {
      TStringList Source, One_By_One, At_Once;
      for (size_t i = 0; i < vBatch.size(); ++i) Source.AddObject(vBatch[i], &vObjects[i]);
      for (TStringList* pList : {&One_By_One, &At_Once}) {
        pList->Set_Sorted(true);
        pList->Set_CaseSensitive(bCase_Sensitive);
        // The existing items go in under dupAccept, so all three are present whatever mode the
        // batch meets.
        pList->Set_Duplicates(dupAccept);
        for (const std::string& s : vExisting) pList->Add(s);
        pList->Set_Duplicates(iDuplicates);
      }
      bool bRefused_One_By_One = false, bRefused_At_Once = false;
      try {
        // Under dupError without case the refusal comes at b, the second item, which meets the
        // existing B, so c is already in; with case it comes at m, after c, b, A and a. AddStrings
        // must stop at the same point.
        for (int i = 0; i < Source.Count(); ++i) One_By_One.AddObject(Source[i], Source.Objects(i));
      } catch (const EListError&) {
        bRefused_One_By_One = true;
      }
      try {
        At_Once.AddStrings(Source);
      } catch (const EListError&) {
        bRefused_At_Once = true;
      }
      const std::string sCase = std::to_string(iDuplicates) + (bCase_Sensitive ? " case" : " no case");
      EXPECT_EQ(bRefused_At_Once, bRefused_One_By_One) << sCase;
      EXPECT_EQ(Contents(At_Once), Contents(One_By_One)) << sCase;
      // n is absent, so Find's insertion index is compared too.
      for (const std::string s : {"a", "C", "zz", "n"}) {
        int iAt_Once = -1, iOne_By_One = -1;
        EXPECT_EQ(At_Once.Find(s, iAt_Once), One_By_One.Find(s, iOne_By_One)) << sCase << " " << s;
        EXPECT_EQ(iAt_Once, iOne_By_One) << sCase << " " << s;
      }
      // Texts alone and lines of a text go the same way.
      TStringList From_Texts, From_Lines;
      for (TStringList* pList : {&From_Texts, &From_Lines}) {
        pList->Set_Sorted(true);
        pList->Set_CaseSensitive(bCase_Sensitive);
      }
      From_Texts.AddStrings(vBatch);
      std::string sLines;
      for (const std::string& s : vBatch) sLines += s + "\n";
      // Set_Text on the same lines must give the same sorted, deduplicated list as AddStrings on
      // the vector.
      From_Lines.Set_Text(sLines);
      EXPECT_EQ(From_Texts.Text(), From_Lines.Text()) << sCase;
    }
  }
}

TEST(StringList, Adding_Many_To_An_Owning_List_Frees_The_Objects_It_Drops) {
  int iFreed = 0;
  {
    TStringList Source;
    Source.AddObject("a", new TCounted(&iFreed));
    Source.AddObject("A", new TCounted(&iFreed));  // dropped by the sorted list: freed
    Source.AddObject("b", new TCounted(&iFreed));
    TStringList sl(true);
    sl.Set_Sorted(true);
    sl.AddStrings(Source);
    // The dropped A's object is freed: 1.
    EXPECT_EQ(iFreed, 1);
    EXPECT_EQ(sl.Count(), 2);
    TStringList Refusing(true);
    Refusing.Set_Sorted(true);
    Refusing.Set_Duplicates(dupError);
    TStringList Again;
    Again.AddObject("c", new TCounted(&iFreed));
    Again.AddObject("C", new TCounted(&iFreed));  // refused: freed, "c" kept
    Again.AddObject("d", new TCounted(&iFreed));  // never added: the caller keeps it
    TObject* pNever_Added = Again.Objects(2);
    // c is added, then C is refused and its object freed (2); the throw stops before d.
    EXPECT_THROW(Refusing.AddStrings(Again), EListError);
    EXPECT_EQ(iFreed, 2);
    EXPECT_EQ(Refusing.Count(), 1);
    delete pNever_Added;
  }
  // Deleting d made 3, then sl frees a and b and Refusing frees c: 6. Source and Again do not own,
  // so nothing is freed twice.
  EXPECT_EQ(iFreed, 6);
}
