// The structure cache: what one user's rights let through, the derived lists
// and tables, and loads that run twice, fail late or are re-entered.
#include "structure/cache/structure_cache.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/database/connection_errors.h"
#include "foundation/startup/startup.h"
#include "lumden/progress.h"
#include "platform/exception.h"
#include "structure/languages/languages.h"
#include "structure_fixture.h"

namespace {
// Shorthand for std::to_string, used to splice numbers into the SQL built by the fixture helpers.
std::string S(int32_t A) { return std::to_string(A); }

// Records what the load tells the host; a step may run a callback.
class TRecording_Out : public IOut {
 public:
  // Keeps the announced maximum and counts starts, so a test can check that one load starts its
  // progress exactly once.
  void Start(int32_t AMax, const std::string&) override {
    iMax = AMax;
    ++iStarted;
  }
  // Adds the amounts passed rather than counting calls, so iSteps is the total progress reported.
  // On_Step lets a test act in the middle of a load.
  void Step(int32_t ASteps, const std::string&) override {
    iSteps += ASteps;
    if (On_Step) On_Step();
  }
  void Finish() override { ++iFinished; }

  // A test resets these counters by assigning a fresh object, which also clears On_Step.
  int32_t iMax = 0, iSteps = 0, iStarted = 0, iFinished = 0;
  std::function<void()> On_Step;
};

// A null list gives an empty vector. The cast expects every item to derive from TID_Object.
std::vector<int32_t> IDs_Of(TObjectList* AList) {
  std::vector<int32_t> v;
  if (AList)
    for (TObject* p : *AList) v.push_back(dynamic_cast<TID_Object*>(p)->ID);
  return v;
}

// The user belongs to groups A and B. Group 12 is created with no members.
constexpr int32_t iUser = 5;
constexpr int32_t iGroup_A = 10, iGroup_B = 11;
}  // namespace

class Structure_Cache_On_Database : public Structure_On_Database {
 protected:
  // Returns early when the base setup failed or skipped the case. Otherwise it fills the database,
  // makes user 5 active and installs the recording out, so every load in the test reports to Out.
  void SetUp() override {
    Structure_On_Database::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Fill();
    Set_Test_Active_User(iUser);
    Out = std::make_shared<TRecording_Out>();
    Set_LUMDEN_Out_Object(Out);
  }
  // The out object is removed before the base teardown, so no later load reports into a destroyed
  // fixture.
  void TearDown() override {
    Set_LUMDEN_Out_Object(nullptr);
    Structure_On_Database::TearDown();
  }

  static void Object_Type(int32_t AID, const std::string& AName, int32_t AParent, int32_t AKind, bool AVisible,
                          int32_t AOrder, int32_t ATag = 0) {
    Execute("INSERT INTO S_Object_Type (ID_S_Object_Type, sName, ID_S_Object_Type_Parent, iOrder, iIcon, bFolder, "
            "iType, bDistinct_Names, bVisible, iTag) VALUES (" + S(AID) + ", '" + AName + "', " + S(AParent) + ", " +
            S(AOrder) + ", " + S(AID + 100) + ", 0, " + S(AKind) + ", 1, " + (AVisible ? "1" : "0") + ", " + S(ATag) +
            ")");
  }
  static void OT_Right(int32_t AGroup, int32_t AID_OT, int32_t ARight) {
    Execute("INSERT INTO RM_Right_Object_Type (iRight, ID_RM_Users_Group, ID_S_Object_Type) VALUES (" + S(ARight) +
            ", " + S(AGroup) + ", " + S(AID_OT) + ")");
  }
  // Link types are named 'L' plus their ID. The three flags are written through S, so they become
  // 0 or 1.
  static void Link_Type(int32_t AID, int32_t ASource, int32_t ADestination, bool AMultiplicity,
                        bool AMultiplicity_Inv, bool AAssociativity) {
    Execute("INSERT INTO S_Link_Type (ID_S_Link_Type, sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, "
            "bMultiplicity, bMultiplicity_Inv, bAssociativity) VALUES (" + S(AID) + ", 'L" + S(AID) + "', " +
            S(ASource) + ", " + S(ADestination) + ", " + S(AMultiplicity) + ", " + S(AMultiplicity_Inv) + ", " +
            S(AAssociativity) + ")");
  }
  // With a right of group A unless told otherwise.
  static void Attribute(int32_t AID, int32_t AID_OT, int32_t AParent, int32_t ATD, int32_t AOrder,
                        int32_t ALink_Type = 0, int32_t ASource = 0, bool ARight = true, int32_t ATag = 0) {
    Execute("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Ordre, ID_Pere, ID_Type_Entite, ID_Type_Lien, "
            "ID_Propriete_Heritee, Heritee, Type_Donnee, iTag, ID_Unite_Principale) VALUES (" + S(AID) + ", 'A" +
            S(AID) + "', " + S(AOrder) + ", " + S(AParent) + ", " + S(AID_OT) + ", " + S(ALink_Type) + ", " +
            S(ASource) + ", " + (ASource ? "1" : "0") + ", " + S(ATD) + ", " + S(ATag) + ", " + (ATD == 5 ? "7" : "0") +
            ")");
    // Every right written here is right 3 for group A.
    if (ARight)
      Execute("INSERT INTO RM_Right_Attribute (iRight, ID_RM_Users_Group, ID_S_Attribute) VALUES (3, " + S(iGroup_A) +
              ", " + S(AID) + ")");
  }

  // One user in two groups (and a third group without them); the comments
  // say what the rights let through.
  static void Fill() {
    // Builds the user, the three groups and the memberships of the user in groups A and B only.
    Execute("INSERT INTO RM_User (ID_RM_User, sLogin) VALUES (" + S(iUser) + ", 'u')");
    for (int32_t iGroup : {iGroup_A, iGroup_B, 12})
      Execute("INSERT INTO RM_Users_Group (ID_RM_Users_Group, sName, iType) VALUES (" + S(iGroup) + ", 'G" +
              S(iGroup) + "', 0)");
    for (int32_t iGroup : {iGroup_A, iGroup_B})
      Execute("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (" + S(iGroup) + ", " +
              S(iUser) + ")");

    Object_Type(1, "Machine", 0, 0, true, 2);
    OT_Right(iGroup_A, 1, 1);
    OT_Right(iGroup_B, 1, 3);  // the highest right of the two groups
    Object_Type(2, "Secret", 0, 0, true, 5);
    OT_Right(12, 2, 4);  // not a group of the user
    Object_Type(3, "Part", 1, 0, true, 1);
    OT_Right(iGroup_A, 3, 2);
    // The portal has kind 61 and is invisible. It is readable only through group B.
    Object_Type(4, "Portal", 0, 61, false, 9);
    OT_Right(iGroup_B, 4, 1);
    Object_Type(5, "Users", 0, 11, true, 6);  // no right: only the database knows it
    Object_Type(6, "Sources", 0, 21, true, 7);
    // Tasks carries the task tag, which is how Get_ID_OT_Task finds 7.
    Object_Type(7, "Tasks", 0, 0, true, 3, ottTask);
    // Both kind-81 types are associative. Type 20 gets only a left attribute (200), so the load
    // drops it. Type 21 gets both sides (211 and 212) and stays.
    Object_Type(20, "Broken association", 0, 81, true, 1);
    Object_Type(21, "Assembly", 0, 81, true, 2);
    for (int32_t iOT : {6, 7, 20, 21}) OT_Right(iGroup_A, iOT, 1);

    Link_Type(50, 1, 3, true, false, false);
    Link_Type(51, 1, 3, false, false, false);  // no link attribute in Machine
    Link_Type(52, 1, 2, false, false, false);  // to an unreadable type
    Link_Type(53, 1, 3, false, true, false);   // its backward attribute is unreadable
    // Links 61 and 62 chain Machine to Assembly to Part, so 111 crosses Assembly 21 with left 211
    // and right 212.
    Link_Type(60, 1, 20, false, false, true);
    Link_Type(61, 1, 21, false, false, true);
    Link_Type(62, 21, 3, false, false, true);

    // Data type -2 marks the tab root: type 1's only tab is 100, and 101 reports 100 as its tab.
    Attribute(100, 1, 0, -2, 1);
    Attribute(101, 1, 100, 3, 1, 0, 0, true, atTask_Author);
    Attribute(102, 1, 100, 13, 9, 0, 0, false);  // unreadable group...
    Attribute(103, 1, 102, 3, 1);                // ...drops its child
    Attribute(104, 1, 103, 3, 1);                // ...and grandchild
    Attribute(105, 2, 0, -2, 1);                 // on an unreadable type
    // Under 100 the kept children in order are 101 (1), 106 (2), 107 (3), 111 (4) and 112 (5).
    // Counting 100 first from 0, 112 sits at absolute order 5. The order-8 and order-9 children
    // are all dropped.
    Attribute(106, 1, 100, 121, 2, 50);
    Attribute(107, 1, 100, 3, 3, 50, 302);  // inherited through 106
    Attribute(108, 1, 100, 3, 8, 51, 302);  // inherited without link attribute
    Attribute(109, 1, 100, 121, 8, 52);     // far end unreadable
    Attribute(110, 1, 100, 121, 8, 60);     // to the broken association
    Attribute(111, 1, 100, 121, 4, 61);
    Attribute(112, 1, 100, 121, 5, 53);
    // 113 and 114 are each other's parent. Neither is in the complete list.
    Attribute(113, 1, 114, 3, 8);  // parents of each other
    Attribute(114, 1, 113, 3, 8);
    // Part's attributes: 301 is the backward end of link 50, 302 is the decimal source of 107, and
    // 303, with no right, is the backward end of link 53.
    Attribute(300, 3, 0, -2, 1);
    Attribute(301, 3, 300, 122, 1, 50);
    Attribute(302, 3, 300, 5, 2);
    Attribute(303, 3, 300, 122, 3, 53, 0, false);
    Attribute(200, 20, 0, 122, 1, 60);  // a left attribute without a right one
    Attribute(210, 21, 0, -2, 1);
    Attribute(211, 21, 210, 122, 1, 61);
    Attribute(212, 21, 210, 121, 2, 62);
    Attribute(213, 21, 210, 3, 3);
    Attribute(214, 21, 210, 13, 4);

    // Attribute 302 gets units 7 and 8. Attribute 103 gets 7 but is dropped with its parent.
    Execute("INSERT INTO S_Unit (ID_S_Unit, sName) VALUES (7, 'mm')");
    Execute("INSERT INTO S_Unit (ID_S_Unit, sName) VALUES (8, 'cm')");
    for (const char* sRow : {"(7, 302)", "(8, 302)", "(7, 103)"})
      Execute(std::string("INSERT INTO PEntite_Unite (ID_Unite, ID_Propriete_Entite) VALUES ") + sRow);

    // The second translation row names language 99, which does not exist, so only one translation
    // reaches language 1. Languages are loaded here, before any structure load.
    Execute("INSERT INTO T_Language (ID_T_Language, sName, sCode) VALUES (1, 'English', 'en')");
    Execute("INSERT INTO T_Translation_Object_Type (iField_Translated, sTranslation, ID_S_Object_Type, ID_T_Language) "
            "VALUES (0, 'Machine EN', 1, 1)");
    Execute("INSERT INTO T_Translation_Object_Type (iField_Translated, sTranslation, ID_S_Object_Type, ID_T_Language) "
            "VALUES (0, 'Nobody', 1, 99)");  // of an unknown language
    Load_Languages();
  }

  // Grants function rights 5 and 8 to group B, so user 5 receives them too.
  static void Grant_Function_Rights() {
    for (int32_t iRight : {5, 8})
      Execute("INSERT INTO RM_Right_Function (ID_RM_Users_Group, iRight) VALUES (" + S(iGroup_B) + ", " + S(iRight) +
              ")");
  }
  // Answers 0 when language 1 is not loaded.
  static size_t Translations_Of_Language_1() {
    TT_Language* p = Get_Language(1);
    return p ? static_cast<size_t>(p->OL_Translation_Object_Type->Count()) : 0;
  }

  std::shared_ptr<TRecording_Out> Out;
};

TEST_P(Structure_Cache_On_Database, Rights_Keep_What_The_User_May_Read_Once_With_The_Highest_Right) {
  Load_Structure();
  ASSERT_TRUE(Get_Structure_Loaded());
  EXPECT_EQ(IDs_Of(Get_OL_OT()), (std::vector<int32_t>{1, 3, 4, 6, 7, 21})) << "2 and 5 unreadable, 20 broken";
  EXPECT_EQ(Get_OT_Right(1), dbrModif);
  EXPECT_EQ(Get_OT_Right(2), dbrNone);
  // The complete list comes in ascending ID. 102, 103 and 104 lack a right or a readable parent,
  // 108 has no link attribute in Machine, 109 points to an unreadable type, 110 to the broken
  // association, 113 and 114 loop, 105 sits on an unreadable type, and 303 lacks a right.
  EXPECT_EQ(IDs_Of(Get_OL_Attribute_Complete()),
            (std::vector<int32_t>{100, 101, 106, 107, 111, 112, 210, 211, 212, 213, 214, 300, 301, 302}));
  EXPECT_EQ(IDs_Of(Get_OT_OL_Attribute(1)), (std::vector<int32_t>{100, 101, 106, 107, 111, 112})) << "tree order";
  EXPECT_EQ(IDs_Of(Get_OT_OL_Tab(1)), (std::vector<int32_t>{100}));
  EXPECT_EQ(Get_Attribute_Absolute_Order(112), 5);
  EXPECT_EQ(Get_Attribute_ID_Tab(101), 100);
  EXPECT_EQ(Get_OT_From_ID_Attribute(213), Get_OT(21));
  EXPECT_EQ(Get_Attribute(101, false)->iIcon, Get_OT_Icon(1)) << "attributes take their type's icon";

  // Asking strictly for a dropped attribute throws code 3331, the same code as for its absolute
  // order.
  EXPECT_EQ(Error_Code_Of([] { Get_Attribute(103, true); }), 3331);
  EXPECT_EQ(Error_Code_Of([] { Get_Attribute_Absolute_Order(103); }), 3331);
  // With the third argument true, 103 still counts as existing because its row is in the database.
  // With false, only the cache is consulted.
  EXPECT_TRUE(Check_Attribute_Existence(103, false, true)) << "its row exists";
  EXPECT_FALSE(Check_Attribute_Existence(103, false, false));
  EXPECT_EQ(Error_Code_Of([] { Check_Attribute_Existence(999, true, true); }), 3331);

  TS_Attribute* pDecimal = Get_Attribute(302, true);
  // The unit list keeps the two unit rows of 302, joined as "7,8".
  EXPECT_EQ(pDecimal->SL_ID_Unit->Delimited_Text(","), "7,8");
  EXPECT_EQ(Get_Unit_Name(7), "mm");
  EXPECT_EQ(Get_ID_Unit_From_Name("cm"), 8);
  // Unit names are matched exactly, so "CM" finds nothing and answers 0.
  EXPECT_EQ(Get_ID_Unit_From_Name("CM"), 0);
  EXPECT_EQ(Get_Unit(0), nullptr);
}

TEST_P(Structure_Cache_On_Database, Derived_Tables_Of_Link_Inherited_And_Associative_Attributes) {
  Load_Structure();
  EXPECT_EQ(Get_Attribute_ID_LT(106), 50);
  EXPECT_EQ(Get_Attribute_ID_OT_Destination(106), 3);
  EXPECT_TRUE(Get_Attribute_Inverse(301));
  EXPECT_EQ(Get_Attribute_ID_OT_Source(301), 3);
  EXPECT_EQ(Get_Attribute_ID_OT_Destination(301), 1);
  EXPECT_TRUE(Get_Attribute_Multiplicity(106));
  EXPECT_FALSE(Get_Attribute_Multiplicity(301));
  // For 106 the answer is 301's multiplicity, which link 50 stores as false.
  EXPECT_FALSE(Get_Attribute_Multiplicity_Inverse_Link(106)) << "301 is single";
  EXPECT_TRUE(Get_Attribute_Multiplicity_Inverse_Link(301));
  // An attribute with no link answers true.
  EXPECT_TRUE(Get_Attribute_Multiplicity_Inverse_Link(101)) << "no link attribute";
  EXPECT_EQ(Get_Attribute_ID_LT(101), 0);

  EXPECT_TRUE(Get_Attribute_Inherited(107));
  EXPECT_EQ(Get_Attribute_ID_Attribute_Lnk_Inheritage(107), 106);
  EXPECT_EQ(Get_Attribute_ID_Attribute_Inheritage(107), 302);
  // 107's own row has no main unit. It takes unit 7 and the unit list 7,8 from 302, reached
  // through 106.
  EXPECT_EQ(Get_Attribute(107, true)->ID_Unit, 7);
  EXPECT_EQ(Get_Attribute(107, true)->SL_ID_Unit->Delimited_Text(","), "7,8");
  // 106 is the link that 107 inherits through, without being inherited itself.
  EXPECT_TRUE(Get_Attribute(106, true)->Get_Parent_Inheritage());
  EXPECT_FALSE(Get_Attribute_Inherited(106));

  EXPECT_TRUE(Get_Attribute_Associativity(111));
  EXPECT_EQ(Get_Ass_Attribute_ID_Left_Attribute(111), 211);
  EXPECT_EQ(Get_Ass_Attribute_ID_Right_Attribute(111), 212);
  EXPECT_EQ(Get_Ass_Attribute_ID_OT_Associative(111), 21);
  EXPECT_EQ(Get_Ass_Attribute_ID_OT_Left(111), 1);
  EXPECT_EQ(Get_Ass_Attribute_ID_OT_Right(111), 3);
  EXPECT_EQ(Get_Ass_Attribute_ID_Left_Link_Type(111), 61);
  EXPECT_EQ(Get_Ass_Attribute_ID_Right_Link_Type(111), 62);
  // The associative list of 111 holds 212 and 213. It leaves out the left attribute 211, the root
  // 210 and 214.
  EXPECT_EQ(IDs_Of(Get_OL_Associative_Attribute(111)), (std::vector<int32_t>{212, 213}));
  EXPECT_EQ(Get_OL_Associative_Attribute(106), nullptr);
  EXPECT_EQ(IDs_Of(Get_OL_OT_Associative()), (std::vector<int32_t>{21}));
  EXPECT_TRUE(Get_OT_Associativity(21));
  EXPECT_FALSE(Get_OT_Associativity(1));
}

TEST_P(Structure_Cache_On_Database, Special_Types_And_Standard_Lists) {
  Load_Structure();
  // Machine has iOrder 2 and its child Part has iOrder 1, yet Part follows its parent. Tasks (3)
  // comes next, and the portal is placed ahead of all of them despite its order 9. Types of kinds
  // 21 and 81 are not standard.
  EXPECT_EQ(IDs_Of(Get_OL_OT_Standard()), (std::vector<int32_t>{4, 1, 3, 7})) << "the portal first";
  EXPECT_EQ(IDs_Of(Get_OL_OT_Standard_Visible()), (std::vector<int32_t>{1, 3, 7}));
  EXPECT_EQ(IDs_Of(Get_OL_OT_Standard_Invisible()), (std::vector<int32_t>{4}));
  EXPECT_EQ(Get_ID_OT_Portal(), 4);
  EXPECT_EQ(Get_ID_OT_Source(), 6);
  EXPECT_EQ(Get_ID_OT_Task(), 7);
  // No library type exists, so both the pointer and the ID are empty.
  EXPECT_EQ(Get_OT_Library(), nullptr);
  EXPECT_EQ(Get_ID_OT_Library(), 0);
  // The users type has no right, so the cache has no object for it, yet its ID 5 is still read
  // from the database.
  EXPECT_EQ(Get_OT_User(), nullptr);
  EXPECT_EQ(Get_ID_OT_User(), 5) << "from the database";
  // Type 0 and the unreadable type 2 give -1. Type 1 gives 1 + 100.
  EXPECT_EQ(Get_OT_Icon(0), -1);
  EXPECT_EQ(Get_OT_Icon(2), -1);
  EXPECT_EQ(Get_OT_Icon(1), 101);
  EXPECT_TRUE(Get_OT(1)->bParent);
  EXPECT_FALSE(Get_OT(3)->bParent);

  EXPECT_EQ(Get_ID_Attribute_From_Tag(atTask_Author, false, 0), 101);
  // With type 3 as the third argument, no attribute of Part carries the tag, so the answer is 0.
  EXPECT_EQ(Get_ID_Attribute_From_Tag(atTask_Author, false, 3), 0);
  // A strict lookup of a tag that no attribute carries throws code 535.
  EXPECT_EQ(Error_Code_Of([] { Get_Attribute_from_Tag(atTask_Status, true, 0); }), 535);
  std::unique_ptr<TObjectList> Tagged(Create_OL_Attribute_From_Tag(atTask_Author, 1));
  EXPECT_EQ(IDs_Of(Tagged.get()), (std::vector<int32_t>{101}));
  // The created list does not own its items, so freeing it leaves the cached attributes alone.
  EXPECT_FALSE(Tagged->OwnsObjects());
}

// The file types' accessors answer from the loaded cache: a row changed
// since the load is not read, and an unknown type gives the empty answers.
TEST_P(Structure_Cache_On_Database, File_Type_Accessors_Answer_From_The_Cache) {
  // The row exists before the load. The update after the load must not be seen by the accessors.
  Execute("INSERT INTO S_File_Type (ID_S_File_Type, sName, iFile_Index_Type, sRDir, bRead_Only) "
          "VALUES (8, 'Plans', 2, 'plans/sub', 1)");
  Load_Structure();
  Execute("UPDATE S_File_Type SET sRDir = 'other' WHERE ID_S_File_Type = 8");
  EXPECT_EQ(Get_File_Type_RDir(8), "plans/sub");
  EXPECT_EQ(Get_File_Type_Name(8), "Plans");
  // File index type 2 reads back as fitGlobal.
  EXPECT_EQ(Get_File_Type_FIT(8), fitGlobal);
  EXPECT_TRUE(Get_File_Type_Read_Only(8));
  // ID 9 has no row and answers "", fitNone and false.
  EXPECT_EQ(Get_File_Type_RDir(9), "");
  EXPECT_EQ(Get_File_Type_Name(9), "");
  EXPECT_EQ(Get_File_Type_FIT(9), fitNone);
  EXPECT_FALSE(Get_File_Type_Read_Only(9));
}

TEST_P(Structure_Cache_On_Database, The_Opposite_Multiplicity_Is_Asked_Once_Then_Kept) {
  Load_Structure();
  // 303, the backward attribute of 112, is unreadable: the database answers.
  EXPECT_TRUE(Get_Attribute_Multiplicity_Inverse_Link(112));
  // Adds a backward attribute 304 and flips link 53's inverse multiplicity, both after the first
  // answer was cached.
  Execute("INSERT INTO Propriete_Entite (ID_Propriete_Entite, ID_Type_Entite, ID_Type_Lien, Type_Donnee, Heritee) "
          "VALUES (304, 3, 53, 122, 0)");
  Execute("UPDATE S_Link_Type SET bMultiplicity_Inv = 0 WHERE ID_S_Link_Type = 53");
  EXPECT_TRUE(Get_Attribute_Multiplicity_Inverse_Link(112)) << "kept from the first answer";
  // Rebuilding the derived tables drops the kept answer, so the database is asked again and now
  // answers false.
  Initialize_Structure_Variables();
  EXPECT_FALSE(Get_Attribute_Multiplicity_Inverse_Link(112)) << "asked again after a rebuild";
}

TEST_P(Structure_Cache_On_Database, Loading_Twice_Keeps_One_Copy_Of_Each) {
  Load_Structure();
  const auto vOT = IDs_Of(Get_OL_OT());
  const auto vAttributes = IDs_Of(Get_OL_Attribute_Complete());
  const auto vOT_Attributes = IDs_Of(Get_OT_OL_Attribute(1));
  // A second load must replace the lists, not append to them.
  Load_Structure();
  EXPECT_EQ(IDs_Of(Get_OL_OT()), vOT);
  EXPECT_EQ(IDs_Of(Get_OL_Attribute_Complete()), vAttributes);
  EXPECT_EQ(IDs_Of(Get_OT_OL_Attribute(1)), vOT_Attributes);
  EXPECT_EQ(IDs_Of(Get_OL_Unit()), (std::vector<int32_t>{7, 8}));
  // 302 still has two units, not four.
  EXPECT_EQ(Get_Attribute(302, true)->SL_ID_Unit->Count(), 2);
  EXPECT_EQ(Translations_Of_Language_1(), 1u) << "the unknown language's row is skipped";
  EXPECT_EQ(Get_OL_Language()->Count(), 1);
  // The loaded lists are what the metamodel reads through the state.
  EXPECT_EQ(Structure_State().rOL_Attribute, Get_OL_Attribute_Complete());
  EXPECT_EQ(Structure_State().rOL_Unit, Get_OL_Unit());
}

TEST_P(Structure_Cache_On_Database, A_Late_Failure_Leaves_The_Previous_Cache_Answering) {
  Load_Structure();
  TS_Object_Type* pMachine = Get_OT(1);
  TS_Attribute* pAttribute = Get_Attribute(101, true);
  TObjectList* pStandard = Get_OL_OT_Standard();
  Execute("DROP TABLE T_Translation_Answer");  // the last statement of a load
  // Counted from zero, so the check below covers only the failing load.
  Out->iFinished = 0;
  EXPECT_THROW(Load_Structure(), Exception);
  EXPECT_FALSE(Get_Structure_Loaded());
  EXPECT_EQ(Out->iFinished, 1) << "progress finished on the error path";
  // ASSERT, because the next lines dereference pMachine. Equal pointers show the earlier cache is
  // still installed.
  ASSERT_EQ(Get_OT(1), pMachine);
  EXPECT_EQ(pMachine->sName, "Machine");
  EXPECT_EQ(Get_Attribute(101, true), pAttribute);
  EXPECT_EQ(pAttribute->sName, "A101");
  // The list object fetched before the failed load still holds the old standard types.
  EXPECT_EQ(IDs_Of(pStandard), (std::vector<int32_t>{4, 1, 3, 7}));
  EXPECT_EQ(Get_Attribute_ID_LT(106), 50);
  EXPECT_EQ(Translations_Of_Language_1(), 1u);
  Initialize_Structure_Variables();  // nothing while not loaded
  EXPECT_EQ(Get_OT(1), pMachine);
}

TEST_P(Structure_Cache_On_Database, Progress_Reaches_24_Of_25_With_Or_Without_Function_Rights) {
  // Rights granted in the second pass stay in the database, so only that pass runs with them.
  for (bool bRights : {false, true}) {
    SCOPED_TRACE(bRights ? "with the extraction and model rights" : "without");
    if (bRights) Grant_Function_Rights();
    // A section at the models' point runs only with the right, the amounts stay.
    int iModel_Steps = 0;
    // Four steps registered at the models point. Each one only counts its runs.
    TStructure_Section Models;
    Models.sName = "test models";
    Models.iPoint = spModels;
    for (int i = 0; i < 4; ++i) Models.Steps.push_back([&](TStructure_Build&) { ++iModel_Steps; });
    Register_Structure_Section(Models);
    *Out = TRecording_Out();
    Load_Structure();
    // Unregistered after each pass, so the next pass registers the same name afresh.
    Unregister_Structure_Section("test models");
    EXPECT_EQ(Out->iStarted, 1);
    // The maximum 25 and the total 24 are the same in both passes, so skipping the models section
    // does not change the amounts.
    EXPECT_EQ(Out->iMax, 25);
    EXPECT_EQ(Out->iSteps, 24);
    EXPECT_EQ(Out->iFinished, 1);
    EXPECT_EQ(iModel_Steps, bRights ? 4 : 0);
  }
}

TEST_P(Structure_Cache_On_Database, A_Section_Loads_Its_List_And_Finishes_It_With_The_Derived_Tables) {
  TStructure_Section Logs;
  Logs.sName = "test logs";
  Logs.iPoint = spLogs;
  // The step adds a log entry with ID 3 to the cache being built.
  Logs.Steps.push_back([](TStructure_Build& ABuild) {
    auto* pLog = new TNamed_Object();
    pLog->ID = 3;
    ABuild.Cache.OL_Log->Add(pLog);
  });
  // Finish runs after the steps, so the flag is derived from the list they filled.
  Logs.Finish = [](TStructure_Cache& ACache) { ACache.bAny_Log_Data_Modif = ACache.OL_Log->Count() > 0; };
  Register_Structure_Section(Logs);
  Load_Structure();
  Unregister_Structure_Section("test logs");
  EXPECT_EQ(IDs_Of(Get_OL_Log()), (std::vector<int32_t>{3}));
  EXPECT_TRUE(Get_Any_Log_Data_Modif());
  EXPECT_TRUE(Get_OL_Model()->Empty()) << "no section there";
  // No exportation with ID 3 is loaded, so the lookup gives nullptr.
  EXPECT_EQ(Get_Exportation(3), nullptr);
}

TEST_P(Structure_Cache_On_Database, A_Load_Started_From_A_Progress_Callback_Is_Refused) {
  int iInner_Code = 0;
  int32_t iSeen_During = -1;
  Load_Structure();
  Out->On_Step = [&] {
    // Only the first step attempts the nested load. Its error code is recorded and the outer load
    // goes on.
    if (iInner_Code == 0) iInner_Code = Error_Code_Of([] { Load_Structure(); });
    iSeen_During = static_cast<int32_t>(Get_OL_OT()->Count());  // the previous cache answers
  };
  Load_Structure();
  Out->On_Step = nullptr;
  EXPECT_EQ(iInner_Code, 4095) << "EDev";
  EXPECT_EQ(iSeen_During, 6);
  EXPECT_TRUE(Get_Structure_Loaded());
}

TEST_P(Structure_Cache_On_Database, A_Load_Refuses_Without_User_Or_With_Unwritten_Translations) {
  Load_Structure();
  // With no active user the load throws 3336 and leaves the loaded cache in place.
  Set_Test_Active_User(0);
  EXPECT_EQ(Error_Code_Of([] { Load_Structure(); }), 3336);
  EXPECT_TRUE(Get_Structure_Loaded()) << "nothing cleared";
  Set_Test_Active_User(iUser);

  // Marks the first translation of language 1 as changed but unwritten. The load then refuses with
  // an EDev whose message names the language.
  auto* pTranslation = dynamic_cast<TT_Translation*>(Get_Language(1)->OL_Translation_Object_Type->Items(0));
  pTranslation->Set_Translation("Changed");
  pTranslation->iAction = dbaModif;
  try {
    Load_Structure();
    ADD_FAILURE() << "no error";
  } catch (const EDev& E) {
    EXPECT_NE(E.Message().find("English"), std::string::npos) << E.Message();
  }
  EXPECT_EQ(pTranslation->sTranslation, "Changed") << "kept";
  // Once the action is cleared the load runs again, and language 1 holds one translation.
  pTranslation->iAction = dbaNone;
  Load_Structure();
  EXPECT_EQ(Translations_Of_Language_1(), 1u);
}

// Runs every case of this fixture on each database backend.
LUMDEN_ON_BOTH_BACKENDS(Structure_Cache_On_Database);

TEST(Structure_Cache, Accessors_Answer_Nothing_Before_A_Load) {
  Load_Layers_Up_To<tlStructure>({.bXML_Tags = true});
  EXPECT_FALSE(Get_Structure_Loaded());
  EXPECT_EQ(Get_OT(1), nullptr);
  EXPECT_EQ(Get_OT_Icon(0), -1);
  EXPECT_EQ(Get_Attribute(1, false), nullptr);
  EXPECT_TRUE(Get_OL_OT()->Empty());
  EXPECT_EQ(Get_OT_Name(1), "");
  // Before any load the inverse multiplicity answers true, the same default as for an attribute
  // with no link.
  EXPECT_TRUE(Get_Attribute_Multiplicity_Inverse_Link(1));
  EXPECT_EQ(Error_Code_Of([] { Load_Structure(); }), 3336);
  Initialize_Structure_Variables();
  EXPECT_FALSE(Get_Structure_Loaded());
  // Unloading restores the library state for the tests that follow.
  Unload_As_The_Library();
}

TEST(Structure_Cache, Parent_Walks_Stop_On_A_Loop) {
  Load_Layers_Up_To<tlStructure>({.bXML_Tags = true});
  // A cache is built by hand: one type and three attributes. 2 and 3 are each other's parent, and
  // 1 is a root.
  auto Cache = std::make_unique<TStructure_Cache>();
  auto* pType = new TS_Object_Type();
  pType->ID = 1;
  Cache->OL_Object_Type->Add(pType);
  for (int32_t iID : {1, 2, 3}) {
    auto* p = new TS_Attribute();
    p->ID = iID;
    p->ID_OT = 1;
    p->ID_Parent = iID == 1 ? 0 : (iID == 2 ? 3 : 2);  // 2 and 3 loop
    Cache->OL_Attribute->Add(p);
  }
  Cache->bLoaded = true;
  // Building the derived tables drops the looping 2 and 3 and keeps 1.
  Build_Structure_Variables(*Cache);
  EXPECT_EQ(IDs_Of(Cache->OL_Attribute.get()), (std::vector<int32_t>{1}));
  // The cache is moved into the global slot, so the accessors below read it.
  Install_Structure_Cache(std::move(Cache));
  // A loop made after loading still ends.
  Get_Attribute(1, true)->ID_Parent = 1;
  // With 1 as its own parent, the walk for its tab stops and answers 1 itself.
  EXPECT_EQ(Get_Attribute_ID_Tab(1), 1);
  Unload_As_The_Library();
}
