// The data manager: its configuration refused after a read, its reads along
// chains of links (one child per link level), the linked objects' names,
// the statements that do not grow with the objects, and the copies into the
// caller's lists by attribute and by attribute set.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/data_manager/data_manager.h"
#include "data/objects/object_sql.h"
#include "data/objects/objects.h"
#include "data_fixture.h"
#include "foundation/database/db_session.h"
#include "foundation/database/temp_tables.h"
#include "lumden/attribute_sets.h"
#include "lumden/error_codes.h"
#include "lumden/link_values.h"
#include "lumden/object_data.h"
#include "lumden/sources.h"
#include "lumden/users.h"
#include "structure/upward_calls.h"
#include "platform/text/format.h"
#include "test_structure.h"

namespace {
// The reader logs in as user 5 of group 10, and New_Object gives each readable object a right row
// for group 10, so that group's rights decide which objects the reads can see.
constexpr int32_t iUser = 5, iGroup = 10;
// Machines (10) use materials (20) through links of type 5; materials come
// from suppliers (40) through type 9. 111: a machine's material grade
// (inherited through 109 from 201); 114: a machine's supplier country
// (through 109 from 204, itself through 203 from 401): two links away.
constexpr int32_t iMachine = 10, iMaterial = 20, iSupplier = 40;
// 109 and 110 carry link types 5 and 6. 111 and 114 are declared on machines but inherit their
// values from 201 and 204 (see the iInherits column in SetUp).
constexpr int32_t iActive = 101, iCode = 102, iMaterials = 109, iRelated = 110, iGrade_Inherited = 111,
                  iGroup_Attribute = 112, iCountry_Far = 114;
// 204 itself inherits from 401 through link type 9. A value of 114 therefore ends on a supplier's
// 401, and reading it takes two levels of child managers.
constexpr int32_t iGrade = 201, iSuppliers = 203, iCountry_Inherited = 204, iCountry = 401;
// The source objects (50, of the sources' kind) with their reference (501).
constexpr int32_t iSources = 50, iReference = 501;

// Each test gets a freshly installed structure of machines, materials, suppliers and sources. The
// static helpers write objects, rights and values straight into the tables and build managers in
// the shapes the tests need.
class Data_Manager : public Readers_On_Database {
 protected:
  // Returns before writing anything when the base setup skipped or failed, so no rows go to a
  // database that is not there.
  void SetUp() override {
    Readers_On_Database::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Log_In_Reader(iUser, iGroup);
    TTest_Structure Structure;
    Structure.Object_Type(iMachine, "Machine");
    Structure.Object_Type(iMaterial, "Matière");
    Structure.Object_Type(iSupplier, "Fournisseur");
    Structure.Object_Type(iSources, "Sources", 21);
    // Link type 5 goes from machines to materials, 6 from machines to machines (the links of
    // attribute 110), and 9 from materials to suppliers.
    Structure.Link_Type(5, iMachine, iMaterial, true, true);
    Structure.Link_Type(6, iMachine, iMachine, true, true);
    Structure.Link_Type(9, iMaterial, iSupplier, true, true);
    // One attribute row: identifier, object type, data type code, name, link type (0 for none) and
    // the attribute it inherits from (0 for none).
    struct TRow {
      int32_t iID, iOT, iTD;
      const char* sName;
      int32_t iLink_Type, iInherits;
    };
    for (const TRow& A : std::initializer_list<TRow>{{iActive, iMachine, 1, "Actif", 0, 0},
                                                     {iCode, iMachine, 3, "Code", 0, 0},
                                                     {iMaterials, iMachine, 121, "Matières", 5, 0},
                                                     {iRelated, iMachine, 123, "Voisines", 6, 0},
                                                     {iGrade_Inherited, iMachine, 3, "Nuance", 5, iGrade},
                                                     {iGroup_Attribute, iMachine, 13, "Groupe", 0, 0},
                                                     {iCountry_Far, iMachine, 3, "Pays", 5, iCountry_Inherited},
                                                     {iGrade, iMaterial, 3, "Nuance", 0, 0},
                                                     {iSuppliers, iMaterial, 121, "Fournisseurs", 9, 0},
                                                     {iCountry_Inherited, iMaterial, 3, "Pays", 9, iCountry},
                                                     {iCountry, iSupplier, 3, "Pays", 0, 0},
                                                     {iReference, iSources, 3, "Référence", 0, 0}}) {
      // Attribute returns the declared attribute so that the inheritance can be set on it. Only
      // rows with a nonzero iInherits are marked, which makes 111, 114 and 204 the inherited ones.
      TS_Attribute* p = Structure.Attribute(A.iID, A.iOT, A.iTD, A.sName, A.iLink_Type);
      if (A.iInherits) {
        p->bInherited = true;
        p->ID_Attribute_Inheritage = A.iInherits;
      }
      // Every attribute also gets its own Propriete_Entite row, with the name 'a', its data type
      // and its object type.
      Execute(Fmt("INSERT INTO Propriete_Entite (ID_Propriete_Entite, Nom, Type_Donnee, ID_Type_Entite) VALUES "
                  "(%d, 'a', %d, %d)",
                  A.iID, A.iTD, A.iOT));
    }
    // Install runs once, after every type, link type and attribute has been declared.
    Structure.Install();
  }

  // The identifier is one past the largest in Entite. COALESCE turns an empty table into 0, so the
  // first object gets 1; if the largest is 3, the next gets 4. Objects are numbered in creation
  // order, and several tests rely on that for their ascending checks.
  static int32_t New_Object(int32_t AType, const std::string& AName, bool AReadable = true) {
    const int32_t iID = Scalar("SELECT COALESCE(MAX(ID_Entite), 0) FROM Entite") + 1;
    Execute(Fmt("INSERT INTO Entite (ID_Entite, ID_Type_Entite, Nom) VALUES (%d, %d, '%s')", iID, AType, AName));
    // Without AReadable the object has no right row for group 10. The links test expects such an
    // object to be left out of link values.
    if (AReadable)
      Execute(Fmt("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (1, %d, %d)", iGroup,
                  iID));
    return iID;
  }
  // Only object, attribute and value are written; the row's own ID_Donnee_Chaine is left to the
  // table, and the skip test reads it back afterwards.
  static void Text(int32_t AObject, int32_t AAttribute, const std::string& AValue) {
    Execute(Fmt("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur) VALUES (%d, %d, '%s')", AObject,
                AAttribute, AValue));
  }
  // A pump with its code "P1", made of steel of grade "S235".
  static std::pair<int32_t, int32_t> Pump_Made_Of_Steel() {
    // The pump gets the smaller identifier because it is created first.
    const int32_t iPump = New_Object(iMachine, "Pompe");
    const int32_t iSteel = New_Object(iMaterial, "Acier");
    Link(5, iPump, iSteel);
    Text(iPump, iCode, "P1");
    Text(iSteel, iGrade, "S235");
    return {iPump, iSteel};
  }
  // The code and the materials at the top, the materials' grade under them.
  static void Code_And_Grade_Levels(TS_Attribute_Set& ASet) {
    // Parent 0 puts a level at the top: level 1 is the code and level 2 the materials. Level 3,
    // the grade, has parent 2, so it sits under the materials link and is read on the linked
    // materials.
    for (auto [iID, iParent, iAttribute] :
         {std::tuple{1, 0, iCode}, std::tuple{2, 0, iMaterials}, std::tuple{3, 2, iGrade}}) {
      auto* p = new TS_Attribute_Set_Level();
      p->ID = iID;
      p->ID_Parent = iParent;
      p->ID_Attribute = iAttribute;
      ASet.Get_OL_Level()->Add(p);
    }
  }
  // Left-link reading, names off by default, only the data query bit set, and a single-object
  // preselection.
  static std::unique_ptr<TData_Manager> Manager(bool ANames = false) {
    return std::unique_ptr<TData_Manager>(
        Create_Data_Manager(armLeft_Link, ANames, 1u << dmqData, qctSingle_Object));
  }
  // dynamic_cast on a null pointer yields null, so a missing value and a value of another kind
  // both give "none".
  static std::string Text_Of(TD_Data* AValue) {
    auto* p = dynamic_cast<TD_Data_String*>(AValue);
    return p ? p->Get_Value() : "none";
  }
  // The linked identifiers are joined with commas in the list's own order; anything that is not a
  // link value gives "not a link".
  static std::string Linked(TD_Data* AValue) {
    auto* p = dynamic_cast<TD_Data_Link*>(AValue);
    return p ? p->Get_SL_ID_Object_Lkd()->Delimited_Text(",") : "not a link";
  }
  // A call that returns gives 0 and an ECoded_Error gives its code. Any other exception is not
  // caught here and fails the test.
  static int Code_Of(const std::function<void()>& ACall) {
    try {
      ACall();
    } catch (const ECoded_Error& E) {
      return E.iError_Code;
    }
    return 0;
  }
};

TEST_P(Data_Manager, Configuration_Is_Refused_After_A_Read_And_Accepted_Again_After_Clear) {
  const int32_t iPump = New_Object(iMachine, "Pompe");
  Text(iPump, iCode, "P1");
  auto M = Manager();
  M->Add_To_Preselection(iPump);
  M->Add_To_Attributes(iCode, false);
  M->Read();
  // ASSERT stops the test here, so the refusals below are never checked on a manager that did not
  // read.
  ASSERT_TRUE(M->bRead);
  EXPECT_EQ(Text_Of(M->Get_Data(iCode)), "P1");
  TStringList Two;
  Two.Add("1");
  Two.Add("2");
  // Each of the eight calls changes the configuration, Read among them, and each must throw
  // iEC_EDM_Already_Read while bRead is set.
  const std::vector<std::function<void()>> Calls = {
      [&] { M->Read(); },
      [&] { M->Set_ID_OT(iMachine); },
      [&] { M->Add_To_Preselection(std::string("tmp")); },
      [&] { M->Add_To_Preselection(&Two); },
      [&] { M->Add_To_Preselection(iPump); },
      [&] { M->Add_To_Attributes(iActive, false); },
      [&] { M->Add_To_Attributes(Get_Attribute(iMaterials, true), Get_Attribute(iGrade, true), false); },
      [&] { M->Add_To_Attributes(iMachine, {}, false, false); },
  };
  // The streamed index tells which of the eight calls did not give the expected code.
  for (size_t i = 0; i < Calls.size(); ++i) EXPECT_EQ(Code_Of(Calls[i]), iEC_EDM_Already_Read) << "call " << i;
  // Clear resets bRead and drops the read values, so the same manager can be configured and read
  // again.
  M->Clear();
  EXPECT_FALSE(M->bRead);
  EXPECT_EQ(M->Get_Data(iCode), nullptr);
  EXPECT_EQ(Code_Of([&] { M->Add_To_Preselection(iPump); }), 0);
  EXPECT_EQ(Code_Of([&] { M->Add_To_Attributes(iCode, false); }), 0);
  EXPECT_EQ(Code_Of([&] { M->Read(); }), 0);
  EXPECT_EQ(Text_Of(M->Get_Data(iCode, iPump)), "P1");
}

TEST_P(Data_Manager, Preselections_And_Attributes_Are_Checked_On_Their_Inputs) {
  auto M = Manager();
  // Single: an identifier replaces the object; two identifiers are refused.
  M->Add_To_Preselection(7);
  M->Add_To_Preselection(8);
  EXPECT_EQ(M->iQCT_Preselection, qctSingle_Object);
  EXPECT_EQ(M->ID_Object, 8);
  TStringList Two;
  Two.Add("1");
  Two.Add("2");
  try {
    M->Add_To_Preselection(&Two);
    FAIL() << "two identifiers on a single object";
  } catch (const EDM_Wrong_Preselection& E) {
    EXPECT_EQ(E.iError_Code, iEC_EDM_Wrong_Preselection);
    // Besides the code, the message must contain this fragment, which holds the refused list's
    // count of 2.
    EXPECT_NE(std::string(E.what()).find("(2). Use this RCT: 3."), std::string::npos) << E.what();
  }
  // Choosing an object type is refused on a single-object manager with the same code as a wrong
  // list.
  EXPECT_EQ(Code_Of([&] { M->Set_ID_OT(iMachine); }), iEC_EDM_Wrong_Preselection);
  auto Undefined = std::unique_ptr<TData_Manager>(Create_Data_Manager(armLeft_Link, false, 1, qctUndefined));
  // With an undefined preselection the type itself is checked: 999 is no declared object type.
  EXPECT_EQ(Code_Of([&] { Undefined->Set_ID_OT(999); }), iEC_EObject_Type_Not_Found);
  EXPECT_EQ(Code_Of([&] { M->Add_To_Attributes(static_cast<TS_Attribute*>(nullptr), false); }),
            iEC_EEmpty_Reference);
  EXPECT_EQ(Code_Of([&] { M->Add_To_Attributes(Get_Attribute(iCode, true), Get_Attribute(iGrade, true), false); }),
            iEC_EDM_Non_Link_Attribute);
  // 401 is a supplier's attribute, but 109 leads to materials, so the pair is refused.
  EXPECT_EQ(Code_Of([&] { M->Add_To_Attributes(Get_Attribute(iMaterials, true), Get_Attribute(iCountry, true), false); }),
            iEC_EDM_Inheritance_Not_Relevant);
  // A table must be one of this session's temporary tables.
  auto T = std::unique_ptr<TData_Manager>(Create_Data_Manager(armLeft_Link, false, 1, qctTable));
  // This name is none of the session's temporary tables. The read throws and bRead stays false.
  T->Add_To_Preselection(std::string("Entite; DROP TABLE Lien"));
  T->Add_To_Attributes(iCode, false);
  EXPECT_NE(Code_Of([&] { T->Read(); }), 0);
  EXPECT_FALSE(T->bRead);
  // An attribute added twice is kept once; groups are left out.
  M->Add_To_Attributes(iCode, false);
  M->Add_To_Attributes(iCode, false);
  // The test expects attribute 112 to be left out, so the count stays at the single code.
  M->Add_To_Attributes(iGroup_Attribute, false);
  EXPECT_EQ(M->OL_Attribute->Count(), 1);
}

TEST_P(Data_Manager, Many_Objects_With_One_Identifier_Reads_As_A_Single_One_And_An_Empty_List_Reads_Nothing) {
  const int32_t iPump = New_Object(iMachine, "Pompe");
  const int32_t iPress = New_Object(iMachine, "Presse");
  Text(iPump, iCode, "P1");
  Text(iPress, iCode, "P2");
  // An empty many-objects list: Read neither throws nor sets bRead.
  auto Many = std::unique_ptr<TData_Manager>(Create_Data_Manager(armLeft_Link, false, 1, qctMany_Objects));
  Many->Add_To_Attributes(iCode, false);
  Many->Read();
  EXPECT_FALSE(Many->bRead);  // no object
  TStringList One;
  One.Add(std::to_string(iPress));
  Many->Add_To_Preselection(&One);
  // A list of one goes as one identifier.
  EXPECT_EQ(Many->SL_ID_Object->Count(), 1);
  auto List = std::unique_ptr<TData_Manager>(Create_Data_Manager(armLeft_Link, false, 1, qctMany_Objects));
  // A single identifier added to a many-objects manager keeps its mode at qctMany_Objects.
  List->Add_To_Preselection(iPress);
  List->Add_To_Attributes(iCode, false);
  List->Read();
  ASSERT_TRUE(List->bRead);
  EXPECT_EQ(List->iQCT_Preselection, qctMany_Objects);
  ASSERT_EQ(List->Get_OL_Data(iCode)->Count(), 1);
  EXPECT_EQ(Text_Of(List->Get_Data(iCode)), "P2");
  // Two objects: Get_Data gives the smallest identifier's, by object each one's.
  auto Both = std::unique_ptr<TData_Manager>(Create_Data_Manager(armLeft_Link, false, 1, qctMany_Objects));
  Both->Add_To_Preselection(iPress);
  Both->Add_To_Preselection(iPump);
  Both->Add_To_Attributes(iCode, false);
  Both->Read();
  // The pump was created before the press, so it has the smaller identifier and its value is the
  // one Get_Data gives without an object.
  EXPECT_EQ(Text_Of(Both->Get_Data(iCode)), "P1");
  EXPECT_EQ(Text_Of(Both->Get_Data(iCode, iPress)), "P2");
  // An attribute that was never added gives no value rather than throwing.
  EXPECT_EQ(Both->Get_Data(iActive), nullptr);
}

TEST_P(Data_Manager, Links_Both_Ways_Give_One_Value_And_Go_Only_To_Objects_With_A_Right_Row) {
  const int32_t iA = New_Object(iMachine, "A"), iB = New_Object(iMachine, "B"), iC = New_Object(iMachine, "C");
  const int32_t iHidden = New_Object(iMachine, "H", false);
  // A links to B, C links to A, and A links to H. H has no right row.
  Link(6, iA, iB);
  Link(6, iC, iA);
  Link(6, iA, iHidden);
  auto M = Manager();
  M->Add_To_Preselection(iA);
  M->Add_To_Attributes(iRelated, false);
  M->Read();
  ASSERT_EQ(M->Get_OL_Data(iRelated)->Count(), 1);
  // Both directions merge into A's single value, in ascending order: B was created before C. H is
  // absent.
  EXPECT_EQ(Linked(M->Get_Data(iRelated, iA)), Fmt("%d,%d", iB, iC));
}

TEST_P(Data_Manager, Values_Two_Links_Away_Are_Read_By_The_Childs_Child_With_The_Linked_Names) {
  const int32_t iPump = New_Object(iMachine, "Pompe"), iPress = New_Object(iMachine, "Presse");
  const int32_t iSteel = New_Object(iMaterial, "Acier"), iCopper = New_Object(iMaterial, "Cuivre");
  const int32_t iForge = New_Object(iSupplier, "Forge"), iMine = New_Object(iSupplier, "Mine");
  Link(5, iPump, iSteel);
  Link(5, iPress, iSteel);
  // The press uses steel and copper while the pump uses steel alone. Steel comes from the forge
  // and copper from the mine, and only the suppliers carry countries.
  Link(5, iPress, iCopper);
  Link(9, iSteel, iForge);
  Link(9, iCopper, iMine);
  Text(iSteel, iGrade, "S235");
  Text(iForge, iCountry, "FR");
  Text(iMine, iCountry, "CL");
  // Names are on, so the linked objects' names can be listed after the read.
  auto M = std::unique_ptr<TData_Manager>(Create_Data_Manager(armLeft_Link, true, 1, qctMany_Objects));
  M->Add_To_Preselection(iPump);
  M->Add_To_Preselection(iPress);
  M->Add_To_Attributes(iCountry_Far, false);
  M->Add_To_Attributes(iGrade_Inherited, false);
  // Before the read, Get_OL_Data refuses an inherited attribute; its values live in the child
  // managers.
  EXPECT_EQ(Code_Of([&] { M->Get_OL_Data(iCountry_Far); }), iEC_EDM_Function_Not_Callable_For_Inherited_Attribute);
  M->Read();
  ASSERT_TRUE(M->bRead);
  // One child per link level: the child reads the materials and its own child reads the suppliers.
  TData_Manager* pChild = M->Get_DM_Child();
  ASSERT_NE(pChild, nullptr);
  ASSERT_NE(pChild->Get_DM_Child(), nullptr);
  // Only 114 and 111 were added, yet the manager holds 109, the link both of them go through.
  EXPECT_EQ(Linked(M->Get_Data(iMaterials, iPress)), Fmt("%d,%d", iSteel, iCopper));
  EXPECT_EQ(Text_Of(pChild->Get_Data(iGrade, iSteel)), "S235");
  EXPECT_EQ(Text_Of(pChild->Get_DM_Child()->Get_Data(iCountry, iMine)), "CL");
  // Each linked object once, ascending, across the manager and its children.
  std::unique_ptr<TObjectList> Names(M->Create_OL_Object_Lkd());
  std::string sNames;
  for (TObject* p : *Names) sNames += static_cast<TNamed_Object*>(p)->sName + ";";
  EXPECT_EQ(sNames, "Acier;Cuivre;Forge;Mine;");
  // Copying the inherited attribute: the link value and the values two links away.
  TObjectList Copies(true);
  // With copying on, the press's copy of 114 holds its 109 link value and both suppliers' 401
  // values: FR through steel and CL through copper.
  M->Update_OL_Data(&Copies, iCountry_Far, iPress, true);
  std::string sFound;
  for (TObject* p : Copies) {
    auto* pValue = static_cast<TD_Data*>(p);
    sFound += std::to_string(pValue->ID_Attribute) + (pValue->ID_Attribute == iCountry ? "=" + Text_Of(pValue) : "") + " ";
  }
  EXPECT_NE(sFound.find("401=FR"), std::string::npos) << sFound;
  EXPECT_NE(sFound.find("401=CL"), std::string::npos) << sFound;
  EXPECT_NE(sFound.find("109"), std::string::npos) << sFound;
  const int iCount = Copies.Count();
  // A second copy into the same list adds nothing, so callers may repeat it.
  M->Update_OL_Data(&Copies, iCountry_Far, iPress, true);
  EXPECT_EQ(Copies.Count(), iCount);  // twice: nothing more
  // Cleared: names and links start again from empty lists.
  M->Clear();
  EXPECT_EQ(M->OL_Object_Linked->Count(), 0);
  EXPECT_EQ(M->Get_DM_Child(), nullptr);
}

// Copies by attribute come object by object in whatever order the caller
// takes: each object's copy holds its own values and its materials' grades,
// ascending, descending, twice in a row, for an object without values, and
// with two managers' copies taken in turn.
TEST_P(Data_Manager, Each_Objects_Copy_Holds_Its_Own_Values_In_Any_Order_Of_Copies) {
  std::vector<int32_t> Machines, Materials;
  for (int i = 0; i < 6; ++i) Materials.push_back(New_Object(iMaterial, "M" + std::to_string(i)));
  for (int i = 0; i < 40; ++i) Machines.push_back(New_Object(iMachine, "P" + std::to_string(i)));
  // Six materials with grades G0 to G5, and forty machines.
  for (int i = 0; i < 6; ++i) Text(Materials[static_cast<size_t>(i)], iGrade, "G" + std::to_string(i));
  // Every third machine has no code; each uses one or two materials.
  for (size_t i = 0; i < Machines.size(); ++i) {
    // Machines 1, 4, 7 and so on get no code.
    if (i % 3 != 1) Text(Machines[i], iCode, "C" + std::to_string(i));
    // Machine i uses material (i*5)%6, and every fourth machine also uses (i+1)%6. Machine 4, for
    // example, uses materials 2 and 5 and so expects only G2 and G5. 4i is even and never 1 mod 6,
    // so the two materials always differ.
    Link(5, Machines[i], Materials[(i * 5) % 6]);
    if (i % 4 == 0) Link(5, Machines[i], Materials[(i + 1) % 6]);
  }
  // Both lists are sorted as text, so the comparison does not depend on the order in which the
  // manager hands values out.
  auto Expected = [&](size_t i) {
    std::vector<std::string> Texts;
    if (i % 3 != 1) Texts.push_back("C" + std::to_string(i));
    std::vector<size_t> Used{(i * 5) % 6};
    if (i % 4 == 0) Used.push_back((i + 1) % 6);
    std::sort(Used.begin(), Used.end(), [&](size_t A, size_t B) { return Materials[A] < Materials[B]; });
    for (size_t m : Used) Texts.push_back("G" + std::to_string(m));
    std::sort(Texts.begin(), Texts.end());
    return Texts;
  };
  // An object-type preselection reads every machine. Each call builds a separate, identical
  // manager.
  auto Read_Type = [] {
    auto M = std::unique_ptr<TData_Manager>(Create_Data_Manager(armLeft_Link, false, 1, qctObject_Type));
    M->Set_ID_OT(iMachine);
    M->Add_To_Attributes(iCode, false);
    M->Add_To_Attributes(iGrade_Inherited, false);
    M->Read();
    return M;
  };
  auto First = Read_Type(), Second = Read_Type();
  // The list does not own its entries, since copying is off and these are the manager's own
  // values. Only string values are kept, so link values drop out.
  auto Copied = [&](TData_Manager& AManager, size_t i) {
    TObjectList Values(false);
    for (int32_t iAttribute : {iCode, iGrade_Inherited}) AManager.Update_OL_Data(&Values, iAttribute, Machines[i], false);
    std::vector<std::string> Texts;
    for (TObject* p : Values)
      if (auto* pText = dynamic_cast<TD_Data_String*>(p)) Texts.push_back(pText->Get_Value());
    std::sort(Texts.begin(), Texts.end());
    return Texts;
  };
  std::vector<size_t> Order;
  for (size_t i = 0; i < Machines.size(); ++i) Order.push_back(i);
  for (size_t i = Machines.size(); i-- > 0;) Order.push_back(i);
  // After 0 to 39 and 39 to 0 come repeats and both ends, for 88 copies in all.
  for (size_t i : {5, 5, 6, 6, 0, 39, 1, 38}) Order.push_back(i);
  for (size_t k = 0; k < Order.size(); ++k) {
    const size_t i = Order[k];
    // Odd copies use First and even copies use Second, so consecutive copies alternate between the
    // two managers.
    EXPECT_EQ(Copied(k % 2 ? *First : *Second, i), Expected(i)) << "machine " << i << ", copy " << k;
  }
}

TEST_P(Data_Manager, Copies_By_Attribute_Set_In_Tree_And_Linear_Forms) {
  const auto [iPump, iSteel] = Pump_Made_Of_Steel();
  TS_Attribute_Set Set;
  Code_And_Grade_Levels(Set);
  auto M = std::unique_ptr<TData_Manager>(Create_Data_Manager(armLeft_Link, true, 1, qctSingle_Object));
  M->Add_To_Preselection(iPump);
  M->Add_To_Attributes(&Set, true, false, 0);
  M->Read();
  TObjectList Tree(true);
  // A tree copy of the manager's own values is refused; it needs copying on.
  EXPECT_EQ(Code_Of([&] { M->Update_OL_Data(&Tree, &Set, dftTree, iPump, false); }), iEC_EDM_Copy_Required_For_DFT);
  M->Update_OL_Data(&Tree, &Set, dftTree, iPump, true);
  // The top holds the code and the materials link. Steel sits inside the link as object data with
  // its name and its own values.
  ASSERT_EQ(Tree.Count(), 2);
  auto* pLink = dynamic_cast<TD_Data_Link*>(Get_Data(&Tree, iMaterials, iPump, false));
  ASSERT_NE(pLink, nullptr);
  ASSERT_EQ(pLink->Get_OL_Object()->Count(), 1);
  auto* pSteel = static_cast<TS_Object_Data*>(pLink->Get_OL_Object()->First());
  EXPECT_EQ(pSteel->ID, iSteel);
  EXPECT_EQ(pSteel->sName, "Acier");
  EXPECT_EQ(Text_Of(Get_Data(pSteel->OL_Data.get(), iGrade, iSteel, false)), "S235");
  // Linear without duplication: the manager's own values, side by side.
  TObjectList Linear(false);
  M->Update_OL_Data(&Linear, &Set, dftLinear, iPump, false);
  // Code, link and grade side by side. The grade is the child's own value, the same pointer, as
  // checked next.
  ASSERT_EQ(Linear.Count(), 3);
  EXPECT_EQ(Get_Data(&Linear, iGrade, iSteel, false), M->Get_DM_Child()->Get_Data(iGrade, iSteel));
  // Deepest: the grade alone.
  TObjectList Deepest(true);
  M->Update_OL_Data(&Deepest, &Set, dftDeepest, iPump, true);
  // Deepest keeps the leaves: the code at the top and the grade under the materials.
  ASSERT_EQ(Deepest.Count(), 2);  // the code (a leaf at the top) and the grade
  // Handing out the manager's own values into an owning list is refused before anything is added.
  TObjectList Owning(true);
  // A list that owns its entries cannot take the manager's own values.
  EXPECT_NE(Code_Of([&] { M->Update_OL_Data(&Owning, iCode, iPump, false); }), 0);
  EXPECT_TRUE(Owning.Empty());
}

// Tree copies hand out each source with its source object and that object's
// values, at the top level as on the linked objects.
TEST_P(Data_Manager, Tree_Copies_Carry_The_Values_Of_Each_Sources_Object) {
  const auto [iPump, iSteel] = Pump_Made_Of_Steel();
  // Each call creates a sources object carrying its reference text and writes the MD_Source row
  // that ties the given object and attribute to it.
  auto Source = [](int32_t AObject, int32_t AAttribute, const std::string& AReference) {
    const int32_t iSource_Object = New_Object(iSources, "Source de " + AReference);
    Text(iSource_Object, iReference, AReference);
    Execute(Fmt("INSERT INTO MD_Source (ID_S_Object, ID_S_Attribute, ID_S_Object_Source) VALUES (%d, %d, %d)", AObject,
                AAttribute, iSource_Object));
    return iSource_Object;
  };
  const int32_t iSheet = Source(iPump, iCode, "Fiche 12");
  const int32_t iCertificate = Source(iSteel, iGrade, "Certificat 3");
  TS_Attribute_Set Set;
  Code_And_Grade_Levels(Set);
  // Values, sources and the source objects' values are all read.
  auto M = std::unique_ptr<TData_Manager>(Create_Data_Manager(
      armLeft_Link, true, (1u << dmqData) | (1u << dmqSource) | (1u << dmqData_Source), qctSingle_Object));
  M->Add_To_Preselection(iPump);
  M->Add_To_Attributes(&Set, true, true, 0);
  M->Read();
  // Only the ID is set before Update_Object fills the object's values and sources from the
  // manager.
  std::unique_ptr<TS_Object_Data> Pump(Create_Object_Data(nullptr));
  Pump->ID = iPump;
  M->Update_Object(Pump.get(), &Set);

  ASSERT_EQ(Pump->OL_Source->Count(), 1);
  auto* pSource = static_cast<TMD_Source*>(Pump->OL_Source->First());
  EXPECT_EQ(pSource->Get_ID_Object_Source(), iSheet);
  TObjectList* pValues = Get_Source_OL_Data(Pump->OL_Source.get(), iPump, iCode);
  ASSERT_NE(pValues, nullptr);
  EXPECT_EQ(Text_Of(Get_Data(pValues, iReference, iSheet, false)), "Fiche 12");
  EXPECT_EQ(pSource->Get_Object_Source()->ID, iSheet);

  // The linked material's source, copied by the child.
  auto* pLink = dynamic_cast<TD_Data_Link*>(Get_Data(Pump->OL_Data.get(), iMaterials, iPump, false));
  ASSERT_NE(pLink, nullptr);
  ASSERT_EQ(pLink->Get_OL_Object()->Count(), 1);
  auto* pSteel = static_cast<TS_Object_Data*>(pLink->Get_OL_Object()->First());
  pValues = Get_Source_OL_Data(pSteel->OL_Source.get(), iSteel, iGrade);
  ASSERT_NE(pValues, nullptr);
  EXPECT_EQ(Text_Of(Get_Data(pValues, iReference, iCertificate, false)), "Certificat 3");
  // The manager's own sources are left as they were read.
  EXPECT_EQ(static_cast<TMD_Source*>(M->OL_Source->First())->Object_Source, nullptr);
}

// Reading the source objects' values reads values for a while whatever the
// options say; a read that fails there gives the options back as they were.
TEST_P(Data_Manager, A_Read_Failing_On_The_Source_Objects_Leaves_The_Options_As_Given) {
  const int32_t iPump = New_Object(iMachine, "Pompe");
  Text(iPump, iCode, "P1");
  const int32_t iSheet = New_Object(iSources, "Fiche");
  Execute(Fmt("INSERT INTO MD_Source (ID_S_Object, ID_S_Attribute, ID_S_Object_Source) VALUES (%d, %d, %d)", iPump,
              iCode, iSheet));
  // A structure in which no object type is the sources' one.
  TTest_Structure Structure;
  Structure.Object_Type(iMachine, "Machine");
  Structure.Object_Type(iSources, "Sources");
  Structure.Attribute(iCode, iMachine, 3, "Code");
  Structure.Install();
  const TDM_Querys Sources_Only = (1u << dmqSource) | (1u << dmqData_Source);
  auto M = std::unique_ptr<TData_Manager>(Create_Data_Manager(armLeft_Link, false, Sources_Only, qctSingle_Object));
  M->Add_To_Preselection(iPump);
  // The attribute is added for its sources only, so the value attribute list stays empty.
  M->Add_To_Attributes(iCode, true);
  ASSERT_EQ(M->OL_Attribute->Count(), 0);
  EXPECT_EQ(Code_Of([&] { M->Read(); }), iEC_EObject_Type_Not_Found);
  EXPECT_FALSE(M->bRead);
  // DMQs must come back equal to what was given, even though the read failed.
  EXPECT_EQ(static_cast<int>(M->DMQs), static_cast<int>(Sources_Only));
  // Configured again after Clear, the attribute is still one of sources only.
  M->Clear();
  M->Add_To_Attributes(iCode, true);
  EXPECT_EQ(M->OL_Attribute->Count(), 0);
  EXPECT_EQ(M->SL_ID_Attribute_For_Sources->Count(), 1);
}

TEST_P(Data_Manager, A_Value_Is_Skipped_Only_When_One_Of_The_Same_Kind_And_Key_Is_There) {
  const int32_t iPump = New_Object(iMachine, "Pompe");
  Text(iPump, iCode, "P1");
  // The pump's string value has this key, and the boolean value below gets the same key.
  const int32_t iKey = Scalar(Fmt("SELECT ID_Donnee_Chaine FROM Donnee_Chaine WHERE ID_Entite = %d", iPump));
  Execute(Fmt("INSERT INTO Donnee_Booleen (ID_Donnee_Booleen, ID_Entite, ID_Propriete_Entite, Valeur) VALUES (%d, %d, "
              "%d, 1)",
              iKey, iPump, iActive));
  auto M = Manager();
  M->Add_To_Preselection(iPump);
  M->Add_To_Attributes(iCode, false);
  M->Add_To_Attributes(iActive, false);
  M->Read();
  TObjectList Copies(true);
  // The first copy takes both values: same key but different kinds. The second adds none, since
  // each finds one of its own kind and key already there.
  M->Update_OL_Data(&Copies, M->OL_Attribute.get(), iPump, true);
  EXPECT_EQ(Copies.Count(), 2);
  M->Update_OL_Data(&Copies, M->OL_Attribute.get(), iPump, true);
  EXPECT_EQ(Copies.Count(), 2);
}

TEST_P(Data_Manager, The_Number_Of_Statements_Does_Not_Grow_With_The_Objects) {
  const int32_t iSteel = New_Object(iMaterial, "Acier");
  const int32_t iForge = New_Object(iSupplier, "Forge");
  Link(9, iSteel, iForge);
  Text(iSteel, iGrade, "S235");
  Text(iForge, iCountry, "FR");
  // Inserts ANumber machines in batches of at most 500 rows per statement, each with a right row,
  // a link to steel and the code 'c'. 10000 machines take 20 batches, 10 machines one.
  auto Statements_For = [&](int ANumber) {
    const int32_t iFirst = Scalar("SELECT COALESCE(MAX(ID_Entite), 0) FROM Entite") + 1;
    std::vector<int32_t> IDs;
    for (int i = 0; i < ANumber; ++i) IDs.push_back(iFirst + i);
    for (size_t iStart = 0; iStart < IDs.size(); iStart += 500) {
      std::string sObjects, sRights, sLinks, sCodes;
      for (size_t i = iStart; i < std::min(IDs.size(), iStart + 500); ++i) {
        // Only the batch's first tuple goes without a leading comma.
        const std::string sSep = i > iStart ? "," : "";
        sObjects += sSep + Fmt("(%d, %d, 'm')", IDs[i], iMachine);
        sRights += sSep + Fmt("(1, %d, %d)", iGroup, IDs[i]);
        sLinks += sSep + Fmt("(5, %d, %d)", IDs[i], iSteel);
        sCodes += sSep + Fmt("(%d, %d, 'c')", IDs[i], iCode);
      }
      Execute("INSERT INTO Entite (ID_Entite, ID_Type_Entite, Nom) VALUES " + sObjects);
      Execute("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES " + sRights);
      Execute("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES " + sLinks);
      Execute("INSERT INTO Donnee_Chaine (ID_Entite, ID_Propriete_Entite, Valeur) VALUES " + sCodes);
    }
    // The machines go into a temporary table that this manager reads as a qctTable preselection.
    TScoped_Object_Table Table;
    TStringList SL;
    for (int32_t iID : IDs) SL.Add(std::to_string(iID));
    Fill_Object_Table_From_Preselection(Table.sName, &SL);
    auto M = std::unique_ptr<TData_Manager>(Create_Data_Manager(armLeft_Link, true, 1, qctTable));
    M->Add_To_Preselection(Table.sName);
    M->Add_To_Attributes(iCode, false);
    M->Add_To_Attributes(iCountry_Far, false);
    // Only the statements of Read itself are counted, not those of the setup inserts.
    const int64_t iBefore = Statements();
    M->Read();
    const int64_t iCount = Statements() - iBefore;
    EXPECT_EQ(M->Get_OL_Data(iCode)->Count(), ANumber);
    EXPECT_EQ(Text_Of(M->Get_DM_Child()->Get_DM_Child()->Get_Data(iCountry, iForge)), "FR");
    return iCount;
  };
  const int64_t iFew = Statements_For(10);
  // Ten thousand machines must cost exactly as many statements as ten.
  EXPECT_EQ(Statements_For(10000), iFew);
}

TEST_P(Data_Manager, A_Business_Groups_Set_Reaches_Objects_Two_Links_Away) {
  const int32_t iPump = New_Object(iMachine, "Pompe"), iPress = New_Object(iMachine, "Presse");
  const int32_t iSteel = New_Object(iMaterial, "Acier");
  const int32_t iForge = New_Object(iSupplier, "Forge");
  Link(5, iPump, iSteel);
  Link(9, iSteel, iForge);
  Link(5, iPress, iSteel);
  // Group 77 has a right row for the pump only. The press, linked to steel as well, must not start
  // the reach.
  std::unique_ptr<TRM_Users_Group> Group(Create_Users_Group(ugtBusiness));
  Group->ID = 77;
  // The group starts from the pump only.
  Execute(Fmt("INSERT INTO RM_Right_Object (iRight, ID_RM_Users_Group, ID_S_Object) VALUES (1, 77, %d)", iPump));
  auto* pSet = dynamic_cast<TS_Attribute_Set*>(Group->Get_Attribute_Set());
  ASSERT_NE(pSet, nullptr);
  pSet->Set_ID_OT(iMachine);
  // Level 2 has parent 1, so the set goes machine to material by 109 and then material to supplier
  // by 203.
  for (auto [iID, iParent, iAttribute] : {std::tuple{1, 0, iMaterials}, {2, 1, iSuppliers}}) {
    auto* p = new TS_Attribute_Set_Level();
    p->ID = iID;
    p->ID_Parent = iParent;
    p->ID_Attribute = iAttribute;
    pSet->Get_OL_Level()->Add(p);
  }
  const TBusiness_Reach Reach = Structure_Upward_Calls().Reach_Business_Objects(*Group);
  EXPECT_EQ(Reach.Starting_Objects, std::vector<int32_t>{iPump});
  const std::vector<std::pair<int32_t, int32_t>> Expected = {{iSteel, iMaterial}, {iForge, iSupplier}};
  // The reached objects come with their types: steel as a material, then the forge as a supplier.
  EXPECT_EQ(Reach.Reached_Objects, Expected);
  // A value that is no link cannot lead anywhere.
  auto* pCode = new TS_Attribute_Set_Level();
  pCode->ID = 3;
  pCode->ID_Attribute = iCode;
  pSet->Get_OL_Level()->Add(pCode);
  Text(iPump, iCode, "P1");
  EXPECT_EQ(Code_Of([&] { Structure_Upward_Calls().Reach_Business_Objects(*Group); }),
            iEC_EUsers_Group_Non_Link_Data_In_Business);
}

// The TEST_P cases above run only once instantiated, and this macro does that for the fixture.
LUMDEN_ON_BOTH_BACKENDS(Data_Manager);
}  // namespace
