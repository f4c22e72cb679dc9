// Users groups: the rules that set their rights, their writing with rights,
// memberships and task, their deletion, XML, and the business refresh.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "foundation/xml/xml_factory.h"
#include "platform/exception.h"
#include "structure/cache/structure_cache.h"
#include "users_fixture.h"

namespace {
// Object types of the tests: 10 a business group's own type, 11 a type its
// links reach, 12 one they could reach, 13-16 the kinds that rules single out.
constexpr int32_t iOT_Own = 10, iOT_Linked = 11, iOT_Linkable = 12, iOT_Source = 13, iOT_Information = 14,
                  iOT_Associative = 15, iOT_Listing = 16, iOT_Destination = 17;
// Both attributes hang on iOT_Linkable. The text one has no link, while the enumeration goes
// through link type 50 to iOT_Destination.
constexpr int32_t iAttribute_Text = 100, iAttribute_Enumeration = 101;
}  // namespace

// Fixture with admin user 1 in group 1, a second user 5 in no group, eight object types and two
// attributes. User 1 is active and the structure is loaded.
class Users_Groups : public Users_On_Database {
 protected:
  void SetUp() override {
    Users_On_Database::SetUp();
    if (IsSkipped()) return;
    Add_User_Row(1, "admin", "Administrateur");
    Add_User_Row(5, "jpmartin", "Jean-Pierre Martin");
    Add_Group_Row(1, "Administrateurs");
    Add_Membership_Row(1, 1);
    // Each pair is a type ID and the iType stored for it. A value of 0 gives a plain type, and the
    // other values single out the kinds named on the constants.
    for (auto [iID, iKind] : std::vector<std::pair<int32_t, int32_t>>{{iOT_Own, 0},
                                                                      {iOT_Linked, 0},
                                                                      {iOT_Linkable, 0},
                                                                      {iOT_Source, 21},
                                                                      {iOT_Information, 31},
                                                                      {iOT_Associative, 81},
                                                                      {iOT_Listing, 51},
                                                                      {iOT_Destination, 0}}) {
      Execute("INSERT INTO S_Object_Type (ID_S_Object_Type, sName, ID_S_Object_Type_Parent, iOrder, iIcon, bFolder, "
              "iType, bDistinct_Names, bVisible, iTag) VALUES (" + S(iID) + ", 'T" + S(iID) + "', 0, " + S(iID) +
              ", 0, 0, " + S(iKind) + ", 1, 1, 0)");
      // Group 1 gets right 4 on every type, and right 3 on both attributes below.
      Execute("INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type) VALUES (4, 1, " +
              S(iID) + ")");
    }
    // Link type 50 runs from type 12 (iOT_Linkable) to type 17 (iOT_Destination). Through the
    // enumeration, it lets a right on iOT_Linkable reach iOT_Destination.
    Execute("INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination) "
            "VALUES (50, 'L', 12, 17)");
    for (auto [iID, iTD, iLink] : std::vector<std::tuple<int32_t, int32_t, int32_t>>{
             {iAttribute_Text, 3, 0}, {iAttribute_Enumeration, 4, 50}}) {
      // Both attributes belong to type 12. The text one uses data type 3 with no link; the
      // enumeration uses data type 4 through link 50.
      Execute("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, ID_Type_Lien, "
              "ID_Propriete_Heritee, Heritee, Type_Donnee, iTag, ID_Unite_Principale) VALUES (" + S(iID) + ", 'A" +
              S(iID) + "', 1, 0, 12, " + S(iLink) + ", 0, 0, " + S(iTD) + ", 0, 0)");
      Execute("INSERT INTO RM_Right_Attribute (iRight, ID_RM_Users_Group, ID_S_Attribute) VALUES (3, 1, " + S(iID) +
              ")");
    }
    // User 1 is made active before the structure is loaded. Groups created later count user 1 as a
    // member, as the creation test checks.
    Set_Test_Active_User(1);
    Load_Structure();
  }

  // A business group's attribute set stands in for the attribute sets' owner:
  // its object type is iOT_Own and it reaches iOT_Linked.
  void Fake_Attribute_Sets() {
    // Replaces the attribute-set hooks. A set is a plain TID_Object whose type is always iOT_Own,
    // only iOT_Linked counts as relevant, only the text attribute belongs to it, and writing it
    // just marks it dbaNone.
    auto& Calls = Structure_Upward_Calls();
    Calls.Create_Users_Group_Attribute_Set = [] { return new TID_Object(); };
    Calls.Get_Attribute_Set_ID_OT = [](TID_Object&) { return iOT_Own; };
    Calls.Set_Attribute_Set_ID_OT = [](TID_Object&, int32_t) {};
    Calls.Get_Relevancy = [](TID_Object&, int32_t AID_OT) { return AID_OT == iOT_Linked; };
    Calls.Attribute_Set_Has_Attribute = [](TID_Object&, int32_t AID) { return AID == iAttribute_Text; };
    Calls.Write_Attribute_Set = [](TID_Object& ASet, int32_t) { ASet.iAction = dbaNone; };
  }

  // AAnd is appended as is, so it must start with " AND ". An empty AAnd counts all of the group's
  // rows in ATable.
  static int Rows_Of_Group(const std::string& ATable, int32_t AID_Group, const std::string& AAnd = "") {
    return Count(ATable, "ID_RM_Users_Group = " + S(AID_Group) + AAnd);
  }
};

TEST_P(Users_Groups, TheRulesOfObjectTypeRights) {
  Fake_Attribute_Sets();
  // One row per rule: the group type, whether the group holds fraStructure, the type, an optional
  // right set first, the right asked for, whether Set_Right_Object_Type reports a change, and the
  // right read back.
  struct TCase {
    const char* sName;
    TUsers_Group_Type iType;
    bool bStructure_Right;
    int32_t iID_OT;
    TDB_Right iBefore;  // set first (dbrNone: nothing set)
    TDB_Right iRight;
    bool bChanged;
    TDB_Right iAfter;
  } Cases[] = {
      {"business own type to none", ugtBusiness, false, iOT_Own, dbrRead, dbrNone, false, dbrRead},
      {"business own type to modif", ugtBusiness, false, iOT_Own, dbrNone, dbrModif, true, dbrModif},
      {"business linked type to read", ugtBusiness, false, iOT_Linked, dbrNone, dbrRead, true, dbrRead},
      {"business linked type to none", ugtBusiness, false, iOT_Linked, dbrRead, dbrNone, false, dbrRead},
      {"business linked type to add", ugtBusiness, false, iOT_Linked, dbrRead, dbrAdd, false, dbrRead},
      {"business linked type to structure", ugtBusiness, true, iOT_Linked, dbrRead, dbrStructure, false, dbrRead},
      {"business linked type to modif", ugtBusiness, false, iOT_Linked, dbrRead, dbrModif, true, dbrModif},
      {"business linkable type to read", ugtBusiness, false, iOT_Linkable, dbrNone, dbrRead, false, dbrNone},
      {"business linkable type to modif", ugtBusiness, false, iOT_Linkable, dbrNone, dbrModif, false, dbrNone},
      {"business source type to read", ugtBusiness, false, iOT_Source, dbrNone, dbrRead, true, dbrRead},
      {"business source type to add", ugtBusiness, false, iOT_Source, dbrNone, dbrAdd, false, dbrNone},
      {"source type to add", ugtStandard, false, iOT_Source, dbrNone, dbrAdd, false, dbrNone},
      {"information type to add", ugtStandard, false, iOT_Information, dbrNone, dbrAdd, false, dbrNone},
      {"associative type to add", ugtStandard, false, iOT_Associative, dbrNone, dbrAdd, false, dbrNone},
      {"listing type to add", ugtStandard, false, iOT_Listing, dbrNone, dbrAdd, true, dbrAdd},
      {"structure without the structure right", ugtStandard, false, iOT_Linkable, dbrNone, dbrStructure, false,
       dbrNone},
      {"structure with the structure right", ugtStandard, true, iOT_Linkable, dbrNone, dbrStructure, true,
       dbrStructure},
      {"the same right again", ugtStandard, false, iOT_Linkable, dbrRead, dbrRead, false, dbrRead},
      {"no object type", ugtStandard, false, 0, dbrNone, dbrRead, false, dbrNone},
  };
  // Across the cases, a business group lowers no right. Beyond its own type, it gains read or
  // modify only on types Get_Relevancy accepts, plus read on source types. Add is refused on
  // source, information and associative types but allowed on listing ones. Structure needs
  // fraStructure. A repeated right, or type 0, reports no change.
  for (const TCase& c : Cases) {
    // Each case starts from a new group, so rights never carry over between cases.
    TRM_Users_Group Group;
    Group.Set_Type(c.iType);
    if (c.bStructure_Right) Group.Add_Function_Right(fraStructure);
    if (c.iBefore != dbrNone) {
      // The starting right must itself be accepted; otherwise the case would start from a state it
      // did not set.
      ASSERT_TRUE(Group.Set_Right_Object_Type(c.iID_OT, c.iBefore)) << c.sName;
    }
    EXPECT_EQ(Group.Set_Right_Object_Type(c.iID_OT, c.iRight), c.bChanged) << c.sName;
    // Type 0 has no right to read back.
    if (c.iID_OT > 0) {
      EXPECT_EQ(Group.Get_Object_Type_Right(c.iID_OT), c.iAfter) << c.sName;
    }
  }
}

TEST_P(Users_Groups, ATypeRightCarriesItsDeductions) {
  Fake_Attribute_Sets();
  TRM_Users_Group Business;
  Business.Set_Type(ugtBusiness);
  // The business group's read on iOT_Linked is accepted because the faked relevancy admits that
  // type.
  ASSERT_TRUE(Business.Set_Right_Object_Type(iOT_Linked, dbrRead));
  TRM_Right_Object_Type* pLinked = Business.Get_Right_Object_Type(iOT_Linked, false);
  // The right on linked objects follows the type right, while the right on new objects is left at
  // dbrNone.
  EXPECT_EQ(pLinked->iRight_Lkd_Object, dbrRead);
  EXPECT_EQ(pLinked->iRight_New_Object, dbrNone) << "objects reached by the links get theirs from the refresh";
  // Add stays refused for the business group on a type that is not its own.
  EXPECT_FALSE(Business.Set_Right_Object_Type(iOT_Linked, dbrAdd));

  TRM_Users_Group Standard;
  ASSERT_TRUE(Standard.Set_Right_Object_Type(iOT_Linkable, dbrModif));
  // For a standard group, modify on the type gives dbrStructure on new objects and passes modify
  // down to the type's text attribute.
  EXPECT_EQ(Standard.Get_Right_Object_Type(iOT_Linkable, false)->iRight_New_Object, dbrStructure);
  EXPECT_EQ(Standard.Get_Attribute_Right(iAttribute_Text, iOT_Linkable), dbrModif);
  // The enumeration's destination becomes readable, once.
  EXPECT_EQ(Standard.Get_Object_Type_Right(iOT_Destination), dbrRead);
  // A business group keeps its right on the attributes of its set.
  EXPECT_FALSE(Business.Set_Right_Attribute(iAttribute_Text, iOT_Linkable, dbrNone));
  // Attribute ID 0 is refused.
  EXPECT_FALSE(Standard.Set_Right_Attribute(0, iOT_Linkable, dbrRead));
}

TEST_P(Users_Groups, ANewGroupReadsTheSourceInformationAndPortalTypesUnlessItIsAUsersOwn) {
  // The new group already counts the active user 1 as a member and starts with read on the source
  // and information types.
  std::unique_ptr<TRM_Users_Group> pStandard(Create_Users_Group(ugtStandard));
  EXPECT_TRUE(pStandard->Owns_User(1));
  EXPECT_EQ(pStandard->Get_Object_Type_Right(iOT_Source), dbrRead);
  EXPECT_EQ(pStandard->Get_Object_Type_Right(iOT_Information), dbrRead);
  // A user's own group gets no such rights; it takes ugtUser as its type and records user 5 as its
  // user.
  std::unique_ptr<TRM_Users_Group> pOwn(Create_Users_Group_From_User(5, "Jean-Pierre Martin"));
  EXPECT_EQ(pOwn->Get_Right_Object_Type(iOT_Source, false), nullptr);
  EXPECT_EQ(pOwn->Get_Type(), ugtUser);
  EXPECT_EQ(pOwn->Get_ID_User(), 5);
  // The login the name gives, jpmartin, is already user 5's, so the group login takes the next
  // suffix, _2, behind the ugu_ prefix.
  EXPECT_EQ(pOwn->Get_Login(), "ugu_jpmartin_2") << "jpmartin is the user's login";
  // Both the active user and the owning user are members.
  EXPECT_TRUE(pOwn->Owns_User(1));
  EXPECT_TRUE(pOwn->Owns_User(5));
}

TEST_P(Users_Groups, FunctionRightsAreOneRowEach) {
  std::unique_ptr<TRM_Users_Group> pGroup(Create_Users_Group(ugtStandard));
  pGroup->sName = "Engineers";
  // fraRights and fruModels are stored as iRight 1 and 8, as the counts below show.
  pGroup->Add_Function_Right(fraRights);
  pGroup->Add_Function_Right(fruModels);
  pGroup->Write();
  ASSERT_GT(pGroup->ID, 0);
  EXPECT_EQ(Rows_Of_Group("RM_Right_Function", pGroup->ID), 2);
  EXPECT_EQ(Rows_Of_Group("RM_Right_Function", pGroup->ID, " AND iRight IN (1, 8)"), 2);
  // Removing fruModels and writing again with dbaModif leaves only the row with iRight 1.
  pGroup->Remove_Function_Right(fruModels);
  pGroup->Set_Action(dbaModif);
  pGroup->Write();
  EXPECT_EQ(Rows_Of_Group("RM_Right_Function", pGroup->ID), 1);
  EXPECT_EQ(Rows_Of_Group("RM_Right_Function", pGroup->ID, " AND iRight = 1"), 1);
}

TEST_P(Users_Groups, WrittenEndToEndThenDeletedWithAllItsRows) {
  // Two objects of iOT_Linkable give a right on that type two objects to reach.
  Add_Object(500, iOT_Linkable, "P1");
  Add_Object(501, iOT_Linkable, "P2");
  std::unique_ptr<TRM_Users_Group> pGroup(Create_Users_Group(ugtStandard));
  pGroup->sName = "Engineers";
  pGroup->Add_User(5);
  pGroup->Add_Function_Right(fraRights);
  pGroup->Set_Right_Object_Type(iOT_Linkable, dbrRead);
  pGroup->Set_Task_Enabled(true);
  // One Write adds the group, its member, its rights and its task, then leaves the action at
  // dbaNone.
  pGroup->Write();
  const int32_t iID = pGroup->ID;
  ASSERT_GT(iID, 0);
  EXPECT_EQ(pGroup->Get_Action(), dbaNone);
  // The changed type right gave its objects and attributes their rows, once.
  EXPECT_EQ(Rows_Of_Group("RM_Right_Object", iID), 2);
  EXPECT_EQ(Rows_Of_Group("RM_Right_Attribute", iID, " AND iRight = 1"), 2);
  // Writing again with dbaModif and nothing changed adds no duplicate rows.
  pGroup->Set_Action(dbaModif);
  pGroup->Write();
  EXPECT_EQ(Rows_Of_Group("RM_Right_Object", iID), 2);
  EXPECT_EQ(Rows_Of_Group("RM_Right_Attribute", iID), 2);
  // Raising the type right to dbrModif rewrites the existing object and attribute rows in place.
  // Their rights become 4 and 3, while their counts stay at two.
  ASSERT_TRUE(pGroup->Set_Right_Object_Type(iOT_Linkable, dbrModif));
  pGroup->Write();
  EXPECT_EQ(Rows_Of_Group("RM_Right_Object", iID, " AND iRight = 4"), 2);
  EXPECT_EQ(Rows_Of_Group("RM_Right_Attribute", iID, " AND iRight = 3"), 2);
  EXPECT_EQ(Rows_Of_Group("RM_Right_Object", iID), 2);
  // The task is the group's.
  EXPECT_EQ(Rows_Of_Group("S_Task", iID), 1);
  // The task row carries the group's ID, and its description includes the group's name.
  EXPECT_EQ(pGroup->Get_Task()->Get_ID_Users_Group(), iID);
  EXPECT_NE(pGroup->Get_Task()->Get_Description().find("Engineers"), std::string::npos);

  // A deleted membership leaves the list.
  pGroup->Remove_User(5, true);
  // Removal takes the user off the list at once and marks the group dbaModif; the Write then
  // deletes the membership row.
  EXPECT_FALSE(pGroup->Owns_User(5));
  EXPECT_EQ(pGroup->Get_Action(), dbaModif);
  pGroup->Write();
  EXPECT_EQ(pGroup->Get_Users_Group_User(5), nullptr);
  EXPECT_EQ(Count("RM_Users_Group_User", "ID_RM_User = 5"), 0);

  // The member is added back first, so the deletion below must remove a membership row too.
  pGroup->Add_User(5);
  pGroup->Write();
  // Deleting the group removes its rows from every listed table.
  pGroup->Set_Action(dbaDel);
  pGroup->Write();
  for (const char* sTable : {"RM_Users_Group", "RM_Users_Group_User", "RM_Right_Function", "RM_Right_Object_Type",
                             "RM_Right_Object", "RM_Right_Attribute", "S_Task"})
    EXPECT_EQ(Rows_Of_Group(sTable, iID), 0) << sTable;
  // Group 1's membership of user 1 from SetUp is untouched.
  EXPECT_EQ(Count("RM_Users_Group_User", "ID_RM_Users_Group = 1"), 1) << "other groups keep theirs";
}

TEST_P(Users_Groups, AWriteThatFailsHalfWayLeavesTheGroupAsItWas) {
  // Attribute sets are faked so a business group can be created; their write is then made to
  // throw.
  Fake_Attribute_Sets();
  std::vector<int32_t> Written_For;
  Structure_Upward_Calls().Write_Attribute_Set = [](TID_Object&, int32_t) {
    throw Exception("the attribute set could not be written");
  };
  // The group keeps the active user 1 and adds user 5, so two memberships wait to be written.
  std::unique_ptr<TRM_Users_Group> pGroup(Create_Users_Group(ugtBusiness));
  pGroup->sName = "Buyers";
  pGroup->Add_User(5);
  ASSERT_NE(pGroup->Get_Attribute_Set(), nullptr);
  // Write throws from the attribute set, and the group's in-memory state stays as before the call.
  // Its ID is 0, its action is dbaAdd, and every membership and right is still unnumbered and
  // unbound.
  EXPECT_THROW(pGroup->Write(), Exception);
  EXPECT_EQ(pGroup->ID, 0);
  EXPECT_EQ(pGroup->Get_Action(), dbaAdd);
  for (TObject* p : *pGroup->Get_OL_Users_Group_User()) {
    EXPECT_EQ(static_cast<TRM_Users_Group_User*>(p)->ID, 0);
    EXPECT_EQ(static_cast<TRM_Users_Group_User*>(p)->Get_ID_Users_Group(), 0);
    EXPECT_EQ(static_cast<TRM_Users_Group_User*>(p)->Get_Action(), dbaAdd);
  }
  for (TObject* p : *pGroup->Get_OL_Right_OT()) EXPECT_EQ(static_cast<TRM_Right*>(p)->ID_Users_Group, 0);
  // Only SetUp's group 1 and its single membership are in the tables, so nothing of the failed
  // write was kept.
  EXPECT_EQ(Count("RM_Users_Group"), 1);
  EXPECT_EQ(Count("RM_Users_Group_User"), 1);

  // The second hook records the ID it is called with and marks the set written.
  Structure_Upward_Calls().Write_Attribute_Set = [&](TID_Object& ASet, int32_t AID) {
    Written_For.push_back(AID);
    ASet.iAction = dbaNone;
  };
  // A retry on the same object succeeds. The attribute set is written exactly once, with the ID
  // the group has just been given, and both memberships now have rows.
  pGroup->Write();
  ASSERT_GT(pGroup->ID, 0);
  EXPECT_EQ(Written_For, std::vector<int32_t>{pGroup->ID});
  EXPECT_EQ(Count("RM_Users_Group_User", "ID_RM_Users_Group = " + S(pGroup->ID)), 2);
  EXPECT_EQ(pGroup->Get_Action(), dbaNone);
}

TEST_P(Users_Groups, ThroughXML) {
  std::unique_ptr<TRM_Users_Group> pGroup(Create_Users_Group(ugtStandard));
  // The ID is set by hand because the group is never written; the round trip goes through ToXML
  // and Create_Object_From_XML.
  pGroup->ID = 7;
  pGroup->sName = "Engineers";
  pGroup->sDescription = "Design office";
  pGroup->Add_User(5);
  pGroup->Add_Function_Right(fruModels);
  pGroup->Set_Right_Object_Type(iOT_Linkable, dbrRead);
  std::unique_ptr<TObject> pRead(Create_Object_From_XML(pGroup->ToXML(xmlvBusiness_View, "", false, ""), ""));
  auto* pGroup_Read = dynamic_cast<TRM_Users_Group*>(pRead.get());
  ASSERT_NE(pGroup_Read, nullptr);
  EXPECT_EQ(pGroup_Read->Get_Description(), "Design office");
  EXPECT_TRUE(pGroup_Read->Get_Function_Right(fruModels));
  EXPECT_FALSE(pGroup_Read->Get_Function_Right(fraRights));
  // The two members are user 5 and the active user 1 that creation added.
  EXPECT_EQ(pGroup_Read->Get_OL_Users_Group_User()->Count(), 2);
  EXPECT_TRUE(pGroup_Read->Owns_User(5));
  EXPECT_EQ(pGroup_Read->Get_OL_Right_OT()->Count(), pGroup->Get_OL_Right_OT()->Count());
  EXPECT_EQ(pGroup_Read->Get_OL_Right_Attribute()->Count(), pGroup->Get_OL_Right_Attribute()->Count());
  for (TObject* p : *pGroup_Read->Get_OL_Right_Attribute()) EXPECT_NE(dynamic_cast<TRM_Right_Attribute*>(p), nullptr);
  // Object rights are not loaded in the read group, and a disabled task is read back disabled.
  EXPECT_FALSE(pGroup_Read->Get_Right_Object_Loaded());
  EXPECT_FALSE(pGroup_Read->Get_Task_Enabled());
  // An enabled task travels with the group and keeps its description.
  pGroup->Get_Task()->Set_Description("Nightly");
  pGroup->Set_Task_Enabled(true);
  EXPECT_EQ(pGroup->Get_Task()->Get_Description(), "Nightly");
  std::unique_ptr<TObject> pRead_Task(Create_Object_From_XML(pGroup->ToXML(xmlvBusiness_View, "", false, ""), ""));
  auto* pWith_Task = dynamic_cast<TRM_Users_Group*>(pRead_Task.get());
  ASSERT_NE(pWith_Task, nullptr);
  EXPECT_TRUE(pWith_Task->Get_Task_Enabled());
  EXPECT_EQ(pWith_Task->Get_Task()->Get_Description(), "Nightly");
  // A copy is whole and apart.
  std::unique_ptr<TID_Object> pCopy(pGroup->Copy());
  auto* pGroup_Copy = static_cast<TRM_Users_Group*>(pCopy.get());
  EXPECT_NE(pGroup_Copy->Get_Task(), pGroup->Get_Task());
  EXPECT_EQ(pGroup_Copy->Get_OL_Users_Group_User()->Count(), 2);
  pGroup_Copy->Set_Action(dbaAdd);
  for (TObject* p : *pGroup_Copy->Get_OL_Right_OT()) EXPECT_EQ(static_cast<TID_Object*>(p)->iAction, dbaAdd);
}

TEST_P(Users_Groups, TheBusinessRefreshKeepsWhatTheLinksReach) {
  std::unique_ptr<TRM_Users_Group> pStandard(Create_Users_Group(ugtStandard));
  // A standard group refuses the links' refresh with 3358.
  EXPECT_EQ(Error_Code_Of([&] { pStandard->Define_Lkd_Objects_Rights(); }), 3358);
  Fake_Attribute_Sets();
  std::unique_ptr<TRM_Users_Group> pGroup(Create_Users_Group(ugtBusiness));
  pGroup->sName = "Buyers";
  pGroup->Write();
  // With no Reach_Business_Objects hook set yet, the business group's refresh fails with a nonzero
  // code.
  EXPECT_NE(Error_Code_Of([&] { pGroup->Define_Lkd_Objects_Rights(); }), 0) << "not available yet";
  Add_Object(600, iOT_Own, "Start");
  Add_Object(601, iOT_Linked, "Reached");
  Add_Object(602, iOT_Linkable, "Elsewhere");
  Add_Object(603, iOT_Source, "A source");
  // Rows with right 1 are placed for the start, the unreached linkable object and the source, but
  // not for 601. The refresh therefore has to add one row and drop one.
  for (int32_t iObject : {600, 602, 603})
    Execute("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (1, " + S(pGroup->ID) +
            ", " + S(iObject) + ")");
  ASSERT_TRUE(pGroup->Set_Right_Object_Type(iOT_Linked, dbrRead));
  pGroup->Write();
  // The hook reports 600 as a starting object and 601, of type iOT_Linked, as reached.
  Structure_Upward_Calls().Reach_Business_Objects = [](TRM_Users_Group&) {
    TBusiness_Reach Reach;
    Reach.Starting_Objects = {600};
    Reach.Reached_Objects = {{601, iOT_Linked}};
    return Reach;
  };
  // After the refresh, the starting object keeps its row and 601 gains one with right 1. 602 loses
  // its row because nothing reaches it, and the source 603 keeps its row.
  pGroup->Define_Lkd_Objects_Rights();
  const std::string sGroup = " AND ID_RM_Users_Group = " + S(pGroup->ID);
  EXPECT_EQ(Count("RM_Right_Object", "ID_S_Object = 600" + sGroup), 1) << "a starting object";
  EXPECT_EQ(Count("RM_Right_Object", "ID_S_Object = 601 AND iRight = 1" + sGroup), 1) << "reached";
  EXPECT_EQ(Count("RM_Right_Object", "ID_S_Object = 602" + sGroup), 0) << "no longer reached";
  EXPECT_EQ(Count("RM_Right_Object", "ID_S_Object = 603" + sGroup), 1) << "sources are not the links' business";
  // A reached object of a type the group has no right on.
  Structure_Upward_Calls().Reach_Business_Objects = [](TRM_Users_Group&) {
    TBusiness_Reach Reach;
    Reach.Reached_Objects = {{602, iOT_Destination}};
    return Reach;
  };
  EXPECT_EQ(Error_Code_Of([&] { pGroup->Define_Lkd_Objects_Rights(); }), 3359);
}

// Instantiates every TEST_P of this fixture for the two backends.
LUMDEN_ON_BOTH_BACKENDS(Users_Groups);
