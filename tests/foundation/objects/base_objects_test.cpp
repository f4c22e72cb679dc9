/*
 * Exercises the base object classes: identified, named and tree objects, coupled objects and
 * branches. It checks their constructor defaults, the pending-action rules, and names read and
 * written through process-wide callbacks and expert mode. XML output is checked by verbosity and
 * read back, copying must keep the dynamic class, and the virtual slot order that hosts call by
 * must hold. Because callbacks and expert mode are shared process state, the fixture resets it
 * after each test.
 */
#include "foundation/objects/base_objects.h"

#include <gtest/gtest.h>

#include "support/vtable_slot.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "foundation/xml/xml_helpers.h"
#include "platform/exception.h"

namespace {
// Leaves the process-wide callbacks and expert mode as they were at load.
class BaseObjects : public ::testing::Test {
 protected:
  // Without this reset, a callback installed by one test would change names and XML element names
  // in the next.
  void TearDown() override { Reset_Foundation_State(); }
};

// A parse failure marks the test failed but still returns the document.
IXML_Document Parse(const std::string& AXML) {
  IXML_Document Doc = TXML_Document::Create();
  EXPECT_TRUE(Doc->Load_XML(AXML)) << AXML;
  return Doc;
}
}  // namespace

// Each class starts with its own TD: 0, -10000 and -10001. The "|"-separated string gives ID 12,
// TD -3 and, with its third field, the dbaModif action. A non-numeric ID raises EConvertError.
TEST_F(BaseObjects, InitialValuesOfTheConstructors) {
  TID_Object id;
  EXPECT_EQ(id.TD, 0);
  EXPECT_EQ(id.iAction, dbaAdd);
  EXPECT_EQ(id.iRight, dbrNone);
  TNamed_Object named;
  EXPECT_EQ(named.TD, -10000);
  TTree_Object tree;
  EXPECT_EQ(tree.TD, -10001);
  EXPECT_EQ(tree.iIcon, 1);
  TID_Object web("12|-3|2");
  EXPECT_EQ(web.ID, 12);
  EXPECT_EQ(web.TD, -3);
  EXPECT_EQ(web.iAction, dbaModif);
  EXPECT_THROW(TID_Object("x|1|0"), EConvertError);
}

// A modification of an object not yet added keeps dbaAdd. Deleting it cancels everything to
// dbaNone. A deletion after a modification wins, and requesting dbaNone clears any pending action.
TEST_F(BaseObjects, PendingActionRules) {
  struct {
    TDB_Action current, requested, result;
  } cases[] = {{dbaAdd, dbaModif, dbaAdd},  {dbaAdd, dbaDel, dbaNone},   {dbaNone, dbaModif, dbaModif},
               {dbaNone, dbaDel, dbaDel},   {dbaModif, dbaDel, dbaDel},  {dbaAdd, dbaNone, dbaNone}};
  for (auto& c : cases) {
    TID_Object o;
    o.iAction = c.current;
    o.Set_Action(c.requested);
    EXPECT_EQ(o.Get_Action(), c.result) << int(c.current) << "->" << int(c.requested);
  }
}

// Expert mode appends the ID to the name. A name callback returning non-empty overrides sName. A
// set-name callback receives names of stored objects and leaves sName unchanged.
TEST_F(BaseObjects, NamesThroughCallbacksAndExpertMode) {
  TNamed_Object o;
  o.Set_Name("Pump");
  o.ID = 12;
  EXPECT_EQ(o.Get_Name(), "Pump");
  Foundation_State().bExpert_Mode = true;
  EXPECT_EQ(o.Get_Name(), "Pump 12");
  Foundation_State().bExpert_Mode = false;
  Set_Callback_Get_Name([](int32_t ATD, int32_t AID) -> std::string { return AID == 12 ? "Pompe" : ""; });
  EXPECT_EQ(o.Get_Name(), "Pompe");
  // Static, so the capture-less lambda can write to it.
  static std::string sStored;
  Set_Callback_Set_Name([](int32_t, int32_t, const std::string& AName) {
    sStored = AName;
    return true;
  });
  o.Set_Name("Pompe 2");
  EXPECT_EQ(sStored, "Pompe 2");
  EXPECT_EQ(o.sName, "Pump");  // kept as a translation
  TNamed_Object unwritten;
  unwritten.Set_Name("New");  // ID 0: always stored
  EXPECT_EQ(unwritten.sName, "New");
  EXPECT_EQ(unwritten.Get_Hint(), "New");
}

// Complete writes every attribute, partial only ID and name, and values-only just the name. The
// element name comes from the callback by TD unless a name is given, and that given name wins.
TEST_F(BaseObjects, XmlAttributesByVerbosity) {
  TTree_Object o;
  o.ID = 5;
  o.sName = "P";
  o.iOrder = 3;
  struct {
    TXML_Verbosity verbosity;
    const char* xml;
  } cases[] = {
      {xmlvComplete, "<XML ID=\"5\" TD=\"-10001\" sName=\"P\" iOrder=\"3\" iIcon=\"1\"/>"},
      {xmlvPartial, "<XML ID=\"5\" sName=\"P\"/>"},
      {xmlvOnlyValues, "<XML sName=\"P\"/>"},
  };
  for (auto& c : cases) EXPECT_EQ(o.ToXML(c.verbosity, "", false, ""), c.xml);
  Set_Callback_XML_Name([](int32_t ATD) -> std::string { return ATD == -10001 ? "Node" : "XML"; });
  EXPECT_EQ(o.ToXML(xmlvOnlyValues, "", false, ""), "<Node sName=\"P\"/>");
  EXPECT_EQ(o.ToXML(xmlvOnlyValues, "", false, "Given"), "<Given sName=\"P\"/>");
}

// The markup characters and the UTF-8 letter in the name must survive escaping. A bare element
// gives TD 0 and an empty name.
TEST_F(BaseObjects, XmlRoundTripAndDefaults) {
  TTree_Object o;
  o.ID = 7;
  o.sName = "Vanne <\xC3\xA9>";
  o.iOrder = 2;
  o.ID_Parent = 3;
  o.bFolder = true;
  o.iIcon = 0;
  IXML_Document Doc = Parse(o.ToXML(xmlvComplete, "", false, ""));
  TTree_Object back(Doc->Document_Element(), "");
  EXPECT_EQ(back.ID, 7);
  EXPECT_EQ(back.TD, -10001);
  EXPECT_EQ(back.sName, o.sName);
  EXPECT_EQ(back.iOrder, 2);
  EXPECT_EQ(back.ID_Parent, 3);
  EXPECT_TRUE(back.bFolder);
  EXPECT_FALSE(back.bParent);
  EXPECT_EQ(back.iIcon, 0);  // icon 0 is an icon of its own, not the default 1
  TNamed_Object bare(Parse("<X/>")->Document_Element(), "");
  EXPECT_EQ(bare.TD, 0);
  EXPECT_EQ(bare.sName, "");
}

TEST_F(BaseObjects, CopiesKeepClassAndValues) {
  TTree_Object tree;
  tree.ID = 4;
  tree.sName = "T";
  tree.ID_Parent = 2;
  int iOther = 0;
  // The address is only stored and compared, never used as an object.
  TObject* pOther = reinterpret_cast<TObject*>(&iOther);
  TCoupled_Object coupled(&tree, pOther);
  EXPECT_EQ(coupled.ID, 4);
  EXPECT_EQ(coupled.Get_Tree_Object(), &tree);
  // The copy is still a TCoupled_Object, with the same coupled object and the tree's parent. A
  // copy of the tree object stays a plain tree object.
  std::unique_ptr<TID_Object> pCopy(coupled.Copy());
  auto* pCoupled = dynamic_cast<TCoupled_Object*>(pCopy.get());
  ASSERT_NE(pCoupled, nullptr);
  EXPECT_EQ(pCoupled->Get_Object(), pOther);
  EXPECT_EQ(pCoupled->ID_Parent, 2);
  std::unique_ptr<TID_Object> pTree(tree.Copy());
  EXPECT_NE(dynamic_cast<TTree_Object*>(pTree.get()), nullptr);
  EXPECT_EQ(dynamic_cast<TCoupled_Object*>(pTree.get()), nullptr);
}

TEST_F(BaseObjects, BranchFreesChildBranchesNotObjects) {
  TTree_Object o;
  {
    TBranch root(&o);
    // The child branch is owned by the root's list and freed with it, while o is left untouched.
    root.Get_OL_Children()->Add(new TBranch(&o));
  }
  EXPECT_EQ(o.iIcon, 1);  // still alive
}

// Hosts call the virtual operations by slot: the destructor (two slots) comes
// first, then each class's operations in their fixed order.
TEST(BaseObjectSlots, VirtualOperationsKeepTheirSlotOrder) {
  struct {
    int slot;
    const char* name;
  } cases[] = {
      {Slot(&TID_Object::Add_XML_Node), "Add_XML_Node"},
      {Slot(&TID_Object::ToXML), "ToXML"},
      {Slot(&TID_Object::Set_ID), "Set_ID"},
      {Slot(&TID_Object::Get_ID), "Get_ID"},
      {Slot(&TID_Object::Set_TD), "Set_TD"},
      {Slot(&TID_Object::Get_TD), "Get_TD"},
      {Slot(&TID_Object::Set_Right), "Set_Right"},
      {Slot(&TID_Object::Get_Right), "Get_Right"},
      {Slot(&TID_Object::Set_Action), "Set_Action"},
      {Slot(&TID_Object::Get_Action), "Get_Action"},
      {Slot(&TID_Object::Copy), "Copy"},
      {Slot(&TNamed_Object::Set_Name), "Set_Name"},
      {Slot(&TNamed_Object::Get_Name), "Get_Name"},
      {Slot(&TNamed_Object::Get_Hint), "Get_Hint"},
      {Slot(&TNamed_Object::Set_Order), "Set_Order"},
      {Slot(&TNamed_Object::Get_Order), "Get_Order"},
      {Slot(&TTree_Object::Set_ID_Parent), "Set_ID_Parent"},
      {Slot(&TTree_Object::Get_ID_Parent), "Get_ID_Parent"},
      {Slot(&TTree_Object::Set_Parent), "Set_Parent"},
      {Slot(&TTree_Object::Get_Parent), "Get_Parent"},
      {Slot(&TTree_Object::Set_Folder), "Set_Folder"},
      {Slot(&TTree_Object::Get_Folder), "Get_Folder"},
      {Slot(&TTree_Object::Set_Icon), "Set_Icon"},
      {Slot(&TTree_Object::Get_Icon), "Get_Icon"},
      {Slot(&TCoupled_Object::Get_Tree_Object), "Get_Tree_Object"},
      {Slot(&TCoupled_Object::Set_Object), "Set_Object"},
      {Slot(&TCoupled_Object::Get_Object), "Get_Object"},
  };
  // Each operation in the table must sit exactly one slot after the one before it.
  int iExpected = 2;
  for (auto& c : cases) EXPECT_EQ(c.slot, iExpected++) << c.name;
  // Overrides stay in the slots of the root class.
  EXPECT_EQ(Slot(&TNamed_Object::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
  EXPECT_EQ(Slot(&TTree_Object::Add_XML_Node), Slot(&TID_Object::Add_XML_Node));
  EXPECT_EQ(Slot(&TCoupled_Object::Copy), Slot(&TID_Object::Copy));
  // No covariant Copy: every class returns the root class, as hosts expect.
  static_assert(std::is_same_v<decltype(std::declval<TCoupled_Object&>().Copy()), TID_Object*>);
  static_assert(std::is_same_v<decltype(std::declval<TTree_Object&>().Copy()), TID_Object*>);
}
