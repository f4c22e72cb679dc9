// The batch reader of values and what reads in its results: one statement per
// kind whatever the number of objects, links only towards objects the user's
// groups have a right row on, both-ways links merged, inherited values
// resolved through their links, the typed getters and factories.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/objects/object_sql.h"
#include "data/objects/objects.h"
#include "data/reading/value_reader.h"
#include "data_fixture.h"
#include "foundation/database/db_session.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/objects/sort_codes.h"
#include "foundation/database/temp_tables.h"
#include "platform/text/date_format.h"
#include "platform/text/date_time.h"
#include "platform/text/format.h"
#include "test_structure.h"

namespace {
// SetUp logs in user 5 with group 10; group 11 is one the user is not in, used to give an object a
// right row that must not count.
constexpr int32_t iUser = 5, iGroup = 10, iOther_Group = 11;
constexpr int32_t iMachine = 10, iMaterial = 20;
// Attributes of machines, one per kind; 109 to materials (link type 5), 110
// to other machines both ways (6), 111 the grade of a machine's materials
// (inherited through 109 from 201).
constexpr int32_t iBoolean = 101, iName = 102, iSingle = 103, iInterval = 104, iMean = 105, iNotes = 106,
                  iDay = 107, iMoment = 108, iMaterials = 109, iRelated = 110, iGrade_Inherited = 111, iSite = 112;
// Attributes of materials: 201 is the grade that 111 inherits, and 202 reads link type 5 from the
// material's end.
constexpr int32_t iGrade = 201, iUsed_By = 202;
// Machines are made of materials through associative objects (type 30) that
// hold their share: 113 on machines (122 through 7), 301 back to the machine
// (7), 302 to the material (8), 303 the share.
constexpr int32_t iComposition_Type = 30;
constexpr int32_t iComposition = 113, iComposed = 301, iComponent = 302, iShare = 303;
// NaN marks "no expected number" in the getter table and, given to Create_Data_Numerical, asks for
// a value to be erased.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

class Value_Reader : public Readers_On_Database {
 protected:
  // The early return keeps SetUp from building a structure on a database the base class skipped or
  // failed to open.
  void SetUp() override {
    Readers_On_Database::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Log_In_Reader(iUser, iGroup);
    TTest_Structure Structure;
    Structure.Object_Type(iMachine, "Machine");
    Structure.Object_Type(iMaterial, "Matière");
    Structure.Link_Type(5, iMachine, iMaterial, true, true);
    Structure.Link_Type(6, iMachine, iMachine, true, true);
    Structure.Object_Type(iComposition_Type, "Composition", 81);
    Structure.Link_Type(7, iComposition_Type, iMachine, false, true, true);
    Structure.Link_Type(8, iComposition_Type, iMaterial, false, true, true);
    Structure.Unit(3, "mm");
    struct TAttribute_Row {
      int32_t iID, iOT, iTD;
      const char* sName;
      int32_t iLink_Type;
    };
    // Each row gives the attribute's identifier, the object type it belongs to, its data type
    // code, its name and the link type it reads through, 0 for none.
    for (const TAttribute_Row& A : std::initializer_list<TAttribute_Row>{
             {iBoolean, iMachine, 1, "Actif", 0}, {iName, iMachine, 3, "Code", 0},
             {iSingle, iMachine, 50, "Masse", 0}, {iInterval, iMachine, 51, "Plage", 0},
             {iMean, iMachine, 52, "Débit", 0}, {iNotes, iMachine, 9, "Notes", 0},
             {iDay, iMachine, 80, "Jour", 0}, {iMoment, iMachine, 81, "Moment", 0},
             {iMaterials, iMachine, 121, "Matières", 5}, {iRelated, iMachine, 123, "Voisines", 6},
             {iGrade_Inherited, iMachine, 3, "Nuance", 5}, {iSite, iMachine, 111, "Site", 0},
             {iGrade, iMaterial, 3, "Nuance", 0}, {iUsed_By, iMaterial, 122, "Utilisée par", 5},
             {iComposition, iMachine, 122, "Composition", 7}, {iComposed, iComposition_Type, 121, "Composé", 7},
             {iComponent, iComposition_Type, 121, "Composant", 8}, {iShare, iComposition_Type, 50, "Part", 0}}) {
      TS_Attribute* p = Structure.Attribute(A.iID, A.iOT, A.iTD, A.sName, A.iLink_Type);
      // Only 111 is inherited, from 201 through link type 5, which is how the pump later finds a
      // grade of its steels.
      if (A.iID == iGrade_Inherited) {
        p->bInherited = true;
        p->ID_Attribute_Inheritage = iGrade;
      }
      // The unit 3 and the fixed two-digit format of 103 are what a fresh value of it takes and
      // what DecToStrF_From_Attribute shows.
      if (A.iID == iSingle) {
        p->ID_Unit = 3;
        p->iFloat_Format = ffFixed;
        p->iDigits = 2;
      }
      // The attribute table is filled from the stored attributes.
      Execute(Fmt("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Type_Donnee, ID_Type_Entite) VALUES "
                  "(%d, 'a', %d, %d)",
                  A.iID, A.iTD, A.iOT));
    }
    // Install comes after the loop so that the flags set on 111 and 103 are part of what is
    // installed.
    Structure.Install();
  }

  // AMin_Max_Mean is pasted in as three SQL values in that order, e.g. "2, 4, NULL" for an
  // interval; NULL leaves a field empty.
  static void Point(int32_t AObject, int32_t AAttribute, const std::string& AMin_Max_Mean) {
    Execute(Fmt("INSERT INTO Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min, Valeur_Max, Valeur_Moyenne) "
                "VALUES (%d, %d, %s)",
                AObject, AAttribute, AMin_Max_Mean));
  }
  // Read passes the identifiers as a list with no table or condition and the left-link mode; the
  // caller owns the returned list.
  static std::unique_ptr<TObjectList> Read(std::initializer_list<int32_t> AAttributes, const std::vector<int32_t>& AIDs,
                                           bool AInherited = false) {
    return std::unique_ptr<TObjectList>(
        Create_OL_Data(Attributes(AAttributes).get(), IDs_Of(AIDs).get(), AInherited, armLeft_Link, "", ""));
  }
  // The objects of the attribute's values, in the list's order.
  static std::vector<int32_t> Objects_Of(const TObjectList& AList, int32_t AAttribute) {
    std::vector<int32_t> IDs;
    // Values of other attributes are skipped, so one list read for two attributes can be checked
    // attribute by attribute.
    for (int i = 0; i < AList.Count(); ++i)
      if (AList.As<TD_Data>(i)->ID_Attribute == AAttribute) IDs.push_back(AList.As<TD_Data>(i)->ID_Object);
    return IDs;
  }
  // A value that is not a link gives "not a link", so a wrong class fails the comparison with a
  // readable message rather than a crash.
  static std::string Linked(TD_Data* AValue) {
    auto* pLink = dynamic_cast<TD_Data_Link*>(AValue);
    return pLink ? pLink->Get_SL_ID_Object_Lkd()->Delimited_Text(",") : "not a link";
  }
};

// The five calls give nothing to read for: an empty list, a null list, no attributes, object 0 and
// object -3. Each must return an empty list that owns its items, and the counter must not move.
TEST_P(Value_Reader, Nothing_To_Read_For_Gives_An_Empty_List_Without_A_Statement) {
  const int64_t iBefore = Statements();
  TStringList None;
  for (TObjectList* pList : {Create_OL_Data(Attributes({iName}).get(), &None, true, armAll, "", ""),
                             Create_OL_Data(Attributes({iName}).get(), nullptr, false, armLeft_Link, "", ""),
                             Create_OL_Data(nullptr, nullptr, false, armLeft_Link, "", "=5"),
                             Create_OL_Data_From_Object(Attributes({iName}).get(), 0, true, armLeft_Link),
                             Create_OL_Data_From_Attribute_And_Object(iName, -3)}) {
    std::unique_ptr<TObjectList> List(pList);
    EXPECT_TRUE(List->Empty());
    EXPECT_TRUE(List->OwnsObjects());
  }
  EXPECT_EQ(Statements(), iBefore);
}

// Each pair is refused with EDev before any statement: "Entite" as the table, a condition naming a
// column, one with OR or with a second statement, "<>", an empty IN, and an item that is not a
// number. An identifier list with such an item is refused too.
TEST_P(Value_Reader, Object_Sets_From_Outside_Are_Checked_Before_Any_Statement) {
  const int64_t iBefore = Statements();
  struct TCase {
    const char* sTable;
    const char* sCondition;
  };
  for (const TCase& C : {TCase{"Entite", ""}, TCase{"", "ID_Entite = 1"}, TCase{"", "IN (1, 2) OR 1=1"},
                         TCase{"", "= 1; DELETE FROM Entite"}, TCase{"", "<> 3"}, TCase{"", "IN ()"},
                         TCase{"", "IN (1, x)"}}) {
    EXPECT_THROW(delete Create_OL_Data(Attributes({iName}).get(), nullptr, false, armLeft_Link, C.sTable,
                                       C.sCondition),
                 EDev)
        << C.sTable << C.sCondition;
  }
  TStringList Bad;
  Bad.Add("1 OR 1=1");
  EXPECT_THROW(delete Create_OL_Data(Attributes({iName}).get(), &Bad, false, armLeft_Link, "", ""), EDev);
  EXPECT_EQ(Statements(), iBefore);
  // The parser takes lower-case "in", spaces inside and around the list, negative numbers, and "="
  // with one identifier.
  EXPECT_EQ(Parse_Object_Condition(" in ( 3 ,-4,5 ) ", "f"), (std::vector<int32_t>{3, -4, 5}));
  EXPECT_EQ(Parse_Object_Condition("=7 ", "f"), (std::vector<int32_t>{7}));
}

// The attributes are asked out of order, yet the list comes sorted by object, then attribute
// identifier: for A, 102, 103, 104, 106 and 112 give codes 3, 50, 51, 9 and 111; for B, 101, 105
// and 107 give 1, 52 and 80. The grade row on A is not read because 201 was not asked.
TEST_P(Value_Reader, Every_Simple_Kind_Comes_With_Its_Attribute_Code_Sorted_By_Object_And_Attribute) {
  std::vector<int32_t> Machines = New_Objects(iMachine, 2);
  const int32_t A = Machines[0], B = Machines[1];
  Value("Donnee_Booleen", B, iBoolean, "1");
  Value("Donnee_Chaine", A, iName, "'P-12'");
  Point(A, iSingle, "7.5, NULL, NULL");
  Point(A, iInterval, "2, 4, NULL");
  Point(B, iMean, "1, 9, 6");
  Value("Donnee_Texte", A, iNotes, "'long'");
  Value("Donnee_Date", B, iDay, "45000");
  Value("Donnee_URL", A, iSite, "'http://x'");
  Value("Donnee_Chaine", A, iGrade, "'not read'");  // an attribute not asked for
  std::unique_ptr<TObjectList> List(
      Create_OL_Data(Attributes({iSite, iNotes, iBoolean, iName, iSingle, iInterval, iMean, iDay}).get(), nullptr,
                     false, armLeft_Link, "", Fmt("IN (%d, %d)", A, B)));
  std::vector<std::pair<int32_t, int32_t>> Read;  // (object, code) in list order
  for (TObject* p : *List) Read.emplace_back(static_cast<TD_Data*>(p)->ID_Object, static_cast<TD_Data*>(p)->TD);
  EXPECT_EQ(Read, (std::vector<std::pair<int32_t, int32_t>>{
                      {A, 3}, {A, 50}, {A, 51}, {A, 9}, {A, 111}, {B, 1}, {B, 52}, {B, 80}}));

  // The typed getters over that list.
  struct TCase {
    const char* sName;
    int32_t iAttribute, iObject;
    double fExpected;  // NaN: the error code below
    int iError;
  };
  // Traced: the single value reads its minimum 7.5, the interval 2 to 4 its middle 3, the value
  // with a mean its mean 6, and the date its day number. B has no single value, so the default -1
  // comes back. A long text is no number and raises 3346 with the attribute's name quoted.
  for (const TCase& C : {TCase{"single: its minimum", iSingle, A, 7.5, 0},
                         TCase{"interval: its middle", iInterval, A, 3, 0},
                         TCase{"with a mean: the mean", iMean, B, 6, 0},
                         TCase{"date: the day", iDay, B, 45000, 0},
                         TCase{"no value: the default", iSingle, B, -1, 0},
                         TCase{"long text", iNotes, A, NaN, 3346}}) {
    int iError = 0;
    double f = NaN;
    try {
      f = Get_Data_fValue(List.get(), C.iAttribute, C.iObject, true, -1);
    } catch (const ECoded_Error& E) {
      iError = E.iError_Code;
      if (iError == 3346) {
        EXPECT_NE(std::string(E.what()).find("\"Notes\""), std::string::npos) << E.what();
      }
    }
    EXPECT_EQ(iError, C.iError) << C.sName;
    if (!std::isnan(C.fExpected)) {
      EXPECT_DOUBLE_EQ(f, C.fExpected) << C.sName;
    }
  }
  // B stores true; A has no boolean, so the default true comes back. Asking a text for a boolean
  // raises 3349.
  EXPECT_TRUE(Get_Data_bValue(List.get(), iBoolean, B, true, false));
  EXPECT_TRUE(Get_Data_bValue(List.get(), iBoolean, A, true, true));  // none: the default
  EXPECT_EQ(Error_Code_Of([&] { Get_Data_bValue(List.get(), iName, A, true, false); }), 3349);
  EXPECT_EQ(Get_Data_sValue(List.get(), iName, A, false, ""), "P-12");
  EXPECT_EQ(Get_Data_sValue(List.get(), iSite, A, true, ""), "http://x");
  // A decimal asked as text raises 3350 and a text asked for a linked object 3347. A has no value
  // for 109, so the default -5 and a null list come back.
  EXPECT_EQ(Error_Code_Of([&] { Get_Data_sValue(List.get(), iSingle, A, true, ""); }), 3350);
  EXPECT_EQ(Error_Code_Of([&] { Get_Data_ID_Object_Linked(List.get(), iName, A, true, 0); }), 3347);
  EXPECT_EQ(Get_Data_ID_Object_Linked(List.get(), iMaterials, A, true, -5), -5);
  EXPECT_EQ(Get_Data_OL_Object_Linked(List.get(), iMaterials, A, true), nullptr);

  // Found again by key: a decimal with the same key matches any numerical code.
  TD_Data* pInterval = Get_Data(List.get(), iInterval, A, true);
  ASSERT_NE(pInterval, nullptr);
  // The interval's key matches under code 5 though its own code is 51, while code 9 names another
  // table and finds nothing.
  EXPECT_EQ(Get_Data_From_ID(List.get(), 5, pInterval->ID), pInterval);
  EXPECT_EQ(Get_Data_From_ID(List.get(), 9, pInterval->ID), nullptr);  // another table
  // Read by key alone, the value keeps its class's own code.
  std::unique_ptr<TD_Data> By_Key(Create_Data_From_TD(51, false, pInterval->ID, ""));
  ASSERT_NE(By_Key, nullptr);
  EXPECT_EQ(By_Key->TD, 5);
  EXPECT_EQ(By_Key->ID_Object, A);
}

// iHidden has no right row and iOther only one of group 11, so of the three materials only
// iVisible is read, and its second link row gives no second identifier. Code 121 is the link
// attribute's own.
TEST_P(Value_Reader, A_Link_Is_Read_Only_Towards_An_Object_The_Users_Groups_Have_A_Right_Row_On) {
  const int32_t iMachine_1 = New_Objects(iMachine, 1)[0];
  const int32_t iVisible = New_Objects(iMaterial, 1)[0];
  const int32_t iHidden = New_Objects(iMaterial, 1, false)[0];
  const int32_t iOther = New_Objects(iMaterial, 1, false)[0];
  Execute(Fmt("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (1, %d, %d)",
              iOther_Group, iOther));
  for (int32_t iMaterial_ID : {iVisible, iHidden, iOther}) Link(5, iMachine_1, iMaterial_ID);
  Link(5, iMachine_1, iVisible);  // twice: once in the value
  std::unique_ptr<TObjectList> List(Create_OL_Data_From_Object(Attributes({iMaterials}).get(), iMachine_1, false,
                                                               armLeft_Link));
  ASSERT_EQ(List->Count(), 1);
  EXPECT_EQ(Linked(static_cast<TD_Data*>(List->First())), std::to_string(iVisible));
  EXPECT_EQ(static_cast<TD_Data*>(List->First())->TD, 121);
  // The same links read backward from the material.
  std::unique_ptr<TObjectList> Backward(Create_OL_Data_From_Attribute_And_Object(iUsed_By, iVisible));
  ASSERT_EQ(Backward->Count(), 1);
  EXPECT_EQ(Linked(static_cast<TD_Data*>(Backward->First())), std::to_string(iMachine_1));
  EXPECT_EQ(Get_Data_ID_Object_Linked(Backward.get(), iUsed_By, iVisible, false, 0), iMachine_1);
}

// Both far ends, M1 then M2, come back in one value of code 123 rather than in one value per
// direction.
TEST_P(Value_Reader, A_Both_Ways_Attribute_Gives_One_Value_Holding_Both_Ends) {
  std::vector<int32_t> M = New_Objects(iMachine, 3);
  Link(6, M[0], M[1]);  // M0 is the source of one link
  Link(6, M[2], M[0]);  // and the destination of another
  std::unique_ptr<TObjectList> List(Read({iRelated}, {M[0]}));
  ASSERT_EQ(List->Count(), 1);
  EXPECT_EQ(Linked(static_cast<TD_Data*>(List->First())), Fmt("%d,%d", M[1], M[2]));
  EXPECT_EQ(static_cast<TD_Data*>(List->First())->TD, 123);
}

TEST_P(Value_Reader, Inherited_Values_Are_Read_Through_Their_Link_And_Found_By_The_Inherited_Attribute) {
  const int32_t iPump = New_Objects(iMachine, 1)[0];
  std::vector<int32_t> Steels = New_Objects(iMaterial, 2);
  for (int32_t iSteel : Steels) Link(5, iPump, iSteel);
  Value("Donnee_Chaine", Steels[0], iGrade, "'S235'");
  Value("Donnee_Chaine", Steels[1], iGrade, "'S355'");

  EXPECT_TRUE(Read({iGrade_Inherited}, {iPump}, false)->Empty());  // not asked for
  // With inherited values asked, the list holds the pump's link value and the grades of both
  // steels, three items in all.
  std::unique_ptr<TObjectList> List(Read({iGrade_Inherited}, {iPump}, true));
  // The link value, and the source attribute's values kept with the linked objects.
  ASSERT_EQ(List->Count(), 3);
  // The filtered list holds the two grades without owning them; they stay owned by List.
  std::unique_ptr<TObjectList> Found(Create_OL_Data_Filtered(List.get(), iGrade_Inherited, iPump, true, false));
  ASSERT_EQ(Found->Count(), 2);
  EXPECT_FALSE(Found->OwnsObjects());
  EXPECT_EQ(Get_Data_sValue(Found.get(), iGrade, Steels[0], false, ""), "S235");
  // Asked by the inherited attribute on the pump, the string getter returns the first steel's
  // grade, S235.
  EXPECT_EQ(Get_Data_sValue(List.get(), iGrade_Inherited, iPump, true, ""), "S235");

  // With the flag, the values are searched in the linked objects the link value holds.
  std::unique_ptr<TObjectList> From_Objects(Create_OL_Data_Filtered(List.get(), iGrade_Inherited, iPump, true, true));
  // No linked object is held in the link value yet, so that search finds nothing.
  EXPECT_TRUE(From_Objects->Empty());
  auto* pLink = dynamic_cast<TD_Data_Link*>(Get_Data(List.get(), iMaterials, iPump, true));
  ASSERT_NE(pLink, nullptr);
  // A data object for the second steel, carrying a copy of its grade, is added to the link value's
  // objects; the search then finds exactly that grade, S355.
  auto* pSteel = new TS_Object_Data();
  pSteel->ID = Steels[1];
  pSteel->OL_Data->Add(Get_Data(List.get(), iGrade, Steels[1], true)->Copy());
  pLink->Get_OL_Object()->Add(pSteel);
  From_Objects.reset(Create_OL_Data_Filtered(List.get(), iGrade_Inherited, iPump, true, true));
  ASSERT_EQ(From_Objects->Count(), 1);
  EXPECT_EQ(static_cast<TD_Data_String*>(From_Objects->First())->Get_Value(), "S355");
}

// Modes traced: armLeft_Link gives the parts as identifiers and no objects; armRight_Link gives
// the steels, each part holding its 302 value; armAll adds the share 303; armAll2 also adds 301,
// the link back to the pump. Only Parts[0] has a share, so the first object is the one checked.
TEST_P(Value_Reader, Associative_Values_Hold_Their_Objects_With_The_Values_The_Mode_Asks_For) {
  const int32_t iPump = New_Objects(iMachine, 1)[0];
  std::vector<int32_t> Steels = New_Objects(iMaterial, 2);
  std::vector<int32_t> Parts = New_Objects(iComposition_Type, 2);
  for (int i = 0; i < 2; ++i) {
    Link(7, Parts[i], iPump);
    Link(8, Parts[i], Steels[i]);
  }
  Point(Parts[0], iShare, "0.3, NULL, NULL");
  struct TCase {
    TAssociativity_Reading_Mode iMode;
    const char* sLinked;       // the value's identifiers: "parts" or "steels"
    const char* sFirst_Values; // attributes of the first object's values
  };
  for (const TCase& C : {TCase{armLeft_Link, "parts", ""}, TCase{armRight_Link, "steels", "302"},
                         TCase{armAll, "steels", "302,303"}, TCase{armAll2, "steels", "301,302,303"}}) {
    std::unique_ptr<TObjectList> List(
        Create_OL_Data_From_Object(Attributes({iComposition}).get(), iPump, false, C.iMode));
    ASSERT_EQ(List->Count(), 1) << C.iMode;
    auto* pValue = dynamic_cast<TD_Data_Link_Ass*>(List->First());
    ASSERT_NE(pValue, nullptr) << C.iMode;
    const std::vector<int32_t>& Expected = std::string(C.sLinked) == "parts" ? Parts : Steels;
    EXPECT_EQ(Linked(pValue), Fmt("%d,%d", Expected[0], Expected[1])) << C.iMode;
    TObjectList& Objects = *pValue->Get_OL_Object();
    if (C.iMode == armLeft_Link) {
      EXPECT_TRUE(Objects.Empty());
      continue;
    }
    ASSERT_EQ(Objects.Count(), 2) << C.iMode;
    auto* pFirst = Objects.As<TS_Object_Associative>(0);
    // Each associative object has the pump at its left end, its steel at its right, and comes back
    // unmodified.
    EXPECT_EQ(pFirst->ID, Parts[0]);
    EXPECT_EQ(pFirst->Get_ID_Object_Left(), iPump);
    EXPECT_EQ(pFirst->Get_ID_Object_Right(), Steels[0]);
    EXPECT_EQ(pFirst->Get_Action(), dbaNone);
    std::string sAttributes;
    for (TObject* p : *pFirst->OL_Data)
      sAttributes += (sAttributes.empty() ? "" : ",") + std::to_string(static_cast<TD_Data*>(p)->ID_Attribute);
    EXPECT_EQ(sAttributes, C.sFirst_Values) << C.iMode;
  }
  // The wrapper for one attribute reads an associative one with all its objects' values.
  std::unique_ptr<TObjectList> One(Create_OL_Data_From_Attribute_And_Object(iComposition, iPump));
  auto* pValue = dynamic_cast<TD_Data_Link_Ass*>(One->First());
  ASSERT_NE(pValue, nullptr);
  EXPECT_DOUBLE_EQ(Get_Data_fValue(pValue->Get_OL_Object()->As<TS_Object_Data>(0)->OL_Data.get(), iShare, Parts[0],
                                   true, 0),
                   0.3);
}

// Each call makes new machines, each with a decimal, a name and a link to the same steel; read
// with the inherited grade, that is three values per machine plus the steel's grade once, 3 × 10 +
// 1 = 31 for ten. The count of statements for 10,000 must equal that for 10.
TEST_P(Value_Reader, The_Number_Of_Statements_Does_Not_Grow_With_The_Objects) {
  std::vector<int32_t> Steel = New_Objects(iMaterial, 1);
  auto Statements_For = [&](int ANumber) {
    std::vector<int32_t> Machines = New_Objects(iMachine, ANumber);
    Rows("Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min)", Machines,
         [](int32_t AID) { return Fmt("%d, %d, 1.5", AID, iSingle); });
    Rows("Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur)", Machines,
         [](int32_t AID) { return Fmt("%d, %d, 'n'", AID, iName); });
    Rows("Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination)", Machines,
         [&](int32_t AID) { return Fmt("5, %d, %d", AID, Steel[0]); });
    // The objects travel in a table: filling one takes a statement per 951.
    TScoped_Object_Table Table;
    Fill_Object_Table_From_Preselection(Table.sName, IDs_Of(Machines).get());
    // The counter starts after the fill, so only the read is measured.
    const int64_t iBefore = Statements();
    std::unique_ptr<TObjectList> List(Create_OL_Data(Attributes({iSingle, iName, iMaterials, iGrade_Inherited}).get(),
                                                     nullptr, true, armLeft_Link, Table.sName, ""));
    EXPECT_EQ(List->Count(), 3 * ANumber + 1);  // and the steel's grade, once
    return Statements() - iBefore;
  };
  Value("Donnee_Chaine", Steel[0], iGrade, "'S235'");
  const int64_t iFew = Statements_For(10);
  EXPECT_EQ(Statements_For(10000), iFew);
}

// 1,000 identifiers pass 951 both as a list and as an IN condition; each read must return all
// 1,000 values and drop whatever table it made. The value rows still number 1,000 afterwards.
TEST_P(Value_Reader, More_Than_951_Identifiers_Travel_In_A_Table_Of_The_Calls_Own) {
  std::vector<int32_t> Machines = New_Objects(iMachine, 1000);
  Rows("Donnee_Booleen (ID_Entite, ID_Propriete_Entite, Valeur)", Machines,
       [](int32_t AID) { return Fmt("%d, %d, 1", AID, iBoolean); });
  std::string sCondition = "IN (";
  for (int32_t iID : Machines) sCondition += (iID == Machines[0] ? "" : ",") + std::to_string(iID);
  sCondition += ")";
  const size_t iTables = DB_Session().Temp_Tables.size();
  EXPECT_EQ(Read({iBoolean}, Machines)->Count(), 1000);
  EXPECT_EQ(std::unique_ptr<TObjectList>(
                Create_OL_Data(Attributes({iBoolean}).get(), nullptr, false, armLeft_Link, "", sCondition))
                ->Count(),
            1000);
  EXPECT_EQ(DB_Session().Temp_Tables.size(), iTables);  // dropped again
  EXPECT_EQ(Count("Donnee_Booleen"), 1000);
}

// Around the largest list written into the statements (951) and well past it,
// the objects given as a list read the same values, in the same order, as
// the same objects given in a table already filled.
TEST_P(Value_Reader, A_List_Of_950_951_952_Or_5000_Objects_Reads_As_The_Same_Objects_In_A_Table) {
  // Booleans alternate with AID % 2 and every name is distinct, so values of different objects
  // differ.
  std::vector<int32_t> All = New_Objects(iMachine, 5000);
  Rows("Donnee_Booleen (ID_Entite, ID_Propriete_Entite, Valeur)", All,
       [](int32_t AID) { return Fmt("%d, %d, %d", AID, iBoolean, AID % 2); });
  Rows("Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur)", All,
       [](int32_t AID) { return Fmt("%d, %d, 'n%d'", AID, iName, AID); });
  // Keys takes object, attribute and stored key in list order, so the two reads must match item by
  // item.
  auto Keys = [](const TObjectList& AList) {
    std::vector<std::tuple<int32_t, int32_t, int32_t>> v;
    for (int i = 0; i < AList.Count(); ++i) {
      const TD_Data* p = AList.As<TD_Data>(i);
      v.emplace_back(p->ID_Object, p->ID_Attribute, p->ID);
    }
    return v;
  };
  for (size_t iNumber : {size_t{950}, size_t{951}, size_t{952}, size_t{5000}}) {
    // The last objects of the type (all of them at 5,000).
    std::vector<int32_t> Objects(All.end() - static_cast<std::ptrdiff_t>(iNumber), All.end());
    std::unique_ptr<TObjectList> From_List = Read({iBoolean, iName}, Objects);
    TScoped_Object_Table Table;
    Fill_Object_Table_From_Preselection(Table.sName, IDs_Of(Objects).get());
    std::unique_ptr<TObjectList> From_Table(
        Create_OL_Data(Attributes({iBoolean, iName}).get(), nullptr, true, armLeft_Link, Table.sName, ""));
    EXPECT_EQ(From_List->Count(), static_cast<int>(2 * Objects.size())) << iNumber;
    EXPECT_EQ(Keys(*From_List), Keys(*From_Table)) << iNumber;
  }
}

// Many objects in few runs of consecutive identifiers are read by range, in
// any other shape through a table: either way exactly the objects asked,
// never a neighbour in a gap or just past a run's end, each once.
TEST_P(Value_Reader, Objects_In_Runs_Or_Scattered_Read_Exactly_Their_Own_Values) {
  // Every object has a boolean and a both-ways link to All[0], so each object asked has one value
  // of each attribute, All[0] included.
  const std::vector<int32_t> All = New_Objects(iMachine, 3000);
  Rows("Donnee_Booleen (ID_Entite, ID_Propriete_Entite, Valeur)", All,
       [](int32_t AID) { return Fmt("%d, %d, 1", AID, iBoolean); });
  Rows("Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination)", All,
       [&](int32_t AID) { return Fmt("6, %d, %d", AID, All[0]); });
  // Positions in All: [first, last] runs.
  auto Runs = [&](std::initializer_list<std::pair<size_t, size_t>> ARuns) {
    std::vector<int32_t> IDs;
    for (auto [iFirst, iLast] : ARuns)
      for (size_t i = iFirst; i <= iLast; ++i) IDs.push_back(All[i]);
    return IDs;
  };
  std::vector<int32_t> Every_Third;
  for (size_t i = 0; i < All.size(); i += 3) Every_Third.push_back(All[i]);
  // Positions 1 to 1,200 and then the same reversed: 2,400 identifiers, each twice.
  std::vector<int32_t> Backwards_Twice = Runs({{1, 1200}});
  Backwards_Twice.insert(Backwards_Twice.end(), Backwards_Twice.rbegin(), Backwards_Twice.rend());
  // With gaps of a single position, any object read just past a run's end shows up as an extra
  // identifier in the comparison.
  const struct {
    const char* sCase;
    std::vector<int32_t> IDs;
  } Cases[] = {
      {"one run inside", Runs({{1, 1500}})},
      {"three runs with gaps of one", Runs({{0, 400}, {402, 900}, {902, 2998}})},
      {"eight runs", Runs({{0, 99}, {200, 299}, {400, 499}, {600, 699}, {800, 899}, {1000, 1099}, {1200, 1299},
                           {1400, 1499}})},
      {"nine runs", Runs({{0, 99}, {200, 299}, {400, 499}, {600, 699}, {800, 899}, {1000, 1099}, {1200, 1299},
                          {1400, 1499}, {1600, 1699}})},
      {"scattered", Every_Third},
      {"backwards, each twice", Backwards_Twice},
  };
  for (const auto& Case : Cases) {
    // The expected list is sorted and without duplicates, as each object must be read once and in
    // order.
    std::vector<int32_t> Expected = Case.IDs;
    std::sort(Expected.begin(), Expected.end());
    Expected.erase(std::unique(Expected.begin(), Expected.end()), Expected.end());
    std::unique_ptr<TObjectList> From_List = Read({iBoolean, iRelated}, Case.IDs);
    EXPECT_EQ(Objects_Of(*From_List, iBoolean), Expected) << Case.sCase;
    EXPECT_EQ(Objects_Of(*From_List, iRelated), Expected) << Case.sCase;
    TScoped_Object_Table Table;
    Fill_Object_Table_From_Preselection(Table.sName, IDs_Of(Case.IDs).get());
    std::unique_ptr<TObjectList> From_Table(
        Create_OL_Data(Attributes({iBoolean, iRelated}).get(), nullptr, false, armLeft_Link, Table.sName, ""));
    EXPECT_EQ(Objects_Of(*From_Table, iBoolean), Expected) << Case.sCase << " (table)";
    EXPECT_EQ(Objects_Of(*From_Table, iRelated), Expected) << Case.sCase << " (table)";
  }
}

// A table and a condition given together each restrict the objects, whatever
// shape each takes (one run or scattered; a short list, runs or scattered
// past 951), and however much they share: the values, links and numbers of
// exactly the objects in both, nothing of the objects in only one.
TEST_P(Value_Reader, A_Table_And_A_Condition_Together_Read_Only_The_Objects_In_Both) {
  // Positions 1 to 4,000 are read for; position 0 is the far end of every link.
  const std::vector<int32_t> All = New_Objects(iMachine, 4002);
  Rows("Donnee_Booleen (ID_Entite, ID_Propriete_Entite, Valeur)", All,
       [](int32_t AID) { return Fmt("%d, %d, 1", AID, iBoolean); });
  Rows("Donnee_Point (ID_Entite, ID_Propriete_Entite, Valeur_Min)", All,
       [](int32_t AID) { return Fmt("%d, %d, 2.5", AID, iSingle); });
  Rows("Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination)", All,
       [&](int32_t AID) { return Fmt("6, %d, %d", AID, All[0]); });
  // The objects at positions AFirst + i * AStep for i below ANumber.
  auto At = [&](size_t AFirst, size_t AStep, size_t ANumber) {
    std::vector<int32_t> IDs;
    for (size_t i = 0; i < ANumber; ++i) IDs.push_back(All[AFirst + i * AStep]);
    return IDs;
  };
  // Each form spans 2,000 positions from the first it is given; shared
  // positions have the same parity, so that scattered forms meet too.
  struct TForm {
    const char* sForm;
    std::function<std::vector<int32_t>(size_t)> Of;
  };
  // The one-run table covers positions 1 to 2,000; the scattered one the odd positions 1 to 1,999.
  const TForm Table_Forms[] = {
      {"a table of one run", [&](size_t AFirst) { return At(AFirst, 1, 2000); }},
      {"a scattered table", [&](size_t AFirst) { return At(AFirst, 2, 1000); }},
  };
  // From position 1, the list of 500 takes every fourth position up to 1,997, the two runs cover 1
  // to 900 and 1,001 to 2,000, and the scattered form the odd positions.
  const TForm Condition_Forms[] = {
      {"a list of 500", [&](size_t AFirst) { return At(AFirst, 4, 500); }},
      {"1,900 in two runs",
       [&](size_t AFirst) {
         std::vector<int32_t> IDs = At(AFirst, 1, 900), Second = At(AFirst + 1000, 1, 1000);
         IDs.insert(IDs.end(), Second.begin(), Second.end());
         return IDs;
       }},
      {"1,000 scattered", [&](size_t AFirst) { return At(AFirst, 2, 1000); }},
  };
  const struct {
    const char* sOverlap;
    size_t iCondition_First;  // the table's first is 1
  } Overlaps[] = {{"apart", 2001}, {"half over", 1001}, {"over the same span", 1}};
  const size_t iTables = DB_Session().Temp_Tables.size();
  for (const auto& Table_Form : Table_Forms)
    for (const auto& Condition_Form : Condition_Forms)
      for (const auto& Overlap : Overlaps) {
        const std::string sCase = std::string(Table_Form.sForm) + ", " + Condition_Form.sForm + ", " + Overlap.sOverlap;
        const std::vector<int32_t> In_Table = Table_Form.Of(1);
        const std::vector<int32_t> In_Condition = Condition_Form.Of(Overlap.iCondition_First);
        // The expected objects are those of the condition also in the table, sorted.
        std::vector<int32_t> Expected;
        for (int32_t iID : In_Condition)
          if (std::find(In_Table.begin(), In_Table.end(), iID) != In_Table.end()) Expected.push_back(iID);
        std::sort(Expected.begin(), Expected.end());
        // Apart shares nothing; the other overlaps share something.
        EXPECT_EQ(Expected.empty(), Overlap.iCondition_First == 2001) << sCase;
        TScoped_Object_Table Table;
        Fill_Object_Table_From_Preselection(Table.sName, IDs_Of(In_Table).get());
        std::string sCondition = "IN (";
        // Past the four characters of "IN (", every identifier is preceded by a comma.
        for (int32_t iID : In_Condition) sCondition += (sCondition.size() > 4 ? "," : "") + std::to_string(iID);
        sCondition += ")";
        std::unique_ptr<TObjectList> List(Create_OL_Data(Attributes({iBoolean, iRelated}).get(), nullptr, false,
                                                         armLeft_Link, Table.sName, sCondition));
        EXPECT_EQ(Objects_Of(*List, iBoolean), Expected) << sCase;
        EXPECT_EQ(Objects_Of(*List, iRelated), Expected) << sCase;
        // The same table and condition go to Read_Value_Numbers directly; it must number exactly
        // the objects in both, one each, as each has one decimal.
        TValue_Objects Objects;
        Objects.sTable = Table.sName;
        Objects.bCondition = true;
        Objects.Condition = In_Condition;
        std::vector<int32_t> Numbered;
        for (const TValue_Number& Number : Read_Value_Numbers({Get_Attribute(iSingle, true)}, Objects))
          Numbered.push_back(Number.iObject);
        EXPECT_EQ(Numbered, Expected) << sCase << " (numbers)";
      }
  EXPECT_EQ(DB_Session().Temp_Tables.size(), iTables);  // the reader's own tables dropped again
}

// With no list the three decimals of the whole type are read; two listed machines give two, and an
// empty list nothing. The unknown attribute 999 raises 3331.
TEST_P(Value_Reader, Create_OL_Data_From_Attribute_Reads_The_Listed_Objects_Or_The_Whole_Type) {
  std::vector<int32_t> Machines = New_Objects(iMachine, 3);
  for (int32_t iID : Machines) Point(iID, iSingle, "1, NULL, NULL");
  std::unique_ptr<TObjectList> All(Create_OL_Data_From_Attribute(iSingle, nullptr, armLeft_Link));
  EXPECT_EQ(All->Count(), 3);
  std::unique_ptr<TObjectList> Two(Create_OL_Data_From_Attribute(iSingle, IDs_Of({Machines[0], Machines[2]}).get(),
                                                                 armLeft_Link));
  EXPECT_EQ(Two->Count(), 2);
  TStringList None;
  EXPECT_TRUE(std::unique_ptr<TObjectList>(Create_OL_Data_From_Attribute(iSingle, &None, armLeft_Link))->Empty());
  EXPECT_EQ(Error_Code_Of([] { delete Create_OL_Data_From_Attribute(999, nullptr, armLeft_Link); }), 3331);
  EXPECT_TRUE(DB_Session().Temp_Tables.size() == 1);  // only the attribute table is left
}

// A stored name comes back unmodified; a decimal with nothing stored is marked to add and takes
// the attribute's unit 3.
TEST_P(Value_Reader, Factories_Make_The_Attributes_Class_And_Set_It_From_A_Plain_Argument) {
  const int32_t iPump = New_Objects(iMachine, 1)[0];
  Value("Donnee_Chaine", iPump, iName, "'P-1'");
  std::unique_ptr<TD_Data> Stored(Create_Data(iName, iPump, true));
  EXPECT_EQ(static_cast<TD_Data_String&>(*Stored).Get_Value(), "P-1");
  EXPECT_EQ(Stored->Get_Action(), dbaNone);
  std::unique_ptr<TD_Data> Fresh(Create_Data(iSingle, iPump, true));  // nothing stored
  EXPECT_EQ(Fresh->Get_Action(), dbaAdd);
  EXPECT_EQ(static_cast<TD_Data_Decimal&>(*Fresh).Get_ID_Unit(), 3);

  // Writing a number to an interval keeps a whole interval.
  std::unique_ptr<TD_Data> Interval(Create_Data_Numerical(iInterval, iPump, 4));
  auto& Decimal = static_cast<TD_Data_Decimal&>(*Interval);
  // Written as the number 4, the interval keeps code 51 with minimum, maximum and mean all 4.
  EXPECT_EQ(Interval->TD, 51);
  EXPECT_EQ(std::vector<double>({Decimal.fMin, Decimal.fMax, Decimal.fMean}), std::vector<double>({4, 4, 4}));
  // NaN marks the value for deletion, as does an empty string on a text; a date keeps its fraction
  // of a day.
  std::unique_ptr<TD_Data> Erase(Create_Data_Numerical(iSingle, iPump, NaN));
  EXPECT_EQ(Erase->Get_Action(), dbaDel);
  std::unique_ptr<TD_Data> Day(Create_Data_Numerical(iDay, iPump, 45000.5));
  EXPECT_EQ(static_cast<TD_Data_Date&>(*Day).Get_Value(), 45000.5);
  EXPECT_EQ(std::unique_ptr<TD_Data>(Create_Data_String(iNotes, iPump, ""))->Get_Action(), dbaDel);
  EXPECT_TRUE(static_cast<TD_Data_Boolean&>(*std::unique_ptr<TD_Data>(Create_Data_Boolean(iBoolean, iPump, true)))
                  .Get_Value());

  struct TCase {
    const char* sName;
    std::function<void()> Call;
    int iError;
  };
  // Each mismatch must raise its own code; a list of identifiers with a part that is not a number
  // raises 4095.
  for (const TCase& C : std::initializer_list<TCase>{
           {"number on a text", [&] { delete Create_Data_Numerical(iName, iPump, 1); }, 3346},
           {"text on a number", [&] { delete Create_Data_String(iSingle, iPump, "x"); }, 3350},
           {"boolean on a date", [&] { delete Create_Data_Boolean(iDay, iPump, true); }, 3349},
           {"link on a boolean", [&] { delete Create_Data_Link(iBoolean, iPump, "1", false); }, 3347},
           {"unknown attribute", [&] { delete Create_Data(999, iPump, false); }, 3331},
           {"identifier that is no number", [&] { delete Create_Data_Link(iMaterials, iPump, "1<v>x", false); },
            4095}}) {
    int iError = 0;
    try {
      C.Call();
    } catch (const ECoded_Error& E) {
      iError = E.iError_Code;
    }
    EXPECT_EQ(iError, C.iError) << C.sName;
  }

  // By name, "Acier" finds Steels[1] and the unknown "Nowhere" is dropped. By identifier the two
  // steels come back as Steels[0] then Steels[1], though given the other way.
  std::vector<int32_t> Steels = New_Objects(iMaterial, 2);
  Execute(Fmt("UPDATE Entite SET Nom = 'Acier' WHERE ID_Entite = %d", Steels[1]));
  std::unique_ptr<TD_Data> By_Name(Create_Data_Link(iMaterials, iPump, "Acier<v>Nowhere", true));
  EXPECT_EQ(Linked(By_Name.get()), std::to_string(Steels[1]));
  std::unique_ptr<TD_Data> By_ID(Create_Data_Link(iMaterials, iPump, Fmt("%d<v>%d", Steels[1], Steels[0]), false));
  EXPECT_EQ(Linked(By_ID.get()), Fmt("%d,%d", Steels[0], Steels[1]));
  // Empty and web-built values take the code asked for.
  EXPECT_EQ(std::unique_ptr<TD_Data>(Create_Data_From_TD(110, false, 0, ""))->TD, 110);
  EXPECT_NE(dynamic_cast<TD_Data_Link_Ass*>(std::unique_ptr<TD_Data>(Create_Data_From_TD(122, true, 0, "")).get()),
            nullptr);
  // Code 13 builds no value and returns null.
  EXPECT_EQ(Create_Data_From_TD(13, false, 0, ""), nullptr);
}

// NaN gives the text asked for. With the third argument true the unit "mm" follows the number in
// the attribute's fixed two-digit format. A day shows the date alone and a moment date and time,
// which differ for this value. A text attribute shows nothing, whatever the default.
TEST_P(Value_Reader, Numbers_Are_Shown_As_Their_Attribute_Says) {
  EXPECT_EQ(DecToStrF_From_Attribute(NaN, iSingle, true, "n/a"), "n/a");
  EXPECT_EQ(DecToStrF_From_Attribute(2.5, iSingle, true, ""), Fmt("%s mm", Float_To_StrF(2.5, ffFixed, 6, 2)));
  EXPECT_EQ(DecToStrF_From_Attribute(2.5, iSingle, false, ""), Float_To_StrF(2.5, ffFixed, 6, 2));
  const TDateTime fMoment = EncodeDate(2024, 3, 1) + EncodeTime(10, 30, 0, 0);
  EXPECT_EQ(DecToStrF_From_Attribute(fMoment, iDay, false, ""), Format_DateTime("ddddd", fMoment));
  EXPECT_EQ(DecToStrF_From_Attribute(fMoment, iMoment, false, ""), Format_DateTime("c", fMoment));
  EXPECT_NE(Format_DateTime("ddddd", fMoment), Format_DateTime("c", fMoment));
  EXPECT_EQ(DecToStrF_From_Attribute(1, iName, false, "d"), "");
}

// Items as (object, attribute, key): (2,1,7), (1,2,3), (1,1,9), (1,1,4). Code 8 sorts by object,
// attribute, then key: 4, 9, 3, 7. Code 9 puts the attribute first: the three of attribute 1 as 4,
// 9, 7, then 3.
TEST_P(Value_Reader, Sort_Codes_Order_Values_By_Object_Or_By_Attribute) {
  TObjectList List(true);
  for (auto [iObject, iAttribute, iKey] : {std::tuple{2, 1, 7}, {1, 2, 3}, {1, 1, 9}, {1, 1, 4}}) {
    auto* p = new TD_Data_Boolean();
    p->ID_Object = iObject;
    p->ID_Attribute = iAttribute;
    p->ID = iKey;
    List.Add(p);
  }
  auto Keys = [&] {
    std::string s;
    for (TObject* p : List) s += std::to_string(static_cast<TD_Data*>(p)->ID);
    return s;
  };
  Sort_OL(&List, 8);
  EXPECT_EQ(Keys(), "4937");
  Sort_OL(&List, 9);
  EXPECT_EQ(Keys(), "4973");
}

// The one-cast sort gives sort code 8's order item for item: ties keep their
// places, items that are not values come first, and the list keeps owning.
TEST_P(Value_Reader, Sorting_Values_By_Object_Gives_The_Order_Of_Sort_Code_8) {
  // The keys repeat (3,2,1) and (1,2,5), so ties are present; two plain TObjects, one at position
  // 4 and one at the end, are not values.
  const std::vector<std::tuple<int, int, int>> Keys = {{3, 2, 1}, {1, 2, 5}, {3, 1, 1}, {1, 2, 5}, {2, 9, 0},
                                                       {1, 1, 8}, {3, 2, 1}, {1, 2, 4}, {2, 1, 6}};
  auto Fill = [&](TObjectList& AList) {
    std::vector<TObject*> Items;
    for (auto [iObject, iAttribute, iKey] : Keys) {
      auto* p = new TD_Data_Boolean();
      p->ID_Object = iObject;
      p->ID_Attribute = iAttribute;
      p->ID = iKey;
      Items.push_back(p);
    }
    Items.insert(Items.begin() + 4, new TObject());
    Items.push_back(new TObject());
    for (TObject* p : Items) AList.Add(p);
    // Items holds every pointer in insertion order, so Reference can list the same items.
    return Items;
  };
  // The run is made on items as added and on items already in the order of code 8.
  for (bool bSorted_First : {false, true}) {
    TObjectList Mine(true), Reference(false);
    const std::vector<TObject*> Items = Fill(Mine);
    for (TObject* p : Items) Reference.Add(p);
    if (bSorted_First) {
      Sort_OL(&Mine, 8);
      Sort_OL(&Reference, 8);
    }
    Sort_Values_By_Object(&Mine);
    Sort_OL(&Reference, 8);
    ASSERT_EQ(Mine.Count(), Reference.Count());
    // Items are compared by pointer, so equal keys must keep their relative places.
    for (int i = 0; i < Mine.Count(); ++i) EXPECT_EQ(Mine[i], Reference[i]) << "item " << i;
    EXPECT_TRUE(Mine.OwnsObjects());
  }
  // A null list must be accepted without raising.
  Sort_Values_By_Object(nullptr);
}

LUMDEN_ON_BOTH_BACKENDS(Value_Reader);
}  // namespace
