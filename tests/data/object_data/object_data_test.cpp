// Object data in memory: the operations guarded until the arrays exist, the
// statuses against a reference, lookups whatever the array's order, values
// added and removed, the deep copy and the XML form.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/sources/sources.h"
#include "data/values/data_values.h"
#include "data_fixture.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "lumden/object_data.h"
#include "test_structure.h"

namespace {
constexpr int32_t iOT = 10, iName = 101, iMass = 102, iNotes = 103, iTab = 104, iGroup_Attribute = 105, iRange = 106,
                  iDay = 107;

class Object_Data_Memory : public ::testing::Test {
 protected:
  void SetUp() override {
    Load_Layers_Up_To<tlData>({.bXML_Tags = true});
    TTest_Structure Structure;
    Structure.Object_Type(iOT, "Pompe");
    Structure.Attribute(iName, iOT, 3, "Nom");
    Structure.Attribute(iMass, iOT, 50, "Masse");
    Structure.Attribute(iNotes, iOT, 9, "Notes");
    Structure.Attribute(iRange, iOT, 51, "Plage");
    Structure.Attribute(iDay, iOT, 80, "Jour");
    Structure.Install();
  }
  void TearDown() override { Unload_Data_As_The_Library(); }

  // Attributes (owned by the fixture) of these identifiers and codes.
  TObjectList* Attributes(std::vector<std::pair<int32_t, int32_t>> AID_TD) {
    auto List = std::make_unique<TObjectList>(true);
    for (auto [iID, iTD] : AID_TD) {
      auto* p = new TS_Attribute();
      p->ID = iID;
      p->TD = iTD;
      List->Add(p);
    }
    Lists.push_back(std::move(List));
    return Lists.back().get();
  }
  static TD_Data_String* Text(int32_t AAttribute, int32_t AObject, const std::string& AValue) {
    auto* p = new TD_Data_String();
    p->TD = iTD_String;
    p->ID_Attribute = AAttribute;
    p->ID_Object = AObject;
    p->Set_Value(AValue);
    return p;
  }
  std::vector<std::unique_ptr<TObjectList>> Lists;
};

// Checks each guarded operation on an object whose arrays were never built by Reinitialize: it
// must throw ECoded_Error 3354, and the error text must begin with the name given in the case
// table.
TEST_F(Object_Data_Memory, Guarded_Operations_Raise_3354_Naming_Themselves_Before_Reinitialize) {
  TS_Object_Data Object;
  struct TCase {
    const char* sName;
    std::function<void()> Call;
  };
  const TCase Cases[] = {
      {"Get_OL_Sub_Data", [&] { Object.Get_OL_Sub_Data(iName); }},
      {"Set_Data_Text", [&] { Object.Set_Data_Text(iName, "a", "b", "c"); }},
      {"Get_Short_Data_Text", [&] { Object.Get_Data_Short_Text(iName); }},
      {"Get_Data_Long_Text", [&] { Object.Get_Data_Long_Text(iName); }},
      {"Get_Data_Complete_Text", [&] { Object.Get_Data_Complete_Text(iName); }},
      {"Define_Statutes", [&] { Object.Define_Statutes(nullptr); }},
      {"Get_Status", [&] { Object.Get_Status(iName); }},
  };
  // Reaching ADD_FAILURE means the call returned normally; rfind(name, 0) == 0 tests that the
  // message starts with the name, not merely contains it.
  for (const TCase& C : Cases) {
    try {
      C.Call();
      ADD_FAILURE() << C.sName << " did not raise";
    } catch (const ECoded_Error& E) {
      EXPECT_EQ(E.iError_Code, 3354) << C.sName;
      EXPECT_EQ(std::string(E.what()).rfind(C.sName, 0), 0u) << E.what();
    }
  }
  // The unguarded ones answer from the value list.
  Object.ID = 7;
  Object.Add_Data(Text(iName, 7, "P-1"), false);
  EXPECT_EQ(Object.Get_Data_Count(), 1);
  EXPECT_EQ(Object.Get_Data(iName), Object.OL_Data->First());
  EXPECT_EQ(Object.Get_Data(iMass), nullptr);
}

// Reinitialize with true is expected to keep only Name and Notes from the list {Notes 9, Tab -2,
// Name 3, Group 13}, giving the ascending array {101, 103}. With false, all four stay in list
// order and bArray_Sorted is false.
TEST_F(Object_Data_Memory, Reinitialize_Sorts_And_Drops_Groups_And_Tabs_Only_When_Asked) {
  TS_Object_Data Object;
  // The value added before Reinitialize must be gone afterwards, since OL_Data is expected to be
  // empty.
  Object.Add_Data(Text(iName, 0, "freed"), false);
  TObjectList* pList = Attributes({{iNotes, 9}, {iTab, -2}, {iName, 3}, {iGroup_Attribute, 13}});
  Object.Reinitialize(pList, true);
  EXPECT_EQ(Object.Arr_ID_Attribute, (std::vector<int32_t>{iName, iNotes}));
  EXPECT_TRUE(Object.bArray_Sorted);
  EXPECT_TRUE(Object.OL_Data->Empty());
  // The text list, the statuses and the sub-lists are each sized to the two kept attributes.
  EXPECT_EQ(Object.SL_Long_Text->Count(), 2);
  EXPECT_EQ(Object.arr_Status.size(), 2u);
  EXPECT_EQ(Object.arr_OL_Data.size(), 2u);
  Object.Reinitialize(pList, false);
  EXPECT_EQ(Object.Arr_ID_Attribute, (std::vector<int32_t>{iNotes, iTab, iName, iGroup_Attribute}));
  EXPECT_FALSE(Object.bArray_Sorted);
}

// The array here is {103, 101, 102}, left unsorted, so every lookup must find an attribute by its
// position rather than by a sorted search. Texts, statuses and sub-lists are indexed by that
// position.
TEST_F(Object_Data_Memory, An_Array_Not_Sorted_Still_Finds_Each_Attribute) {
  TS_Object_Data Object;
  Object.ID = 5;
  Object.Reinitialize(Attributes({{iNotes, 9}, {iName, 3}, {iMass, 50}}), false);
  Object.Set_Data_Text(iName, "short", "long", "complete");
  Object.Set_Data_Text(999, "x", "x", "x");  // outside the array: nothing
  // iName sits at position 1 of {103, 101, 102}, so its short text lands in slot 1 of
  // SL_Short_Text.
  EXPECT_EQ(Object.SL_Short_Text->Strings(1), "short");
  EXPECT_EQ(Object.Get_Data_Short_Text(iName), "short");
  EXPECT_EQ(Object.Get_Data_Long_Text(iName), "long");
  EXPECT_EQ(Object.Get_Data_Complete_Text(iName), "complete");
  EXPECT_EQ(Object.Get_Data_Short_Text(iNotes), "");
  EXPECT_EQ(Object.Get_Data_Long_Text(999), "");
  // Position 2 holds iMass, so writing slot 2 must be read back as iMass's status. Unknown
  // identifiers read as dbaNone.
  Object.arr_Status[2] = dbaModif;
  EXPECT_EQ(Object.Get_Status(iMass), dbaModif);
  EXPECT_EQ(Object.Get_Status(iName), dbaNone);
  EXPECT_EQ(Object.Get_Status(999), dbaNone);
  // The value is filed by its ID_Attribute alone, not by its class, so it goes into iMass's
  // sub-list and into OL_Data.
  Object.Add_Data(Text(iMass, 5, "not a decimal, but its attribute"), false);
  EXPECT_EQ(Object.Get_OL_Sub_Data(iMass)->Count(), 1);
  EXPECT_TRUE(Object.Get_OL_Sub_Data(iNotes)->Empty());
  EXPECT_EQ(Object.Get_OL_Sub_Data(999), nullptr);
  EXPECT_EQ(Object.Get_Data(iMass), Object.OL_Data->First());
  // A host that reorders the array itself is followed.
  std::swap(Object.Arr_ID_Attribute[0], Object.Arr_ID_Attribute[1]);
  EXPECT_EQ(Object.Get_Data_Short_Text(iNotes), "short");
  EXPECT_EQ(Object.Get_Data_Short_Text(iName), "");
}

// Define_Statutes compares only the long texts, attribute by attribute: equal gives none,
// different gives modif, present only here gives add, present only in the reference gives del.
// Passing nullptr resets every status to dbaNone.
TEST_F(Object_Data_Memory, Statuses_Compare_Each_Long_Text_With_The_References) {
  // iTab has code 3 here, so unlike code -2 it is kept by Reinitialize.
  TObjectList* pList = Attributes({{iName, 3}, {iMass, 50}, {iNotes, 9}, {iTab, 3}});
  TS_Object_Data Object, Reference;
  Object.Reinitialize(pList, true);
  Reference.Reinitialize(pList, true);
  struct TCase {
    int32_t iAttribute;
    const char* sOwn;
    const char* sReference;
    TDB_Action iStatus;
  } Cases[] = {{iName, "same", "same", dbaNone},
               {iMass, "new", "old", dbaModif},
               {iNotes, "added", "", dbaAdd},
               {iTab, "", "removed", dbaDel}};
  for (const TCase& C : Cases) {
    // Short and complete texts stay empty, so only the long text can decide the status.
    Object.Set_Data_Text(C.iAttribute, "", C.sOwn, "");
    Reference.Set_Data_Text(C.iAttribute, "", C.sReference, "");
  }
  Object.Define_Statutes(&Reference);
  for (const TCase& C : Cases) EXPECT_EQ(Object.Get_Status(C.iAttribute), C.iStatus) << C.iAttribute;
  Object.Define_Statutes(nullptr);
  for (const TCase& C : Cases) EXPECT_EQ(Object.Get_Status(C.iAttribute), dbaNone) << C.iAttribute;

  // A reference of another array is refused, whatever its length.
  for (TObjectList* pOther : {Attributes({{iName, 3}}), Attributes({{iName, 3}, {iMass, 50}, {iNotes, 9}, {999, 3}})}) {
    TS_Object_Data Other;
    Other.Reinitialize(pOther, true);
    EXPECT_THROW(Object.Define_Statutes(&Other), EDev);
  }
  TS_Object_Data Never_Initialized;
  EXPECT_THROW(Object.Define_Statutes(&Never_Initialized), EDev);
}

// Without arrays, Add_Data with true stores a copy at a new address. Remove_Data then removes the
// given pointer and leaves the copy, which still reads "kept".
TEST_F(Object_Data_Memory, Values_Are_Added_And_Removed_With_Or_Without_The_Arrays) {
  TS_Object_Data Plain;
  TD_Data_String* pKept = Text(iName, 1, "kept");
  Plain.Add_Data(pKept, false);
  Plain.Add_Data(pKept, true);  // a copy
  ASSERT_EQ(Plain.Get_Data_Count(), 2);
  EXPECT_NE(Plain.OL_Data->Items(1), pKept);
  Plain.Remove_Data(pKept);
  ASSERT_EQ(Plain.Get_Data_Count(), 1);
  EXPECT_EQ(static_cast<TD_Data_String*>(Plain.OL_Data->First())->Get_Value(), "kept");

  TS_Object_Data Object;
  Object.Reinitialize(Attributes({{iName, 3}}), true);
  TD_Data_String* pValue = Text(iName, 1, "in its sub-list");
  Object.Add_Data(pValue, false);
  // A value whose attribute is outside the array still joins OL_Data (count 2) but no sub-list.
  // Removing a value takes it out of both its sub-list and OL_Data.
  Object.Add_Data(Text(iMass, 1, "outside the array"), false);
  EXPECT_EQ(Object.Get_OL_Sub_Data(iName)->Count(), 1);
  EXPECT_EQ(Object.Get_Data_Count(), 2);
  Object.Remove_Data(pValue);
  EXPECT_TRUE(Object.Get_OL_Sub_Data(iName)->Empty());
  EXPECT_EQ(Object.Get_Data_Count(), 1);
}

// Copy returns a TID_Object, so the test checks the dynamic type. Values and sources must be new
// objects, and each sub-list must point into the copy's OL_Data, never into the original's.
TEST_F(Object_Data_Memory, The_Deep_Copy_Owns_Its_Values_And_Sources) {
  auto Original = std::make_unique<TS_Object_Data>();
  Original->ID = 3;
  Original->sName = "P-3";
  Original->Reinitialize(Attributes({{iName, 3}, {iNotes, 9}}), true);
  Original->Add_Data(Text(iName, 3, "own"), false);
  // This value's ID_Object is 44, not 3, yet it is filed under iNotes and must be copied like the
  // others.
  Original->Add_Data(Text(iNotes, 44, "inherited from object 44"), false);
  Original->Set_Data_Text(iName, "s", "l", "c");
  Original->arr_Status[0] = dbaAdd;
  auto* pSource = new TMD_Source();
  pSource->ID_Object = 3;
  pSource->ID_Attribute = iName;
  pSource->ID_Object_Source = 9;
  Original->OL_Source->Add(pSource);

  std::unique_ptr<TID_Object> Copied(Original->Copy());
  auto* pCopy = dynamic_cast<TS_Object_Data*>(Copied.get());
  ASSERT_NE(pCopy, nullptr);
  EXPECT_EQ(pCopy->sName, "P-3");
  ASSERT_EQ(pCopy->Get_Data_Count(), 2);
  ASSERT_EQ(pCopy->OL_Source->Count(), 1);
  EXPECT_NE(pCopy->OL_Source->First(), pSource);
  EXPECT_EQ(pCopy->OL_Source->As<TMD_Source>(0)->ID_Object_Source, 9);
  // The sub-lists point at the copy's own values, the inherited one included.
  for (int32_t iAttribute : {iName, iNotes}) {
    ASSERT_EQ(pCopy->Get_OL_Sub_Data(iAttribute)->Count(), 1) << iAttribute;
    EXPECT_NE(pCopy->OL_Data->IndexOf(pCopy->Get_OL_Sub_Data(iAttribute)->First()), -1);
    EXPECT_EQ(Original->OL_Data->IndexOf(pCopy->Get_OL_Sub_Data(iAttribute)->First()), -1);
  }
  EXPECT_EQ(pCopy->Get_Data_Long_Text(iName), "l");
  EXPECT_EQ(pCopy->Get_Status(iName), dbaAdd);
  EXPECT_TRUE(pCopy->bArray_Sorted);

  // Destroying the copy first and then reading the original shows that the two own nothing in
  // common.
  Copied.reset();
  ASSERT_EQ(Original->Get_Data_Count(), 2);
  EXPECT_EQ(static_cast<TD_Data_String*>(Original->Get_Data(iName))->Get_Value(), "own");
  EXPECT_EQ(Original->OL_Source->As<TMD_Source>(0)->ID_Object_Source, 9);
}

// Set_ID rewrites the object's ID and every value's ID_Object, here from -4 to 12.
TEST_F(Object_Data_Memory, Set_ID_Gives_The_Identifier_To_Every_Value) {
  TS_Object_Data Object;
  Object.Add_Data(Text(iName, -4, "a"), false);
  Object.Add_Data(Text(iMass, -4, "b"), false);
  Object.Set_ID(12);
  EXPECT_EQ(Object.ID, 12);
  for (TObject* p : *Object.OL_Data) EXPECT_EQ(static_cast<TD_Data*>(p)->ID_Object, 12);
}

// Writes the object as a complete XML element, then reads it back through
// Create_Object_From_XML_Node. The class read back must be TS_Object_Data, and the element's ID
// must be passed down to every value and source.
TEST_F(Object_Data_Memory, The_XML_Form_Carries_Values_And_Sources_Back) {
  TS_Object_Data Object;
  Object.ID = 21;
  Object.sName = "P-21";
  Object.Add_Data(Text(iName, 21, "Pompe"), false);
  Object.Add_Data(Text(iNotes, 21, "Révisée"), false);
  auto* pSource = new TMD_Source();
  pSource->ID_Object = 21;
  pSource->ID_Attribute = iName;
  pSource->ID_Object_Source = 8;
  Object.OL_Source->Add(pSource);

  IXML_Document Document;
  Create_XML_Document("", "", Document);
  TXML_Node Element = Object.Add_XML_Node(Document, Document->Document_Element(), xmlvComplete, "", false, "");
  // The element carries other identifiers than the values', which take the object's.
  Element.Set_Attribute("ID", "22");
  std::unique_ptr<TObject> Read = Create_Object_From_XML_Node(Element, "");
  auto* pRead = dynamic_cast<TS_Object_Data*>(Read.get());
  ASSERT_NE(pRead, nullptr) << Element.XML();
  EXPECT_EQ(pRead->ID, 22);
  ASSERT_EQ(pRead->Get_Data_Count(), 2) << Element.XML();
  EXPECT_EQ(static_cast<TD_Data_String*>(pRead->Get_Data(iName))->Get_Value(), "Pompe");
  for (TObject* p : *pRead->OL_Data) EXPECT_EQ(static_cast<TD_Data*>(p)->ID_Object, 22);
  ASSERT_EQ(pRead->OL_Source->Count(), 1) << Element.XML();
  EXPECT_EQ(pRead->OL_Source->As<TMD_Source>(0)->ID_Object_Source, 8);
  EXPECT_EQ(pRead->OL_Source->As<TMD_Source>(0)->ID_Object, 22);

  // A business view holds the values in the object's element itself, without sources.
  IXML_Document View;
  Create_XML_Document("", "", View);
  TXML_Node View_Element = Object.Add_XML_Node(View, View->Document_Element(), xmlvBusiness_View, "", false, "");
  // Business view output is checked only for the absence of Data and Srcs child elements.
  for (const TXML_Node& Child : View_Element.Child_Elements()) {
    EXPECT_NE(Child.Base_Name(), "Data") << View_Element.XML();
    EXPECT_NE(Child.Base_Name(), "Srcs") << View_Element.XML();
  }
}
// Sort_OL_Object_Data(list, attribute, ascending): ascending gives 1 (no value), then 4 (lowest
// minimum, 0). Objects 3 and 2 share minimum 1, so 3 (maximum 3) comes before 2 (maximum 5).
// Descending is expected to give the exact reverse.
TEST_F(Object_Data_Memory, Sorting_By_A_Number_Puts_Objects_Without_Values_First_Then_Minimums_Then_Maximums) {
  // Object 1 has no value, 2 holds [1..5], 3 [1..3] and 4 the values [0..2] and [4..9].
  TObjectList List(true);
  // AInitialized false leaves the arrays unbuilt, so the sort must find the values through
  // OL_Data.
  auto Add_Object = [&](int32_t AID, std::vector<std::pair<double, double>> ARanges, bool AInitialized) {
    auto* p = new TS_Object_Data();
    p->ID = AID;
    if (AInitialized) p->Reinitialize(Attributes({{iRange, 51}, {iDay, 80}}), true);
    for (auto [fMin, fMax] : ARanges) {
      auto* pValue = new TD_Data_Decimal();
      pValue->TD = iTD_Interval;
      pValue->ID_Attribute = iRange;
      pValue->ID_Object = AID;
      pValue->Set_Min(fMin);
      pValue->Set_Max(fMax);
      p->Add_Data(pValue, false);
    }
    List.Add(p);
  };
  Add_Object(2, {{1, 5}}, true);
  Add_Object(4, {{0, 2}, {4, 9}}, false);  // found in its value list
  Add_Object(1, {}, true);
  Add_Object(3, {{1, 3}}, true);
  auto Order = [&] {
    std::vector<int32_t> IDs;
    for (TObject* p : List) IDs.push_back(static_cast<TS_Object_Data*>(p)->ID);
    return IDs;
  };
  Sort_OL_Object_Data(&List, iRange, true);
  EXPECT_EQ(Order(), (std::vector<int32_t>{1, 4, 3, 2}));
  Sort_OL_Object_Data(&List, iRange, false);
  EXPECT_EQ(Order(), (std::vector<int32_t>{2, 3, 4, 1}));
  // Texts and attributes the cache does not hold leave the list as it is.
  Sort_OL_Object_Data(&List, iName, true);
  Sort_OL_Object_Data(&List, 999, true);
  EXPECT_EQ(Order(), (std::vector<int32_t>{2, 3, 4, 1}));
  // Dates by their day; objects without one first.
  auto* pDate = new TD_Data_Date();
  pDate->TD = iTD_Date_Only;
  pDate->ID_Attribute = iDay;
  pDate->ID_Object = 2;
  pDate->Set_Value(45000);
  // After the descending sort, index 0 is object 2, which matches the date's ID_Object. It is the
  // only object with a date, so ascending puts it last.
  List.As<TS_Object_Data>(0)->Add_Data(pDate, false);
  Sort_OL_Object_Data(&List, iDay, true);
  EXPECT_EQ(Order().back(), 2);
}
}  // namespace
