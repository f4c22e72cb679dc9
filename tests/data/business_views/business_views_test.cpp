// Business views over a two-level fixture on both backends: the roots, the
// linked nodes per node and level, what the user may not read, the refresh of
// a node, the hint, the paths by which an object is reached, and statement
// counts that do not grow with the nodes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "attribute_sets/attribute_sets_fixture.h"
#include "data/business_views/business_views.h"
#include "foundation/database/temp_tables.h"
#include "lumden/data_reader.h"
#include "lumden/data_values.h"
#include "lumden/link_values.h"
#include "lumden/object_paths.h"
#include "lumden/structure_cache.h"

namespace {
using namespace attribute_sets_fixture;
using object_fixture::iGroup_A;
using object_fixture::iOT_Machine;
using object_fixture::iOT_Note;

// Machines hold notes (24, link type 40) and feed machines (25, link type
// 41); notes have a text (26). View 1 over machines: level 1 the notes with
// level 2 their text under it, level 3 the machines fed with level 4 their
// notes under it.
constexpr int32_t iNotes = 24, iFeeds = 25, iText = 26;
// The object keys used below; the folder holds the compressor.
constexpr int32_t iFolder = 99, iPump = 100, iValve = 101, iCompressor = 102;
constexpr int32_t iAlpha = 200, iBeta = 201, iSecret_Note = 202;

class Business_Views : public Attribute_Sets_On_Database {
 protected:
  void SetUp() override {
    Attribute_Sets_On_Database::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Link type 40 goes from machines to notes and 41 from machines to machines.
    Execute("INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
            "bMultiplicity, bMultiplicity_Inv, bAssociativity) VALUES (40, 'Notes', " + S(iOT_Machine) + ", " +
            S(iOT_Note) + ", 1, 1, 0)");
    Execute("INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
            "bMultiplicity, bMultiplicity_Inv, bAssociativity) VALUES (41, 'Feeds', " + S(iOT_Machine) + ", " +
            S(iOT_Machine) + ", 1, 1, 0)");
    // Two link-valued attributes on machines, tied to link types 40 and 41, and a text attribute
    // on notes.
    Typed_Attribute(iNotes, "Notes", iOT_Machine, 121, 40);
    Typed_Attribute(iFeeds, "Feeds", iOT_Machine, 121, 41);
    Typed_Attribute(iText, "Text", iOT_Note, 3, 0);
    Set_Row(1, astBusiness_View);
    Level_Row(1, 1, "NULL", iNotes, 0);
    Level_Row(2, 1, "1", iText, 0);
    Level_Row(3, 1, "NULL", iFeeds, 1);
    Level_Row(4, 1, "3", iNotes, 0);
    // Only the folder, pump and valve have no parent, so they are the roots.
    Readable({iFolder, "Dossier", "NULL", iOT_Machine, true, 0});
    Readable({iPump, "Pompe", "NULL", iOT_Machine, false, 1});
    Readable({iValve, "Vanne", "NULL", iOT_Machine, false, 2});
    Readable({iCompressor, "Compresseur", S(iFolder), iOT_Machine, false, 0});
    Readable({iAlpha, "Alpha", "NULL", iOT_Note});
    Readable({iBeta, "Beta", "NULL", iOT_Note});
    // The secret note goes through Object rather than Readable; the tests expect the user to get
    // no node for it.
    Object({iSecret_Note, "Secret", "NULL", iOT_Note});
    // The pump's notes are inserted Beta first, yet the results list Alpha before Beta.
    for (int32_t iNote : {iBeta, iAlpha, iSecret_Note}) Link(40, iPump, iNote);
    Link(40, iCompressor, iAlpha);
    // The valve feeds the pump, which gives the pump a second path, through the valve.
    Link(41, iValve, iPump);
    Execute("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur, Search_Value) VALUES (" + S(iAlpha) +
            ", " + S(iText) + ", 'texte A', 'TEXTE A')");
    Load_Structure();
    // What login makes for the user: the path search climbs through its link table.
    Create_User_Temp_Tables();
  }
  // Like the fixture's Attribute, but with an object type and link type, and it always gives group
  // A a right.
  static void Typed_Attribute(int32_t AID, const std::string& AName, int32_t AID_OT, int32_t ATD, int32_t ALink_Type) {
    Execute("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, ID_Type_Lien, "
            "Type_Donnee, Heritee) VALUES (" + S(AID) + ", '" + AName + "', " + S(AID) + ", 0, " + S(AID_OT) + ", " +
            S(ALink_Type) + ", " + S(ATD) + ", 0)");
    Execute("INSERT INTO RM_Right_Attribute (iRight, ID_RM_Users_Group, ID_S_Attribute) VALUES (3, " + S(iGroup_A) +
            ", " + S(AID) + ")");
  }
  static void Link(int32_t ALink_Type, int32_t ASource, int32_t ADestination) {
    Execute("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (" + S(ALink_Type) + ", " +
            S(ASource) + ", " + S(ADestination) + ")");
  }
  // A node as its key, parent key and level key, compared as a whole.
  struct TNode {
    int32_t iID, iParent, iLevel;
    bool operator==(const TNode&) const = default;
  };
  // Also checks that each node belongs to set 1 and carries the business-view node code.
  static std::vector<TNode> Nodes_Of(TObjectList* AList) {
    std::vector<TNode> v;
    for (TObject* p : *AList) {
      auto* pNode = static_cast<TBV_Object*>(p);
      EXPECT_EQ(pNode->Get_ID_Attribute_Set(), 1);
      EXPECT_EQ(pNode->TD, iTD_BV_Object);
      v.push_back({pNode->ID, pNode->ID_Parent, pNode->Get_ID_Attribute_Set_Level()});
    }
    return v;
  }
  static std::vector<std::vector<int32_t>> Paths_Of(TObjectList* AList) {
    std::vector<std::vector<int32_t>> v;
    for (TObject* p : *AList) v.push_back(static_cast<TPath*>(p)->arr_ID);
    return v;
  }
};

TEST_P(Business_Views, WithoutParentNorAllLevelsTheRootsAtLevelZero) {
  std::unique_ptr<TObjectList> Roots(Create_OL_BV_Object_Children(nullptr, Get_Business_View(1), false));
  // The compressor sits inside the folder, so it is not among the roots.
  EXPECT_EQ(Nodes_Of(Roots.get()), (std::vector<TNode>{{iFolder, 0, 0}, {iPump, 0, 0}, {iValve, 0, 0}}));
  auto* pPump = static_cast<TBV_Object*>(Roots->Items(1));
  auto* pNotes = dynamic_cast<TD_Data_Link*>(pPump->Get_Data(iNotes));
  ASSERT_NE(pNotes, nullptr) << "the values its child levels follow";
  // The secret note 202 is left out of the pump's linked notes.
  EXPECT_EQ(pNotes->Get_SL_ID_Object_Lkd()->Delimited_Text(","), "200,201");
  EXPECT_EQ(pPump->Get_Hint().find("Caractéristique"), std::string::npos) << "a top-level object's own hint";
}

TEST_P(Business_Views, AllLevelsGiveTheRootsThenLinkedNodesByNamePerNode) {
  std::unique_ptr<TObjectList> Nodes(Create_OL_BV_Object_Children(nullptr, Get_Business_View(1), true));
  // The roots, then the compressor under the folder, the pump's notes at level 1, the pump reached
  // from the valve at level 3, and Alpha again under the compressor.
  EXPECT_EQ(Nodes_Of(Nodes.get()), (std::vector<TNode>{{iFolder, 0, 0},
                                                       {iPump, 0, 0},
                                                       {iValve, 0, 0},
                                                       {iCompressor, iFolder, 0},
                                                       {iAlpha, iPump, 1},
                                                       {iBeta, iPump, 1},
                                                       {iPump, iValve, 3},
                                                       {iAlpha, iCompressor, 1}}))
      << "the note the user cannot read gives no node; Alpha is under each machine that reaches it";
  // Index 4 is Alpha under the pump; its text comes through level 2.
  auto* pAlpha = static_cast<TBV_Object*>(Nodes->Items(4));
  auto* pText = dynamic_cast<TD_Data_String*>(pAlpha->Get_Data(iText));
  ASSERT_NE(pText, nullptr);
  EXPECT_EQ(pText->Get_Value(), "texte A");
  EXPECT_EQ(pAlpha->Get_Name(), "Alpha");
  EXPECT_EQ(pAlpha->Get_Hint().rfind("Caractéristique lien utilisée : Notes.\r\n", 0), 0u) << pAlpha->Get_Hint();

  // Below a linked node: the level under its own.
  auto* pFed = static_cast<TBV_Object*>(Nodes->Items(6));
  std::unique_ptr<TObjectList> Below(Create_OL_BV_Object_Children(pFed, Get_Business_View(1), false));
  EXPECT_EQ(Nodes_Of(Below.get()), (std::vector<TNode>{{iAlpha, iPump, 4}, {iBeta, iPump, 4}}));

  // Below a top-level folder: its children at level 0, then what they link to.
  auto* pFolder = static_cast<TBV_Object*>(Nodes->Items(0));
  std::unique_ptr<TObjectList> In_Folder(Create_OL_BV_Object_Children(pFolder, Get_Business_View(1), false));
  EXPECT_EQ(Nodes_Of(In_Folder.get()), (std::vector<TNode>{{iCompressor, iFolder, 0}}));
}

TEST_P(Business_Views, UpdatingANodeChangesOnlyWhatDiffers) {
  std::unique_ptr<TObjectList> Roots(Create_OL_BV_Object_Children(nullptr, Get_Business_View(1), false));
  auto* pPump = static_cast<TBV_Object*>(Roots->Items(1));
  std::unique_ptr<TObjectList> Same(Create_OL_Data_From_Object(Get_OT_OL_Attribute(iOT_Machine), iPump, false,
                                                                armRight_Link));
  // Data equal to what the node holds changes nothing and returns false.
  EXPECT_FALSE(Update_BV_Object(pPump, Same.get()));
  ASSERT_NE(pPump->Get_Data(iNotes), nullptr);

  // With Beta's link gone, only Alpha (200) is left among the pump's notes.
  Execute("DELETE FROM Lien WHERE ID_Entite_Destination = " + S(iBeta));
  std::unique_ptr<TObjectList> Fewer(Create_OL_Data_From_Object(Get_OT_OL_Attribute(iOT_Machine), iPump, false,
                                                                 armRight_Link));
  EXPECT_TRUE(Update_BV_Object(pPump, Fewer.get()));
  EXPECT_EQ(static_cast<TD_Data_Link*>(pPump->Get_Data(iNotes))->Get_SL_ID_Object_Lkd()->Delimited_Text(","), "200");

  TObjectList None(true);
  EXPECT_TRUE(Update_BV_Object(pPump, &None)) << "the value it had goes";
  EXPECT_EQ(pPump->Get_Data(iNotes), nullptr);
  EXPECT_FALSE(Update_BV_Object(pPump, &None)) << "and nothing is added";

  // A freshly built node holds no data, so updating it with Same adds the notes and returns true.
  std::unique_ptr<TBV_Object> pFresh(Create_BV_Object(pPump, 0, 1));
  EXPECT_EQ(pFresh->ID, iPump);
  EXPECT_EQ(pFresh->Get_Name(), "Pompe");
  EXPECT_EQ(pFresh->ID_OT, iOT_Machine);
  EXPECT_TRUE(Update_BV_Object(pFresh.get(), Same.get()));
  EXPECT_NE(pFresh->Get_Data(iNotes), nullptr);
}

TEST_P(Business_Views, PathsByWhichAnObjectIsReachedEachOnce) {
  std::unique_ptr<TObjectList> To_Alpha(Create_OL_Path_From_Business_View(1, iAlpha));
  // Alpha is reached through the folder and compressor, directly from the pump, and from the valve
  // through the pump.
  EXPECT_EQ(Paths_Of(To_Alpha.get()), (std::vector<std::vector<int32_t>>{{iFolder, iCompressor, iAlpha},
                                                                         {iPump, iAlpha},
                                                                         {iValve, iPump, iAlpha}}));
  std::unique_ptr<TObjectList> To_Pump(Create_OL_Path_From_Business_View(1, iPump));
  EXPECT_EQ(Paths_Of(To_Pump.get()), (std::vector<std::vector<int32_t>>{{iPump}, {iValve, iPump}}))
      << "its tree path first";
  std::unique_ptr<TObjectList> To_Compressor(Create_OL_Path_From_Business_View(1, iCompressor));
  EXPECT_EQ(Paths_Of(To_Compressor.get()), (std::vector<std::vector<int32_t>>{{iFolder, iCompressor}}));
  // A view key with no set gives no path.
  EXPECT_TRUE(std::unique_ptr<TObjectList>(Create_OL_Path_From_Business_View(77, iAlpha))->Empty());
}

TEST_P(Business_Views, StatementsDoNotGrowWithTheNodes) {
  // Writes ACount machines in three statements: their rows, group A's read rights and a Notes link
  // from each to Alpha.
  auto Add_Machines = [](int32_t AFirst, int32_t ACount) {
    std::string sObjects, sRights, sLinks;
    for (int32_t i = AFirst; i < AFirst + ACount; ++i) {
      sObjects += std::string(sObjects.empty() ? "" : ",") + "(" + S(i) + ", 'M" + S(i) + "', NULL, 0, 0, 0, " +
                  S(iOT_Machine) + ", 0, 0)";
      sRights += std::string(sRights.empty() ? "" : ",") + "(1, " + S(iGroup_A) + ", " + S(i) + ")";
      sLinks += std::string(sLinks.empty() ? "" : ",") + "(40, " + S(i) + ", " + S(iAlpha) + ")";
    }
    Execute("INSERT INTO Entite (ID_Entite, Nom, ID_Pere, Ordre, A_Des_Enfants, Dossier, ID_Type_Entite, "
            "ID_Proprietaire, iTag) VALUES " + sObjects);
    Execute("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES " + sRights);
    Execute("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES " + sLinks);
  };
  // Returns how many statements the call ran.
  auto Count_Statements = [&](const std::function<void()>& ACall) {
    const int64_t iBefore = Statements();
    ACall();
    return Statements() - iBefore;
  };
  // The returned lists are freed right away; only their statement counts matter.
  auto Children = [] { delete Create_OL_BV_Object_Children(nullptr, Get_Business_View(1), true); };
  auto Paths = [] { delete Create_OL_Path_From_Business_View(1, iAlpha); };
  Add_Machines(1000, 10);
  const int64_t iChildren_10 = Count_Statements(Children), iPaths_10 = Count_Statements(Paths);
  // Adds 990 more machines; equal counts show that no statement runs per node.
  Add_Machines(2000, 990);
  EXPECT_EQ(Count_Statements(Children), iChildren_10);
  EXPECT_EQ(Count_Statements(Paths), iPaths_10);
}

TEST_P(Business_Views, AnAssociativeLevelIsClimbedThroughItsLeftAndRightAttributes) {
  // Machines are made of notes through compositions (type 5): 33 on machines
  // (122 through 60), 34 back to the machine (60), 35 to the note (61).
  Execute("INSERT INTO S_Object_Type (ID_S_Object_Type, sName, iOrder, iIcon, bFolder, iType, bDistinct_Names, "
          "bVisible, iTag) VALUES (5, 'Composition', 5, 105, 0, 81, 0, 1, 0)");
  Execute("INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type) VALUES (2, " + S(iGroup_A) +
          ", 5)");
  // Both link types start at the composition type 5, ending at machines (60) and notes (61), and
  // are flagged associative.
  for (int32_t iLink_Type : {60, 61})
    Execute("INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
            "bMultiplicity, bMultiplicity_Inv, bAssociativity) VALUES (" + S(iLink_Type) + ", 'C" + S(iLink_Type) +
            "', 5, " + S(iLink_Type == 60 ? iOT_Machine : iOT_Note) + ", 0, 1, 1)");
  // The machines' attribute 33 goes through link 60.
  Typed_Attribute(33, "Composition", iOT_Machine, 122, 60);
  Typed_Attribute(34, "Composé", 5, 121, 60);
  Typed_Attribute(35, "Composant", 5, 121, 61);
  Set_Row(2, astBusiness_View);
  Level_Row(5, 2, "NULL", 33, 0);
  Readable({300, "C-1", "NULL", 5});
  // Composition C-1 ties the compressor to Beta.
  Link(60, 300, iCompressor);
  Link(61, 300, iBeta);
  Load_Structure();
  ASSERT_TRUE(Get_Attribute_Associativity(33));
  ASSERT_EQ(Get_Ass_Attribute_ID_OT_Right(33), iOT_Note);
  std::unique_ptr<TObjectList> To_Beta(Create_OL_Path_From_Business_View(2, iBeta));
  // The path leads from the compressor straight to Beta; the composition object is not part of it.
  EXPECT_EQ(Paths_Of(To_Beta.get()), (std::vector<std::vector<int32_t>>{{iFolder, iCompressor, iBeta}}));
}

// Runs every test of this fixture once per backend.
LUMDEN_ON_BOTH_BACKENDS(Business_Views);
}  // namespace
