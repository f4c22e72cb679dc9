// Object data loaded from the database: each object gets its own values in
// one batch whatever the number of objects, the display texts with the names
// of linked objects, the loaders from a path and from an attribute, the
// statistics of an attribute under the user's rights, and the write back.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/object_data/object_data_texts.h"
#include "data/objects/object_sql.h"
#include "data/objects/objects.h"
#include "data_fixture.h"
#include "foundation/database/db_session.h"
#include "foundation/database/temp_tables.h"
#include "foundation/startup/session_state.h"
#include "lumden/link_values.h"
#include "lumden/object_data.h"
#include "platform/text/format.h"
#include "test_structure.h"

namespace {
// The reader logs in as iUser in iGroup. iOther_Group is joined only in the statistics test, to
// give a right on one object.
constexpr int32_t iUser = 5, iGroup = 10, iOther_Group = 11;
// Machines, materials and compositions; the composition type is declared with an extra 81.
constexpr int32_t iMachine = 10, iMaterial = 20, iComposition_Type = 30;
// Machines: a name, a mass (interval), a day, notes, their materials (link
// type 5), the grade of their materials (inherited through 109 from 201),
// their composition (associative, 122 through 7) and a tab.
constexpr int32_t iName = 101, iMass = 102, iDay = 103, iNotes = 104, iMaterials = 109, iGrade_Inherited = 111,
                  iComposition = 113, iTab = 114;
// The material's grade, and the composition type's composed machine, component material and share.
constexpr int32_t iGrade = 201, iComposed = 301, iComponent = 302, iShare = 303;

class Object_Data_Loaders : public Readers_On_Database {
 protected:
  // A skipped or already failed base SetUp leaves nothing to build.
  void SetUp() override {
    Readers_On_Database::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Log_In_Reader(iUser, iGroup);
    // At most 50 values are shown in display texts, which the display test relies on.
    Foundation_State().Preferences.Values.iNb_Max_Data_Displayed = 50;
    Foundation_State().Preferences.Values.iNb_MA_Max_Loops = 5;
    TTest_Structure Structure;
    Structure.Object_Type(iMachine, "Machine");
    Structure.Object_Type(iMaterial, "Matière");
    Structure.Object_Type(iComposition_Type, "Composition", 81);
    // Link type 5 joins machines to materials; types 7 and 8 join a composition to its machine and
    // to its material.
    Structure.Link_Type(5, iMachine, iMaterial, true, true);
    Structure.Link_Type(7, iComposition_Type, iMachine, false, true, true);
    Structure.Link_Type(8, iComposition_Type, iMaterial, false, true, true);
    struct TAttribute_Row {
      int32_t iID, iOT, iTD;
      const char* sName;
      int32_t iLink_Type;
    };
    for (const TAttribute_Row& A : std::initializer_list<TAttribute_Row>{
             {iName, iMachine, 3, "Code", 0}, {iMass, iMachine, 51, "Masse", 0}, {iDay, iMachine, 80, "Jour", 0},
             {iNotes, iMachine, 9, "Notes", 0}, {iMaterials, iMachine, 121, "Matières", 5},
             {iGrade_Inherited, iMachine, 3, "Nuance", 5}, {iComposition, iMachine, 122, "Composition", 7},
             {iTab, iMachine, -2, "Onglet", 0}, {iGrade, iMaterial, 3, "Nuance", 0},
             {iComposed, iComposition_Type, 121, "Composé", 7}, {iComponent, iComposition_Type, 121, "Composant", 8},
             {iShare, iComposition_Type, 50, "Part", 0}}) {
      TS_Attribute* p = Structure.Attribute(A.iID, A.iOT, A.iTD, A.sName, A.iLink_Type);
      // The machine's grade is not stored on the machine: it is read from the materials linked
      // through type 5.
      if (A.iID == iGrade_Inherited) {
        p->bInherited = true;
        p->ID_Attribute_Inheritage = iGrade;
      }
      // Mass and notes take several values per object.
      if (A.iID == iMass || A.iID == iNotes) p->bList = true;
      // Each attribute also gets a row in the attribute table, so SQL that joins to that table
      // finds the attribute.
      Execute(Fmt("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Type_Donnee, ID_Type_Entite) VALUES "
                  "(%d, 'a', %d, %d)",
                  A.iID, A.iTD, A.iOT));
    }
    Structure.Install();
  }

  // Inserts one interval value; %g writes 0.3 as "0.3".
  static void Point(int32_t AObject, int32_t AAttribute, double AMin, double AMax) {
    Execute(Fmt("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max) VALUES "
                "(%d, %d, %g, %g)",
                AObject, AAttribute, AMin, AMax));
  }
  // Object data of the identifiers, without values.
  static std::unique_ptr<TObjectList> Object_Data(const std::vector<int32_t>& AIDs) {
    // Objects that carry only their identifier, for the loaders to fill.
    auto List = std::make_unique<TObjectList>(true);
    for (int32_t iID : AIDs) {
      auto* p = new TS_Object_Data();
      p->ID = iID;
      List->Add(p);
    }
    return List;
  }
  // The texts of the attribute's values in the sub-list, joined by ",".
  static std::string Values_Of(TS_Object_Data& AObject, int32_t AAttribute) {
    std::string sText;
    for (TObject* p : *AObject.Get_OL_Sub_Data(AAttribute))
      sText += (sText.empty() ? "" : ",") + static_cast<TD_Data*>(p)->ToString(false, false, nullptr);
    return sText;
  }
  // Counts non-overlapping occurrences: the search resumes after each match, so " ; " occurs twice
  // in "a ; b ; c".
  static int Count_Of(const std::string& AText, const std::string& APart) {
    int iCount = 0;
    for (size_t i = AText.find(APart); i != std::string::npos; i = AText.find(APart, i + APart.size())) ++iCount;
    return iCount;
  }
};

TEST_P(Object_Data_Loaders, Each_Object_Gets_Exactly_Its_Own_Values_Inherited_Ones_Once) {
  std::vector<int32_t> M = New_Objects(iMachine, 3);
  std::vector<int32_t> Steels = New_Objects(iMaterial, 2);
  std::vector<int32_t> Parts = New_Objects(iComposition_Type, 2);
  // Machines A and B get names; the third machine gets no value at all.
  Value("Donnee_Chaine", M[0], iName, "'A'");
  Value("Donnee_Chaine", M[1], iName, "'B'");
  Point(M[0], iMass, 2, 3);
  Point(M[0], iMass, 1, 4);
  Value("Donnee_Chaine", Steels[0], iGrade, "'S235'");
  Value("Donnee_Chaine", Steels[1], iGrade, "'S355'");
  // A links to both steels and B to the second, so A inherits two grades and B inherits one.
  Link(5, M[0], Steels[0]);
  Link(5, M[0], Steels[1]);
  Link(5, M[1], Steels[1]);
  // Two parts of A's composition, each with its own steel; only the first has a share.
  for (int i = 0; i < 2; ++i) {
    Link(7, Parts[i], M[0]);
    Link(8, Parts[i], Steels[i]);
  }
  Point(Parts[0], iShare, 0.3, 0.3);

  std::unique_ptr<TObjectList> List = Object_Data(M);
  // The list holds a duplicate name and a tab. Each object's attributes come back without the tab,
  // without the duplicate and in identifier order: 101, 102, 111, 113.
  Update_OL_Object_Data(List.get(), Attributes({iComposition, iTab, iName, iGrade_Inherited, iMass, iName}).get(),
                        false, armAll, "");
  auto& A = *List->As<TS_Object_Data>(0);
  auto& B = *List->As<TS_Object_Data>(1);
  auto& C = *List->As<TS_Object_Data>(2);
  for (TS_Object_Data* p : {&A, &B, &C})
    EXPECT_EQ(p->Arr_ID_Attribute, (std::vector<int32_t>{iName, iMass, iGrade_Inherited, iComposition}));
  EXPECT_EQ(Values_Of(A, iName), "A");
  EXPECT_EQ(Values_Of(A, iGrade_Inherited), "S235,S355");
  // Both intervals, in insertion order.
  EXPECT_EQ(Values_Of(A, iMass), "2<v>3,1<v>4");
  EXPECT_EQ(Values_Of(B, iName), "B");
  EXPECT_EQ(Values_Of(B, iGrade_Inherited), "S355");
  EXPECT_EQ(Values_Of(B, iMass), "");
  // The third machine has attributes but no values.
  EXPECT_EQ(C.Get_Data_Count(), 0);
  // The associative value holds its objects with their values.
  ASSERT_EQ(A.Get_OL_Sub_Data(iComposition)->Count(), 1);
  auto* pComposition = dynamic_cast<TD_Data_Link_Ass*>(A.Get_Data(iComposition));
  ASSERT_NE(pComposition, nullptr);
  // The single associative value holds both composition objects.
  EXPECT_EQ(pComposition->Get_OL_Object()->Count(), 2);
  EXPECT_TRUE(B.Get_OL_Sub_Data(iComposition)->Empty());
  // Every value is owned once, by its object.
  EXPECT_EQ(A.Get_Data_Count(), 1 + 2 + 2 + 1);
  EXPECT_EQ(B.Get_Data_Count(), 2);
  // No names asked: no texts.
  EXPECT_EQ(A.Get_Data_Short_Text(iName), "");

  // One object through its own function, with its texts.
  TS_Object_Data Single;
  Single.ID = M[0];
  // With texts asked for, the short text joins the inherited grades with " ; ".
  Update_Object_Data(&Single, Attributes({iName, iGrade_Inherited}).get(), true, armLeft_Link);
  EXPECT_EQ(Single.Get_Data_Short_Text(iGrade_Inherited), "S235 ; S355");
  EXPECT_EQ(Single.Get_Data_Complete_Text(iName), "A");
}

TEST_P(Object_Data_Loaders, The_Number_Of_Statements_Is_The_Same_For_3_And_3000_Objects) {
  std::vector<int32_t> Steel = New_Objects(iMaterial, 1);
  Value("Donnee_Chaine", Steel[0], iGrade, "'S235'");
  // Each run adds its own machines, each with a mass, a name and a link to the steel. It loads
  // them through a temporary table filled with their identifiers.
  auto Statements_For = [&](int ANumber) {
    std::vector<int32_t> Machines = New_Objects(iMachine, ANumber);
    Rows("Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max)", Machines,
         [](int32_t AID) { return Fmt("%d, %d, 1, 2", AID, iMass); });
    Rows("Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur)", Machines,
         [](int32_t AID) { return Fmt("%d, %d, 'n'", AID, iName); });
    Rows("Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination)", Machines,
         [&](int32_t AID) { return Fmt("5, %d, %d", AID, Steel[0]); });
    TScoped_Object_Table Table;
    Fill_Object_Table_From_Preselection(Table.sName, IDs_Of(Machines).get());
    std::unique_ptr<TObjectList> List = Object_Data(Machines);
    // Only the statements of the load itself are counted.
    const int64_t iBefore = Statements();
    Update_OL_Object_Data(List.get(), Attributes({iMass, iName, iMaterials, iGrade_Inherited}).get(), true,
                          armLeft_Link, Table.sName);
    const int64_t iCount = Statements() - iBefore;
    for (TObject* p : *List) {
      auto& Object = *static_cast<TS_Object_Data*>(p);
      EXPECT_EQ(Object.Get_Data_Count(), 4);
      // The link's short text is the steel's name, and the grade is inherited through that link.
      EXPECT_EQ(Object.Get_Data_Short_Text(iMaterials), "o01");
      EXPECT_EQ(Object.Get_Data_Short_Text(iGrade_Inherited), "S235");
    }
    return iCount;
  };
  const int64_t iFew = Statements_For(3);
  // The count does not grow with the number of objects: values are loaded in sets, not one object
  // at a time.
  EXPECT_EQ(Statements_For(3000), iFew);
}

TEST_P(Object_Data_Loaders, Display_Texts_Show_At_Most_N_Values_And_Names_Of_Readable_Objects_Only) {
  const int32_t iPump = New_Objects(iMachine, 1)[0];
  // 60 readable materials, plus one that the user cannot read.
  std::vector<int32_t> Materials = New_Objects(iMaterial, 60, true, "m");
  const int32_t iHidden = New_Objects(iMaterial, 1, false, "hidden")[0];
  for (int32_t iID : Materials) Link(5, iPump, iID);
  Link(5, iPump, iHidden);
  // 55 mass values, above the limit of 50.
  for (int i = 1; i <= 55; ++i) Point(iPump, iMass, i, i + 1);
  Value("Donnee_Chaine", iPump, iName, "'P-1'");

  std::unique_ptr<TObjectList> List = Object_Data({iPump});
  Update_OL_Object_Data(List.get(), Attributes({iMaterials, iMass, iName}).get(), true, armLeft_Link, "");
  auto& Pump = *List->As<TS_Object_Data>(0);
  const std::string sShort = Pump.Get_Data_Short_Text(iMaterials);
  const std::string sLong = Pump.Get_Data_Long_Text(iMaterials);
  const std::string sComplete = Pump.Get_Data_Complete_Text(iMaterials);
  // Short text: the first 50 values, hence 49 separators, from m01 to m50.
  EXPECT_EQ(Count_Of(sShort, " ; "), 49);
  EXPECT_EQ(sShort.substr(0, 9), "m01 ; m02");
  EXPECT_EQ(sShort.substr(sShort.size() - 3), "m50");
  // Long text: one line per shown value, then a last line "[...]" standing for the values left
  // out.
  EXPECT_EQ(Count_Of(sLong, "\r\n"), 50);
  EXPECT_EQ(sLong.substr(sLong.size() - 10), "m50\r\n[...]");
  // Complete text: all 60 readable names, so 59 bars; the hidden material is never named.
  EXPECT_EQ(Count_Of(sComplete, "|"), 59);
  EXPECT_EQ(sComplete.substr(sComplete.size() - 3), "m60");
  EXPECT_EQ(sComplete.find("hidden"), std::string::npos);

  const std::string sMass_Short = Pump.Get_Data_Short_Text(iMass);
  EXPECT_EQ(Count_Of(sMass_Short, " ; "), 49);
  EXPECT_EQ(Count_Of(Pump.Get_Data_Long_Text(iMass), "\r\n"), 49);
  // The complete text holds all 55 masses.
  EXPECT_EQ(Count_Of(Pump.Get_Data_Complete_Text(iMass), "|"), 54);
  // The short text shows each value with ToString(true, true, nullptr).
  EXPECT_EQ(sMass_Short.substr(0, sMass_Short.find(" ; ")),
            static_cast<TD_Data*>(Pump.Get_OL_Sub_Data(iMass)->First())->ToString(true, true, nullptr));
  EXPECT_EQ(Pump.Get_Data_Long_Text(iName), "P-1");
  EXPECT_EQ(Pump.Get_Data_Complete_Text(iName), "P-1");

  // A table attribute shows nothing of its values.
  Pump.Reinitialize(Attributes({iName}).get(), true);
  auto* pValue = new TD_Data_String();
  pValue->ID_Attribute = iName;
  pValue->Set_Value("shown by its own kind");
  Pump.Add_Data(pValue, false);
  ASSERT_EQ(Pump.Get_OL_Sub_Data(iName)->Count(), 1);
  Build_Data_Texts(Pump, 0, 6, nullptr, 50);
  // The texts are rebuilt, and both texts of the added value stay empty.
  EXPECT_EQ(Pump.SL_Short_Text->Strings(0), "");
  EXPECT_EQ(Pump.SL_Complete_Text->Strings(0), "");
}

TEST_P(Object_Data_Loaders, A_Table_From_Outside_Must_Be_One_Of_This_Session) {
  std::unique_ptr<TObjectList> List = Object_Data({1});
  const int64_t iBefore = Statements();
  // "Entite" is not a temporary table of this session, so the call throws EDev before running any
  // statement.
  EXPECT_THROW(Update_OL_Object_Data(List.get(), Attributes({iName}).get(), false, armLeft_Link, "Entite"), EDev);
  EXPECT_EQ(Statements(), iBefore);
}

TEST_P(Object_Data_Loaders, From_A_Path_The_Subtree_The_Path_Or_The_Children) {
  // The root holds branch, leaf and a folder; branch holds twig and an object the user cannot
  // read.
  const int32_t iRoot = New_Objects(iMachine, 1, true, "root")[0];
  const int32_t iBranch = New_Objects(iMachine, 1, true, "branch", iRoot)[0];
  const int32_t iLeaf = New_Objects(iMachine, 1, true, "leaf", iRoot)[0];
  New_Objects(iMachine, 1, true, "folder", iRoot, true);  // folders are left out
  const int32_t iTwig = New_Objects(iMachine, 1, true, "twig", iBranch)[0];
  const int32_t iHidden = New_Objects(iMachine, 1, false, "hidden", iBranch)[0];
  for (int32_t iID : {iRoot, iBranch, iLeaf, iTwig, iHidden}) Value("Donnee_Chaine", iID, iName, "'n'");
  TPath Path;
  // The path runs from the root to the branch.
  Path.arr_ID = {iRoot, iBranch};
  struct TCase {
    int32_t iMode;
    std::vector<int32_t> Expected;  // sorted
  };
  const size_t iTables = DB_Session().Temp_Tables.size();
  // Mode 0 gives the root's descendants, mode 1 the path itself, and mode 2 the root with its
  // descendants. Folders and unreadable objects are left out.
  for (const TCase& C : {TCase{0, {iBranch, iLeaf, iTwig}}, TCase{1, {iRoot, iBranch}},
                         TCase{2, {iRoot, iBranch, iLeaf, iTwig}}}) {
    std::unique_ptr<TObjectList> List(
        Create_OL_Object_Data_From_Path(&Path, Attributes({iName}).get(), true, armLeft_Link, C.iMode));
    std::vector<int32_t> Got;
    for (TObject* p : *List) {
      auto* pObject = dynamic_cast<TS_Object_Data*>(p);
      ASSERT_NE(pObject, nullptr);
      EXPECT_EQ(Values_Of(*pObject, iName), "n") << pObject->ID;
      Got.push_back(pObject->ID);
    }
    // The list is sorted because the loaders' order is not checked.
    std::sort(Got.begin(), Got.end());
    EXPECT_EQ(Got, C.Expected) << "mode " << C.iMode;
  }
  // Any temporary table the loader made is gone once it returns.
  EXPECT_EQ(DB_Session().Temp_Tables.size(), iTables);
  TPath Empty;
  // An empty path and a null path both give an empty list.
  EXPECT_TRUE(std::unique_ptr<TObjectList>(
                  Create_OL_Object_Data_From_Path(&Empty, Attributes({iName}).get(), false, armLeft_Link, 0))
                  ->Empty());
  EXPECT_TRUE(std::unique_ptr<TObjectList>(
                  Create_OL_Object_Data_From_Path(nullptr, Attributes({iName}).get(), false, armLeft_Link, 0))
                  ->Empty());
}

TEST_P(Object_Data_Loaders, From_An_Attribute_The_Listed_Objects_Those_With_Data_Or_The_Whole_Type) {
  std::vector<int32_t> M = New_Objects(iMachine, 3);
  Point(M[1], iMass, 1, 2);
  // Lists each loaded object as "identifier:number of values ".
  auto Loaded = [&](TStringList* ASL_ID, bool AOnly_With_Data) {
    std::unique_ptr<TObjectList> List(Create_OL_Object_Data_From_Attribute(iMass, ASL_ID, AOnly_With_Data));
    std::string sIDs;
    for (TObject* p : *List) {
      auto* pObject = static_cast<TS_Object_Data*>(p);
      sIDs += Fmt("%d:%d ", pObject->ID, pObject->Get_Data_Count());
    }
    return sIDs;
  };
  const std::string s0 = std::to_string(M[0]), s1 = std::to_string(M[1]), s2 = std::to_string(M[2]);
  // With no list the loader takes the whole type; with the flag set, it keeps only M[1], the
  // machine with a mass.
  EXPECT_EQ(Loaded(nullptr, false), s0 + ":0 " + s1 + ":1 " + s2 + ":0 ");
  EXPECT_EQ(Loaded(nullptr, true), s1 + ":1 ");
  // A list restricts the load to its objects, which come back as M[1] then M[2] although M[2] is
  // listed first.
  EXPECT_EQ(Loaded(IDs_Of({M[2], M[1]}).get(), false), s1 + ":1 " + s2 + ":0 ");
  EXPECT_EQ(Loaded(IDs_Of({M[2], M[1]}).get(), true), s1 + ":1 ");
  TStringList None;
  // An empty list gives nothing, unlike a null one, which gives the whole type.
  EXPECT_EQ(Loaded(&None, false), "");
  // An unknown attribute raises 3331; the delete frees the list if one came back.
  EXPECT_EQ(Error_Code_Of([] { delete Create_OL_Object_Data_From_Attribute(999, nullptr, false); }), 3331);
}

TEST_P(Object_Data_Loaders, Statistics_Count_Each_Readable_Value_Once) {
  // The user joins a second group, and only that group gets right 3 on iSeen; iHidden is created
  // unreadable.
  Execute(Fmt("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (%d, %d)", iOther_Group, iUser));
  const int32_t iSeen = New_Objects(iMachine, 1)[0];
  const int32_t iHidden = New_Objects(iMachine, 1, false)[0];
  Execute(Fmt("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (3, %d, %d)",
              iOther_Group, iSeen));
  Point(iSeen, iMass, 2, 7);
  Point(iHidden, iMass, 1, 100);
  Value("Donnee_Date", iSeen, iDay, "45000");
  Value("Donnee_Date", iSeen, iDay, "45010");
  Value("Donnee_Date", iHidden, iDay, "1");
  Value("Donnee_Texte", iSeen, iNotes, "'long'");
  Value("Donnee_Texte", iHidden, iNotes, "'hidden'");
  Link(5, iSeen, New_Objects(iMaterial, 1)[0]);

  // Min and max come from readable values only: 2 to 7, not the hidden 1 to 100. Likewise the
  // dates run from 45000 to 45010, not from 1.
  EXPECT_DOUBLE_EQ(Get_Attribute_Min_Value(iMass), 2);
  EXPECT_DOUBLE_EQ(Get_Attribute_Max_Value(iMass), 7);
  EXPECT_DOUBLE_EQ(Get_Attribute_Min_Value(iDay), 45000);
  EXPECT_DOUBLE_EQ(Get_Attribute_Max_Value(iDay), 45010);
  EXPECT_EQ(Get_Attribute_Nb_Data(iMass), 1);
  // Counts are of readable values: two dates and one note, and none for the link attribute or for
  // names with no value.
  EXPECT_EQ(Get_Attribute_Nb_Data(iDay), 2);
  EXPECT_EQ(Get_Attribute_Nb_Data(iNotes), 1);
  EXPECT_EQ(Get_Attribute_Nb_Data(iMaterials), 0);
  EXPECT_EQ(Get_Attribute_Nb_Data(iName), 0);
  Execute("DELETE FROM Donnee_Point WHERE ID_Entite = " + std::to_string(iSeen));
  // With no readable values left, min and max are NaN.
  EXPECT_TRUE(std::isnan(Get_Attribute_Min_Value(iMass)));
  EXPECT_TRUE(std::isnan(Get_Attribute_Max_Value(iMass)));
  // Both functions refuse a text attribute.
  for (auto* pCall : {&Get_Attribute_Min_Value, &Get_Attribute_Max_Value}) {
    try {
      pCall(iName);
      ADD_FAILURE() << "a text attribute";
    } catch (const ECoded_Error& E) {
      EXPECT_EQ(E.iError_Code, 3346);
      // rfind from position 0 tests that the message starts with the function's name.
      EXPECT_EQ(std::string(E.what()).rfind(pCall == &Get_Attribute_Min_Value ? "Get_Attribute_Min_Value"
                                                                               : "Get_Attribute_Max_Value",
                                            0),
                0u)
          << E.what();
    }
  }
}

TEST_P(Object_Data_Loaders, Values_Changed_In_An_Object_Data_Are_Written_Back) {
  const int32_t iPump = New_Objects(iMachine, 1)[0];
  const int32_t iSteel = New_Objects(iMaterial, 1)[0];
  Value("Donnee_Chaine", iPump, iName, "'old'");
  Value("Donnee_Chaine", iSteel, iGrade, "'S235'");
  Link(5, iPump, iSteel);
  std::unique_ptr<TObjectList> List = Object_Data({iPump});
  // Texts are not asked for (false), and the mass has no value yet.
  Update_OL_Object_Data(List.get(), Attributes({iName, iMass, iGrade_Inherited}).get(), false, armLeft_Link, "");
  auto& Pump = *List->As<TS_Object_Data>(0);
  auto* pName = dynamic_cast<TD_Data_String*>(Pump.Get_Data(iName));
  ASSERT_NE(pName, nullptr);
  pName->Set_Value("new");
  // The action marks the value for update by Write_Data.
  pName->Set_Action(dbaModif);
  auto* pMass = new TD_Data_Decimal();
  pMass->TD = iTD_Interval;
  pMass->ID_Attribute = iMass;
  pMass->Set_Min(1);
  pMass->Set_Max(2);
  // A new interval value, marked for insertion; it is not tied to an object before the write.
  pMass->iAction = dbaAdd;
  Pump.Add_Data(pMass, false);
  Pump.Write_Data();
  EXPECT_EQ(Count("Donnee_Chaine", Fmt("ID_Entite = %d AND Valeur = 'new'", iPump)), 1);
  // The name is updated in place, so the pump still has one string row.
  EXPECT_EQ(Count("Donnee_Chaine", Fmt("ID_Entite = %d", iPump)), 1);
  EXPECT_EQ(Scalar(Fmt("SELECT COUNT(*) FROM Donnee_Point WHERE ID_Entite = %d", iPump)), 1);
  // The write sets the new value's object to the pump.
  EXPECT_EQ(pMass->ID_Object, iPump);
  // The inherited grade stays the steel's, even when changed here.
  Pump.Set_ID(iPump);
  // The inherited grade's value belongs to the steel.
  EXPECT_EQ(Pump.Get_Data(iGrade_Inherited)->ID_Object, iSteel);
  auto* pGrade = dynamic_cast<TD_Data_String*>(Pump.Get_Data(iGrade_Inherited));
  pGrade->Set_Value("changed on the pump");
  pGrade->Set_Action(dbaModif);
  Pump.Write_Data();
  // The change is neither written to the steel nor copied to the pump: each keeps its rows as
  // before.
  EXPECT_EQ(Count("Donnee_Chaine", Fmt("ID_Entite = %d AND Valeur = 'S235'", iSteel)), 1);
  EXPECT_EQ(Count("Donnee_Chaine", Fmt("ID_Entite = %d", iPump)), 1);
}

LUMDEN_ON_BOTH_BACKENDS(Object_Data_Loaders);
}  // namespace
