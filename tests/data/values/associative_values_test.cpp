// Associative link values: their associative objects matched against the
// stored ones, marked for deletion, compared; and the associative objects'
// own operations.
#include <gtest/gtest.h>

#include <memory>

#include "data/values/link_values.h"
#include "data_fixture.h"

namespace {
// An associative value of object 1 holding objects towards the given right
// objects, each with the key given (0: never written) and its action.
struct TAssociation {
  int32_t iKey;
  int32_t iRight;
  TDB_Action iAction;
};
// Builds a value of object 1 holding one associative object from object 1 towards each iRight. Key
// and action are written straight into the fields, so each object starts in exactly the state the
// case gives. Example: {0, 5, dbaAdd} is a new object towards 5, and {12, 6, dbaNone} is a stored
// one, unchanged.
std::unique_ptr<TD_Data_Link_Ass> Associative_Value(std::initializer_list<TAssociation> AObjects) {
  auto Value = std::make_unique<TD_Data_Link_Ass>();
  Value->ID_Object = 1;
  for (const TAssociation& A : AObjects) {
    TS_Object_Associative* pObject = Create_Object_Associative(1, A.iRight);
    pObject->ID = A.iKey;
    pObject->iAction = A.iAction;
    Value->Get_OL_Object()->Add(pObject);
  }
  return Value;
}
// Reads the list item at AIndex as an associative object; each call below passes an index the test
// has already checked or built.
TS_Object_Associative* Object_At(TD_Data_Link_Ass& AValue, int AIndex) {
  return AValue.Get_OL_Object()->As<TS_Object_Associative>(AIndex);
}

TEST(AssociativeValues, Deleting_Drops_Unwritten_Objects_And_Marks_Written_Ones) {
  auto Value = Associative_Value({{0, 5, dbaAdd}, {12, 6, dbaNone}});
  // Key 0 with dbaAdd makes the value itself dbaModif, although the other object is unchanged.
  EXPECT_EQ(Value->Get_Action(), dbaModif);  // one object is new
  // Deleting the value touches its objects one by one. The unwritten object towards 5 leaves the
  // list, and the stored key 12 stays, marked dbaDel. The value is still dbaModif because it has a
  // deletion to write.
  Value->Set_Action(dbaDel);
  ASSERT_EQ(Value->Get_OL_Object()->Count(), 1);
  EXPECT_EQ(Object_At(*Value, 0)->ID, 12);
  EXPECT_EQ(Object_At(*Value, 0)->Get_Action(), dbaDel);
  EXPECT_EQ(Value->Get_Action(), dbaModif);
}

TEST(AssociativeValues, Objects_Are_Matched_By_Key_Then_By_Right_Object) {
  // The stored side holds keys 20, 21 and 22, towards right objects 5, 6 and 7.
  auto Stored = Associative_Value({{20, 5, dbaNone}, {21, 6, dbaNone}, {22, 7, dbaNone}});
  // 20 by key; the new one towards 6 takes 21's key; 7 is no longer wanted.
  auto Value = Associative_Value({{20, 5, dbaNone}, {0, 6, dbaAdd}, {0, 8, dbaAdd}, {0, 9, dbaNone}});
  // Attaches a value of another attribute (77) to the first object, to check that matching keeps
  // an object's own values.
  auto* pOwn_Value = new TD_Data_String();
  pOwn_Value->ID_Attribute = 77;
  Object_At(*Value, 0)->OL_Data->Add(pOwn_Value);
  // Trace: 20 matches by key and stays unchanged. The new object towards 6 takes key 21 and
  // becomes unchanged. The new object towards 8 stays an add. The unchanged, keyless one towards 9
  // is dropped. The stored 22 returns, marked dbaDel.
  Value->Update_Lists(Stored.get());
  TObjectList& Objects = *Value->Get_OL_Object();
  ASSERT_EQ(Objects.Count(), 4);  // the unmatched unchanged one went, the stored 22 came back
  EXPECT_EQ(Object_At(*Value, 0)->ID, 20);
  EXPECT_EQ(Object_At(*Value, 0)->Get_Action(), dbaNone);
  EXPECT_EQ(Object_At(*Value, 1)->ID, 21);
  EXPECT_EQ(Object_At(*Value, 1)->Get_Action(), dbaNone);
  EXPECT_EQ(Object_At(*Value, 2)->Get_ID_Object_Right(), 8);
  EXPECT_EQ(Object_At(*Value, 2)->Get_Action(), dbaAdd);
  EXPECT_EQ(Object_At(*Value, 3)->ID, 22);
  EXPECT_EQ(Object_At(*Value, 3)->Get_Action(), dbaDel);
  EXPECT_EQ(Object_At(*Value, 0)->OL_Data->Count(), 1);  // values of other attributes stay

  auto Fresh = Associative_Value({{0, 5, dbaAdd}, {30, 6, dbaNone}, {31, 7, dbaDel}});
  // With no stored list, key 30 (unchanged) and key 31 (deleted) both go, since there is nothing
  // to write for them.
  Fresh->Update_Lists(nullptr);  // nothing stored: only new objects are written
  ASSERT_EQ(Fresh->Get_OL_Object()->Count(), 1);
  EXPECT_EQ(Object_At(*Fresh, 0)->Get_ID_Object_Right(), 5);
}

TEST(AssociativeValues, Comparisons_Go_Pair_By_Pair) {
  auto A = Associative_Value({{1, 5, dbaNone}, {2, 6, dbaNone}});
  auto B = Associative_Value({{1, 5, dbaNone}, {2, 6, dbaNone}});
  EXPECT_TRUE(A->SameValue(B.get(), true));
  // The pairs are compared in list order, so a right object that differs in one pair makes the
  // whole value differ.
  Object_At(*B, 1)->Set_ID_Object_Right(7);
  EXPECT_FALSE(A->SameValue(B.get(), true));
  Object_At(*B, 1)->Set_ID_Object_Right(6);
  // Setting iAction directly marks the pair deleted even though its right object is the same
  // again, and that alone makes the values differ.
  Object_At(*B, 1)->iAction = dbaDel;
  EXPECT_FALSE(A->SameValue(B.get(), true));
  // A value with fewer objects never matches.
  auto C = Associative_Value({{1, 5, dbaNone}});
  EXPECT_FALSE(A->SameValue(C.get(), true));
  TD_Data_Link Plain;
  // A plain link value of another class differs even when the second argument is false.
  EXPECT_FALSE(A->SameValue(&Plain, false));
}

TEST(AssociativeValues, The_Values_Object_Is_The_Left_Object_Of_Its_Associative_Objects) {
  auto Value = Associative_Value({{0, 5, dbaAdd}, {0, 6, dbaAdd}});
  // Setting the value's object also moves the left object of every associative object it holds.
  Value->Set_ID_Object(44);
  EXPECT_EQ(Value->ID_Object, 44);
  EXPECT_EQ(Object_At(*Value, 0)->Get_ID_Object_Left(), 44);
  EXPECT_EQ(Object_At(*Value, 1)->Get_ID_Object_Left(), 44);
  std::unique_ptr<TID_Object> Copy(Value->Copy());
  auto* pCopy = dynamic_cast<TD_Data_Link_Ass*>(Copy.get());
  ASSERT_NE(pCopy, nullptr);
  EXPECT_TRUE(pCopy->SameValue(Value.get(), true));
  // The copy holds new objects, not pointers shared with the original.
  EXPECT_NE(pCopy->Get_OL_Object()->Items(0), Value->Get_OL_Object()->Items(0));  // objects copied
}

TEST(AssociativeValues, Associative_Objects_Are_Created_And_Found_By_Right_Object) {
  std::unique_ptr<TS_Object_Associative> Object(Create_Object_Associative(3, 4));
  // A newly created associative object is a pending add with no key, and its data code is 1200.
  EXPECT_EQ(Object->Get_TD(), 1200);
  EXPECT_EQ(Object->Get_Action(), dbaAdd);
  EXPECT_EQ(Object->ID, 0);
  EXPECT_EQ(Object->Get_ID_Object_Left(), 3);
  EXPECT_EQ(Object->Get_ID_Object_Right(), 4);
  TObjectList Empty;
  // An empty list and a null list both give nullptr.
  EXPECT_EQ(Get_Object_Associative(&Empty, 4), nullptr);
  EXPECT_EQ(Get_Object_Associative(nullptr, 4), nullptr);
  auto Value = Associative_Value({{0, 5, dbaAdd}, {0, 6, dbaAdd}, {0, 6, dbaAdd}});
  // With two objects towards 6, the one found is the first in list order, at index 1, not the one
  // at index 2.
  EXPECT_EQ(Get_Object_Associative(Value->Get_OL_Object(), 6), Object_At(*Value, 1));
  std::unique_ptr<TID_Object> Copy(Object->Copy());
  auto* pCopy = dynamic_cast<TS_Object_Associative*>(Copy.get());
  ASSERT_NE(pCopy, nullptr);
  EXPECT_EQ(pCopy->Get_ID_Object_Right(), 4);
}
}  // namespace
