/*
 * Exercises the object-list helpers on lists of tree objects: lookups by identifier, name and
 * parent, root-ancestor search, string lists of identifiers, filtering by parent, tree ordering,
 * modification checks, adding objects between lists, and the comparators. Each test builds its own
 * lists, and teardown resets the foundation state so nothing carries over to the next test.
 * Results are mostly read as comma-joined identifiers through IDs, so an expected order reads like
 * "3,1,2".
 */
#include "foundation/objects/object_lists.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Heap-allocates a tree object for the caller's list to own; an empty name becomes "n" plus the
// identifier, so node 6 is named "n6".
TTree_Object* Node(int32_t AID, int32_t AParent, int32_t AOrder = 0, const std::string& AName = "") {
  auto* p = new TTree_Object();
  p->ID = AID;
  p->ID_Parent = AParent;
  p->iOrder = AOrder;
  p->sName = AName.empty() ? "n" + std::to_string(AID) : AName;
  return p;
}

// Joins identifiers in list order and keeps duplicates, as the "10,9,10" check below relies on.
std::string IDs(TObjectList* AList) { return OLToStr_ID(AList, ","); }

class ObjectLists : public ::testing::Test {
 protected:
  // Runs after every test, so state the foundation keeps between calls starts fresh for the next
  // one.
  void TearDown() override { Reset_Foundation_State(); }
};
}  // namespace

TEST_F(ObjectLists, SearchesByIdentifierNameAndParent) {
  TObjectList ol;
  // Node 2 is the root and 4, 6 and 8 are its children, so the first child of 2 sits at index 1.
  for (int i : {2, 4, 6, 8}) ol.Add(Node(i, i == 2 ? 0 : 2));
  EXPECT_EQ(IndexOf_Object(&ol, 6, true), 2);
  EXPECT_EQ(IndexOf_Object(&ol, 5, true), -1);
  EXPECT_EQ(IndexOf_Object(&ol, 8, false), 3);
  // A null list gives -1 rather than failing.
  EXPECT_EQ(IndexOf_Object(nullptr, 8, false), -1);
  EXPECT_EQ(Get_Object_In_OL(&ol, 4, false), ol[1]);
  EXPECT_EQ(IndexOf_Child(&ol, 2), 1);
  EXPECT_EQ(Get_Obj_Child(&ol, 99), nullptr);

  TObjectList named;
  for (const char* s : {"Alpha", "beta", "Gamma"}) named.Add(Node(1, 0, 0, s));
  EXPECT_EQ(IndexOf_Named_Object(&named, "beta", false, true), 1);
  EXPECT_EQ(IndexOf_Named_Object(&named, "Beta", false, true), -1);  // only the case differs
  // The last flag does not relax case either: with it false, "Beta" is still not found.
  EXPECT_EQ(IndexOf_Named_Object(&named, "Beta", false, false), -1);
  // Marking "beta" deleted hides it only from searches that skip deleted objects, as the next two
  // checks show.
  named.As<TTree_Object>(1)->iAction = dbaDel;
  EXPECT_EQ(IndexOf_Named_Object(&named, "beta", true, true), -1);
  EXPECT_EQ(IndexOf_Named_Object(&named, "beta", false, false), 1);
  EXPECT_EQ(Get_Named_Object(&named, "Gamma", true, false), named[2]);
}

TEST_F(ObjectLists, SortedNameSearchFindsTheExactLiveMatchAmongNamesEqualWithoutCase) {
  // Sorted without regard to case: the three "beta"s may sit in any order.
  TObjectList named;
  // The list is sorted without regard to case; index 3 is marked deleted so its exact twin at
  // index 4 is the only live "beta".
  for (const char* s : {"alpha", "BETA", "Beta", "beta", "beta", "gamma"}) named.Add(Node(1, 0, 0, s));
  named.As<TTree_Object>(3)->iAction = dbaDel;
  struct {
    const char* sName;
    bool bSkip_Deleted;
    int iExpected;
  } Cases[] = {
      {"BETA", false, 1}, {"Beta", false, 2}, {"beta", false, 3},
      {"beta", true, 4},  // the first is deleted, its twin is live
      {"bEtA", false, -1}, {"alpha", true, 0}, {"gamma", true, 5}, {"delta", false, -1},
  };
  // Each case runs with the last flag true and false, and both must give the same index.
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string(Case.sName) + (Case.bSkip_Deleted ? " skipping deleted" : ""));
    EXPECT_EQ(IndexOf_Named_Object(&named, Case.sName, Case.bSkip_Deleted, true), Case.iExpected);
    EXPECT_EQ(IndexOf_Named_Object(&named, Case.sName, Case.bSkip_Deleted, false), Case.iExpected);
  }
  // With both exact "beta" entries deleted, neither "BETA" nor "Beta" may be taken as a match.
  named.As<TTree_Object>(4)->iAction = dbaDel;
  EXPECT_EQ(IndexOf_Named_Object(&named, "beta", true, true), -1);
}

// The root is found by climbing ID_Parent links: a root returns itself, while a chain through a
// missing parent, a loop or an unknown identifier gives null.
TEST_F(ObjectLists, RootAncestorAndLoops) {
  TObjectList ol;
  ol.Add(Node(1, 0));
  ol.Add(Node(2, 1));
  ol.Add(Node(3, 2));
  ol.Add(Node(5, 4));  // parent 4 is missing
  ol.Add(Node(6, 7));  // 6 and 7 loop
  ol.Add(Node(7, 6));
  // 3 points to 2, 2 to 1, and 1 has parent 0, so the root of 3 is ol[0].
  EXPECT_EQ(Get_Object_Parent(&ol, 3), ol[0]);
  EXPECT_EQ(Get_Object_Parent(&ol, 1), ol[0]);
  EXPECT_EQ(Get_Object_Parent(&ol, 5), nullptr);
  EXPECT_EQ(Get_Object_Parent(&ol, 6), nullptr);
  EXPECT_EQ(Get_Object_Parent(&ol, 42), nullptr);
}

TEST_F(ObjectLists, StringListsOfIdentifiers) {
  TObjectList ol;
  ol.Add(Node(10, 0));
  ol.Add(Node(9, 0));
  ol.Add(Node(10, 0));
  // Marking 9 as a folder leaves, in the list without folders, only the single distinct "10".
  ol.As<TTree_Object>(1)->bFolder = true;
  std::unique_ptr<TStringList> pAll(Create_SL_From_OL(&ol, true));
  EXPECT_EQ(pAll->Text(), "10\r\n9\r\n");  // sorted as texts, no duplicates
  std::unique_ptr<TStringList> pNo_Folders(Create_SL_From_OL(&ol, false));
  EXPECT_EQ(pNo_Folders->Count(), 1);
  EXPECT_EQ(IDs(&ol), "10,9,10");
  EXPECT_EQ(OLToStr_ID(nullptr, ","), "");

  // A string list may hold entries without objects; the entry "7" is matched by its text.
  TStringList sl;
  TNamed_Object deleted;
  deleted.ID = 5;
  deleted.iAction = dbaDel;
  TTree_Object tree;
  tree.ID = 5;
  sl.Add("7");
  sl.AddObject("x", &deleted);
  sl.AddObject("y", &tree);
  EXPECT_EQ(IndexOf_Object_In_SL(&sl, 7, nullptr, false), 0);
  // With the last flag false the deleted object at index 1 is passed over for the tree object;
  // with it true the first identifier match wins.
  EXPECT_EQ(IndexOf_Object_In_SL(&sl, 5, nullptr, false), 2);
  EXPECT_EQ(IndexOf_Object_In_SL(&sl, 5, nullptr, true), 1);
  // The class filter skips the named object, which is not a tree object.
  EXPECT_EQ(IndexOf_Object_In_SL(&sl, 5, Class_Of<TTree_Object>(), true), 2);
  EXPECT_EQ(Get_Object_In_SL(&sl, 5, Class_Of<TCoupled_Object>(), true), nullptr);
  EXPECT_EQ(IndexOf_Object_In_SL(nullptr, 5, nullptr, true), -1);
}

TEST_F(ObjectLists, FilteringByParent) {
  // 1 -> (2 -> 4), 3 ; ordered by parent for the sorted case
  struct {
    bool sorted;
    bool recursive;
    const char* expected;
  } cases[] = {{false, false, "2,3"}, {false, true, "2,4,3"}, {true, false, "2,3"}, {true, true, "2,4,3"}};
  for (auto& c : cases) {
    TObjectList ol;
    ol.Add(Node(1, 0));
    ol.Add(Node(2, 1));
    ol.Add(Node(3, 1));
    ol.Add(Node(4, 2));
    std::unique_ptr<TObjectList> p(Create_OL_Filtered_From_Parent(&ol, 1, c.sorted, false, c.recursive));
    EXPECT_EQ(IDs(p.get()), c.expected) << c.sorted << c.recursive;
    // Without the owning flag the source keeps all four objects.
    EXPECT_EQ(ol.Count(), 4);
  }
  TObjectList ol;
  ol.Add(Node(1, 0));
  ol.Add(Node(2, 1));
  ol.Add(Node(3, 2));
  // Fourth flag true: the result owns the objects, and they are taken out of the source.
  std::unique_ptr<TObjectList> pOwned(Create_OL_Filtered_From_Parent(&ol, 1, false, true, true));
  EXPECT_TRUE(pOwned->OwnsObjects());
  EXPECT_EQ(IDs(pOwned.get()), "2,3");
  EXPECT_EQ(IDs(&ol), "1");  // moved, not copied
}

// With 1 and 2 each other's parent, the recursive filter from 1 collects 2, then 1 once, and
// stops.
TEST_F(ObjectLists, FilteringStopsOnLoopingParents) {
  TObjectList ol;
  ol.Add(Node(1, 2));
  ol.Add(Node(2, 1));
  ol.Add(Node(3, 3));  // its own parent
  std::unique_ptr<TObjectList> p(Create_OL_Filtered_From_Parent(&ol, 1, false, false, true));
  EXPECT_EQ(IDs(p.get()), "2,1");
  // Node 3 is its own child; moving it out leaves only the two looped nodes in the source.
  std::unique_ptr<TObjectList> pSelf(Create_OL_Filtered_From_Parent(&ol, 3, false, true, true));
  EXPECT_EQ(IDs(pSelf.get()), "3");
  EXPECT_EQ(ol.Count(), 2);
}

// Top-level C (order 1) precedes A (order 2), and B follows its parent A.
TEST_F(ObjectLists, TreeOrder) {
  TObjectList ol;
  ol.Add(Node(1, 0, 2, "A"));
  ol.Add(Node(2, 1, 1, "B"));
  ol.Add(Node(3, 0, 1, "C"));
  Sort_Tree_OL(&ol);
  EXPECT_EQ(IDs(&ol), "3,1,2");

  TObjectList deep;
  deep.Add(Node(5, 4, 1));
  deep.Add(Node(4, 1, 2));
  deep.Add(Node(6, 1, 1));
  deep.Add(Node(1, 0, 0));
  // Nodes 9 and 1 both end at the top level with order 0; under 1 come 6 (order 1) and 4 (order
  // 2), then 5 under 4.
  deep.Add(Node(9, 77, 0));  // parent missing: top level
  Sort_Tree_OL(&deep);
  EXPECT_EQ(IDs(&deep), "9,1,6,4,5");  // equal orders: taken out last to first
}

// Looped or self-parented objects have no root, yet every object must survive the sort; only
// presence is checked, not position.
TEST_F(ObjectLists, TreeOrderKeepsEveryObjectWhenParentsLoop) {
  TObjectList ol;
  ol.Add(Node(1, 2, 1));
  ol.Add(Node(2, 1, 2));
  ol.Add(Node(3, 3, 0));
  ol.Add(Node(4, 1, 0));
  Sort_Tree_OL(&ol);
  ASSERT_EQ(ol.Count(), 4);
  std::string s = IDs(&ol);
  for (const char* id : {"1", "2", "3", "4"}) EXPECT_NE(s.find(id), std::string::npos) << s;
}

TEST_F(ObjectLists, ModificationsAndAddingObjects) {
  TObjectList ol;
  ol.Add(Node(1, 0));
  EXPECT_TRUE(Check_Modifications(&ol));  // new objects are to be added
  ol.As<TTree_Object>(0)->iAction = dbaNone;
  EXPECT_FALSE(Check_Modifications(&ol));
  EXPECT_FALSE(Check_Modifications(nullptr));

  TObjectList refs(false);
  // The reference list does not own; the fourth flag true asks for a union, so the second call
  // adds nothing.
  Add_Objects(&ol, &refs, false, false, false);
  Add_Objects(&ol, &refs, false, true, false);  // union: already there
  EXPECT_EQ(refs.Count(), 1);
  TObjectList copies(true);
  // Third flag true copies, so the owning list receives a distinct object with the same
  // identifier.
  Add_Objects(&ol, &copies, true, false, true);
  ASSERT_EQ(copies.Count(), 1);
  EXPECT_NE(copies[0], ol[0]);
  EXPECT_EQ(IDs(&copies), "1");
  // A null source with the last flag true leaves the target empty.
  Add_Objects(nullptr, &copies, false, false, true);
  EXPECT_EQ(copies.Count(), 0);

  // Onto itself: copies are appended once each; the same objects are not
  // added twice (an owning list would free them twice).
  TObjectList self(true);
  self.Add(Node(1, 0));
  self.Add(Node(2, 0));
  Add_Objects(&self, &self, true, false, false);
  ASSERT_EQ(IDs(&self), "1,2,1,2");
  EXPECT_NE(self[2], self[0]);
  Add_Objects(&self, &self, false, false, false);
  Add_Objects(&self, &self, false, true, false);
  EXPECT_EQ(self.Count(), 4);
}

// Every comparator sorts the same list: by order ascending gives 3 (1), 2 (2), 1 (3); by name
// ascending gives "a", "b", "C", so names compare without case.
TEST_F(ObjectLists, ComparatorsAndIdentifierStrings) {
  TObjectList ol;
  ol.Add(Node(3, 2, 1, "b"));
  ol.Add(Node(1, 3, 3, "C"));
  ol.Add(Node(2, 1, 2, "a"));
  struct {
    int (*compare)(TObject*, TObject*);
    const char* expected;
  } cases[] = {{Compare_ID_Asc, "1,2,3"},        {Compare_ID_Desc, "3,2,1"},        {Compare_Order_Asc, "3,2,1"},
               {Compare_Order_Desc, "1,2,3"},    {Compare_Name_Asc, "2,3,1"},       {Compare_Name_Desc, "1,3,2"},
               {Compare_ID_Parent_Asc, "2,3,1"}, {Compare_ID_Parent_Desc, "1,3,2"}};
  for (auto& c : cases) {
    ol.Sort(c.compare);
    EXPECT_EQ(IDs(&ol), c.expected);
  }
  TStringList sl;
  // One entry is expected per object.
  Add_IDs_To_SL(&ol, &sl);
  EXPECT_EQ(sl.Count(), 3);
}
