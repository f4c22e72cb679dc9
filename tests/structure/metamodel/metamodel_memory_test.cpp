// Metamodel classes in memory: type names, Set_TD, the XML round trip through
// the object factory, and the attribute filter over the loaded cache.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "foundation/objects/type_names.h"
#include "foundation/xml/xml_factory.h"
#include "structure/metamodel/attributes.h"
#include "structure/metamodel/link_types.h"
#include "structure/metamodel/metamodel_functions.h"
#include "structure/metamodel/object_types.h"
#include "structure_fixture.h"

namespace {
// Loads the layers up to the structure layer with XML tags and no database; the tests build their
// own lists and may point the structure cache at them.
class Metamodel_Memory : public ::testing::Test {
 protected:
  void SetUp() override { Load_Layers_Up_To<tlStructure>({.bXML_Tags = true}); }
  void TearDown() override {
    // The cache lists borrowed by the tests are theirs.
    Structure_State().rOL_Object_Type = nullptr;
    Structure_State().rOL_Attribute = nullptr;
    Unload_As_The_Library();
  }
  // Sets the code through Set_TD so that the folder flags follow it, then adds the attribute to
  // Attributes, where lookups by inheritance find it.
  TS_Attribute* Add_Attribute(int32_t AID, int32_t ATD) {
    auto* p = new TS_Attribute();
    p->ID = AID;
    p->Set_TD(ATD);
    Attributes.Add(p);
    return p;
  }
  TObjectList Attributes{true};
  TObjectList Link_Types{true};
};

// A link attribute's name ends with its link type's multiplicity, with bMultiplicity for code 121
// and bMultiplicity_Inv for 122; a list is put in braces, and an inherited attribute takes a "#"
// and its source's name, or "Inconnu (ID)" when that source is missing, as with 42.
TEST_F(Metamodel_Memory, Type_Names_Mark_Inheritance_Lists_And_Links) {
  auto* pLink_Type = new TS_Link_Type();
  pLink_Type->ID = 5;
  pLink_Type->bMultiplicity = false;
  pLink_Type->bMultiplicity_Inv = true;
  Link_Types.Add(pLink_Type);
  TS_Attribute* pForward = Add_Attribute(1, 121);
  pForward->ID_Link_Type = 5;
  TS_Attribute* pBackward = Add_Attribute(2, 122);
  pBackward->ID_Link_Type = 5;
  TS_Attribute* pList = Add_Attribute(3, 3);
  pList->bList = true;
  TS_Attribute* pCopy = Add_Attribute(4, 3);
  pCopy->bInherited = true;
  pCopy->ID_Attribute_Inheritage = 3;
  TS_Attribute* pOrphan = Add_Attribute(6, 3);
  pOrphan->bInherited = true;
  pOrphan->ID_Attribute_Inheritage = 42;

  struct TCase {
    TS_Attribute* pAttribute;
    std::string sExpected;
  };
  for (const TCase& C : {TCase{pForward, TDToStr(121) + " 1"}, {pBackward, TDToStr(122) + " N"},
                         {pList, "{" + TDToStr(3) + "}"}, {pCopy, "#{" + TDToStr(3) + "}"},
                         {pOrphan, "#Inconnu (42)"}})
    EXPECT_EQ(Get_Attribute_TD_Name(C.pAttribute, &Attributes, &Link_Types), C.sExpected) << C.pAttribute->ID;
  // With associativity set, the forward name gains " -o- ", and multiplicity now gives N rather
  // than 1.
  pLink_Type->bAssociativity = true;
  pLink_Type->bMultiplicity = true;
  EXPECT_EQ(Get_Attribute_TD_Name(pForward, &Attributes, &Link_Types), TDToStr(121) + " -o- N");
  // Without lists the loaded cache is asked; none is loaded here.
  EXPECT_EQ(Get_Attribute_TD_Name(pCopy, nullptr, nullptr), "#Inconnu (3)");
  // Attribute 3 is the list attribute, so the copy's name becomes "#{...}" once the cache points
  // at Attributes.
  Structure_State().rOL_Attribute = &Attributes;
  EXPECT_EQ(Get_Attribute_TD_Name(pCopy, nullptr, nullptr), "#{" + TDToStr(3) + "}");
}

TEST_F(Metamodel_Memory, Tabs_And_Groups_Become_Folders) {
  // Codes -2 and 13 set the folder and parent flags with icon 0, and 50 sets neither and gives
  // icon 1.
  for (int32_t iTD : {-2, 13, 50}) {
    TS_Attribute Attribute;
    Attribute.Set_TD(iTD);
    const bool bFolder = iTD != 50;
    EXPECT_EQ(Attribute.bFolder, bFolder) << iTD;
    EXPECT_EQ(Attribute.bParent, bFolder) << iTD;
    EXPECT_EQ(Attribute.iIcon, bFolder ? 0 : 1) << iTD;
  }
  TS_Attribute Attribute;
  // A NaN upper bound is stored as +infinity, meaning no bound.
  Attribute.Set_Upper_Bound(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(Attribute.fUpper_Bound, std::numeric_limits<double>::infinity());
}

TEST_F(Metamodel_Memory, Items_Come_Back_Through_The_Object_Factory) {
  TS_Object_Type Object_Type;
  Object_Type.ID = 7;
  Object_Type.sName = "Pompe";
  Object_Type.bVisible = false;
  Object_Type.SL_Process->Add("P1");
  Object_Type.SL_Process->Add("P2");
  TS_Attribute* pTab = Add_Attribute(10, -2);
  pTab->sName = "Tab";
  TS_Attribute* pNumber = Add_Attribute(11, 51);
  pNumber->ID_Parent = 10;
  pNumber->iPrecision = 0;
  pNumber->ID_Unit = 3;
  pNumber->SL_ID_Unit->Add("3");
  pNumber->SL_ID_Unit->Add("8");
  Object_Type.OL_Tab->Add(pTab);
  Object_Type.OL_Attribute->Add(pTab);
  Object_Type.OL_Attribute->Add(pNumber);

  // The complete XML carries the tabs as child elements, yet reading it back leaves OL_Attribute
  // empty, while bVisible and the process list survive; xmlvOnlyValues leaves bVisible out.
  const std::string sXML = Object_Type.ToXML(xmlvComplete, "", false, "");
  EXPECT_NE(sXML.find("Tab"), std::string::npos) << "its tabs are child elements";
  std::unique_ptr<TObject> Read(Create_Object_From_XML(sXML, ""));
  auto* pRead = dynamic_cast<TS_Object_Type*>(Read.get());
  ASSERT_NE(pRead, nullptr);
  EXPECT_FALSE(pRead->bVisible);
  EXPECT_EQ(pRead->SL_Process->Delimited_Text(","), "P1,P2");
  EXPECT_EQ(pRead->OL_Attribute->Count(), 0) << "child elements are not read";
  EXPECT_EQ(Object_Type.ToXML(xmlvOnlyValues, "", false, "").find("bVisible"), std::string::npos);

  // An attribute keeps its code, a precision of 0 and its unit list through the round trip, and a
  // tab read back is a folder again.
  std::unique_ptr<TObject> Number(Create_Object_From_XML(pNumber->ToXML(xmlvComplete, "", false, ""), ""));
  auto* pNumber_Read = dynamic_cast<TS_Attribute*>(Number.get());
  ASSERT_NE(pNumber_Read, nullptr);
  EXPECT_EQ(pNumber_Read->TD, 51);
  EXPECT_EQ(pNumber_Read->iPrecision, 0);
  EXPECT_EQ(pNumber_Read->SL_ID_Unit->Delimited_Text(","), "3,8");
  std::unique_ptr<TObject> Tab(Create_Object_From_XML(pTab->ToXML(xmlvComplete, "", false, ""), ""));
  ASSERT_NE(dynamic_cast<TS_Attribute*>(Tab.get()), nullptr);
  EXPECT_TRUE(dynamic_cast<TS_Attribute*>(Tab.get())->bFolder);

  // Units from "sIDs_Unit" are read as integers or refused.
  std::unique_ptr<TObject> From_Text(Create_Object_From_XML(
      "<DDec ID=\"1\" TD=\"-4\" TD_Data=\"50\" sIDs_Unit=\"4|5\"/>", ""));
  EXPECT_EQ(dynamic_cast<TS_Attribute*>(From_Text.get())->SL_ID_Unit->Delimited_Text(","), "4,5");
  // A unit list entry that is not an integer makes the read raise error 4095.
  EXPECT_EQ(Error_Code_Of([] {
              std::unique_ptr<TObject> p(
                  Create_Object_From_XML("<DDec TD=\"-4\" TD_Data=\"50\" sIDs_Unit=\"4|x\"/>", ""));
            }),
            4095);

  TS_Link_Type Link_Type;
  Link_Type.ID = 9;
  Link_Type.sName = "LT";
  std::unique_ptr<TObject> Link(Create_Object_From_XML(Link_Type.ToXML(xmlvComplete, "", false, ""), ""));
  auto* pLink = dynamic_cast<TS_Link_Type*>(Link.get());
  ASSERT_NE(pLink, nullptr);
  EXPECT_EQ(pLink->sName, "LT");
}

// Without a cache, attribute 0 raises 4095 and an unknown ID such as 99 gives an empty list.
TEST_F(Metamodel_Memory, The_Attribute_Filter_Uses_The_Cache) {
  EXPECT_EQ(Error_Code_Of([] { delete Create_OL_Attribute_Filtered(0, true, false); }), 4095);
  std::unique_ptr<TObjectList> Unknown(Create_OL_Attribute_Filtered(99, true, false));
  EXPECT_EQ(Unknown->Count(), 0);

  TObjectList Object_Types(true);
  auto* pObject_Type = new TS_Object_Type();
  pObject_Type->ID = 1;
  Object_Types.Add(pObject_Type);
  TS_Attribute* pTab = Add_Attribute(10, -2);
  TS_Attribute* pGroup = Add_Attribute(11, 13);
  TS_Attribute* pPlain = Add_Attribute(12, 1);
  TS_Attribute* pCopy = Add_Attribute(13, 1);
  pCopy->bInherited = true;
  pGroup->ID_Parent = 10;
  pPlain->ID_Parent = 11;
  pCopy->ID_Parent = 11;
  for (TObject* p : Attributes) {
    static_cast<TS_Attribute*>(p)->ID_OT = 1;
    pObject_Type->OL_Attribute->Add(p);
  }
  Structure_State().rOL_Object_Type = &Object_Types;
  Structure_State().rOL_Attribute = &Attributes;
  // Under tab 10 lie group 11 and, below it, 12 and its copy 13: all three come back with the
  // second argument true, two when the third argument also leaves out the inherited copy, and only
  // group 11 when the second argument is false.
  std::unique_ptr<TObjectList> All(Create_OL_Attribute_Filtered(10, true, false));
  EXPECT_EQ(All->Count(), 3);
  std::unique_ptr<TObjectList> Own(Create_OL_Attribute_Filtered(10, true, true));
  EXPECT_EQ(Own->Count(), 2);
  std::unique_ptr<TObjectList> Direct(Create_OL_Attribute_Filtered(10, false, false));
  EXPECT_EQ(Direct->Count(), 1);
  (void)pTab;
}
}  // namespace
