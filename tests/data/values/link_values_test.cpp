// Link values: their identifiers, their comparison with the stored links and
// the Lien rows they write, with the multiplicity rules of both directions.
#include <string>
#include <vector>

#include "data/values/link_values.h"
#include "data_fixture.h"
#include "foundation/xml/xml_helpers.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"
#include "test_structure.h"

namespace {
// Link types: 5 products to materials, each material of one product at most;
// 6 products to products, both ways, several each; 7 products to materials,
// several each way.
constexpr int32_t iUses = 100;        // 121 through 5
constexpr int32_t iUsed_By = 200;     // 122 through 5
constexpr int32_t iRelated = 300;     // 123 through 6
constexpr int32_t iMade_Of = 400;     // 121 through 7
constexpr int32_t iMain_Part = 500;   // 121 through 8, single both ways

// Each test installs its own structure of two object types and four link types on a fresh database
// fixture.
class Link_Values : public Data_On_Database {
 protected:
  void SetUp() override {
    Data_On_Database::SetUp();
    TTest_Structure Structure;
    Structure.Object_Type(10, "Produit");
    Structure.Object_Type(20, "Matière");
    // Going by the comment above, the two flags set the multiplicity of each direction. Type 5 is
    // (true, false), so a material belongs to one product at most. Type 8 is (false, false),
    // single both ways.
    Structure.Link_Type(5, 10, 20, true, false);
    Structure.Link_Type(6, 10, 10, true, true);
    Structure.Link_Type(7, 10, 20, true, true);
    Structure.Link_Type(8, 10, 20, false, false);
    // Attributes 100 and 200 read the same link type 5 from its two ends, with codes 121 and 122.
    // The both-ways type 6 uses code 123.
    Structure.Attribute(iUses, 10, 121, "Utilise", 5);
    Structure.Attribute(iUsed_By, 20, 122, "Utilisée par", 5);
    Structure.Attribute(iRelated, 10, 123, "Associé", 6);
    Structure.Attribute(iMade_Of, 10, 121, "Fait de", 7);
    Structure.Attribute(iMain_Part, 10, 121, "Principale", 8);
    Structure.Install();
    // Read once here, so that the statement counts below are the writes' own.
    for (int32_t iAttribute : {iUses, iUsed_By, iRelated, iMade_Of, iMain_Part})
      Get_Attribute_Multiplicity_Inverse_Link(iAttribute);
  }
  // ANumber new objects of the type, in one statement; their identifiers.
  std::vector<int32_t> New_Objects(int32_t AType, int ANumber) {
    // The identifiers are not read back. They are derived from the previous maximum key, which
    // counts on the rows taking consecutive keys in VALUES order. Example: with 12 rows before and
    // ANumber 3, the result is 13, 14 and 15.
    int32_t iFirst = Scalar("SELECT COALESCE(MAX(ID_Entite), 0) FROM Entite") + 1;
    std::string sRows;
    // Builds "(20, 'o'),(20, 'o'),...", so one INSERT is run however many objects are asked for.
    for (int i = 0; i < ANumber; ++i) sRows += Fmt("%s(%d, 'o')", i ? "," : "", AType);
    Execute("INSERT INTO Entite (ID_Type_Entite, Nom) VALUES " + sRows);
    std::vector<int32_t> IDs;
    for (int i = 0; i < ANumber; ++i) IDs.push_back(iFirst + i);
    return IDs;
  }
  // Merges the identifiers one by one (false keeps what is already there). The data code is taken
  // from the attribute, so a link value knows which way it is read.
  static std::unique_ptr<TD_Data_Link> Link(int32_t AObject, int32_t AAttribute, const std::vector<int32_t>& AIDs) {
    auto Value = std::make_unique<TD_Data_Link>();
    Value->ID_Object = AObject;
    Value->ID_Attribute = AAttribute;
    Value->TD = Get_Attribute_TD(AAttribute);
    for (int32_t iID : AIDs) Value->Set_Value(iID, false);
    return Value;
  }
  // Writes the links of the value against the stored ones (none when nullptr).
  static void Write(TD_Data_Link& AValue, TD_Data_Link* AStored) {
    // Update_Lists must run first: until it has compared the value with the stored links, there is
    // nothing to add or remove, and the value stays dbaNone.
    AValue.Update_Lists(AStored);
    AValue.Write();
  }
  // The main connection's running count of statements; tests compare it before and after a write.
  static int64_t Statements() { return Get_Main_Connection().Nb_Statements(); }
};

TEST_P(Link_Values, Identifiers_Are_Kept_In_Numeric_Order_Once_Each) {
  TD_Data_Link Value;
  // CRLF and LF both separate items, and the duplicate 10 is kept once. The list is numeric, so 9
  // comes first.
  Value.Set_Value(std::string("10\r\n9\n10\n"), true);
  EXPECT_EQ(Value.Get_SL_ID_Object_Lkd()->Delimited_Text(","), "9,10");
  EXPECT_EQ(Value.Get_ID_Object_Lkd(), 9);
  EXPECT_EQ(Value.Get_IDs_Object_Lkd(), "9\r\n10\r\n");
  Value.Set_Value(100, false);
  // Identifier 0 added with false is ignored; with true, as on the next call, it empties the list.
  Value.Set_Value(0, false);  // nothing to add
  EXPECT_EQ(Value.Get_SL_ID_Object_Lkd()->Delimited_Text(","), "9,10,100");
  Value.Set_Value(0, true);
  EXPECT_EQ(Value.Get_SL_ID_Object_Lkd()->Count(), 0);
  // The web string's fields are key, code, action, object, attribute, then the identifiers
  // separated by ';'. The empty item and the second 12 are dropped.
  TD_Data_Link Web("0|12|1|7|100|12;3;;12");
  EXPECT_EQ(Web.Get_SL_ID_Object_Lkd()->Delimited_Text(","), "3,12");
}

// Many identifiers in descending order, from a web string, an XML "sVal", a
// text and a list of lines: each list is built in one sort, merged with what
// the value holds, each identifier once.
TEST_P(Link_Values, Many_Identifiers_In_Any_Order_Make_One_Sorted_List) {
  // 100000 identifiers in descending order, so each builder must sort them.
  static constexpr int iMany = 100000;
  std::string sWeb = "0|121|1|7|100|", sXML, sText;
  TStringList Lines;
  for (int i = iMany; i >= 1; --i) {
    sWeb += Fmt("%s%d", i == iMany ? "" : ";", i);
    sXML += Fmt("%s%d", i == iMany ? "" : "|", i);
    sText += Fmt("%d\n", i);
    Lines.Add(Fmt("%d", i));
  }
  sWeb += ";5";  // already there
  // Each list must hold exactly 1 to iMany in ascending order. The first wrong item fails the
  // check and ends it.
  auto Check = [](TD_Data_Link& AValue, const char* AHow) {
    TStringList& List = *AValue.Get_SL_ID_Object_Lkd();
    ASSERT_EQ(List.Count(), iMany) << AHow;
    for (int i = 0; i < iMany; ++i)
      if (List[i] != Fmt("%d", i + 1)) FAIL() << AHow << ": item " << i << " is " << List[i];
  };
  TD_Data_Link Web(sWeb);
  Check(Web, "web");
  IXML_Document Document;
  Create_XML_Document("", "", Document);
  TXML_Node Element = Add_XML_Child(Document, Document->Document_Element(), "DLnk", "");
  // In XML the identifiers are separated by '|', not ';'.
  Set_XML_Attribute_Str(Document, Element, "sVal", false, sXML);
  TD_Data_Link From_XML(Element, "");
  Check(From_XML, "XML");
  TD_Data_Link From_Text;
  From_Text.Set_Value(std::string("500\n"), true);
  // The 500 already held is inside 1 to iMany, so the merged list keeps exactly iMany items.
  From_Text.Set_Value(sText, false);  // merged with the 500 it holds
  Check(From_Text, "text");
  TD_Data_Link From_Lines;
  From_Lines.Set_Value(&Lines, true);
  Check(From_Lines, "lines");
  From_Lines.Set_Value(iMany + 1, false);
  // A larger identifier merged in lands at the end, at index iMany.
  EXPECT_EQ(From_Lines.Get_SL_ID_Object_Lkd()->Strings(iMany), Fmt("%d", iMany + 1));
}

TEST_P(Link_Values, Identifiers_That_Are_Not_Numbers_Never_Reach_A_Statement) {
  TD_Data_Link Value;
  Value.Set_Value(7, true);
  // A line that is not a decimal number makes the whole text throw, and the list keeps its 7.
  EXPECT_THROW(Value.Set_Value(std::string("8\n9) OR (1=1"), true), EDev);
  EXPECT_EQ(Value.Get_SL_ID_Object_Lkd()->Delimited_Text(","), "7");  // unchanged
  TStringList List;
  List.Add("8");
  // Hexadecimal is refused as well.
  List.Add("0x9");
  EXPECT_THROW(Value.Set_Value(&List, false), EDev);
  EXPECT_THROW(TD_Data_Link("0|121|1|7|100|1;2 OR 1=1"), EDev);
  IXML_Document Document;
  Create_XML_Document("", "", Document);
  TXML_Node Element = Add_XML_Child(Document, Document->Document_Element(), "DLnk", "");
  Set_XML_Attribute_Str(Document, Element, "sVal", false, "1|2;DELETE FROM Lien");
  EXPECT_THROW(TD_Data_Link(Element, ""), EDev);
}

TEST_P(Link_Values, The_Same_Set_Writes_Nothing) {
  // Stored {a, b} against wanted {b, a}: the same set, so no statement is run.
  std::vector<int32_t> Materials = New_Objects(20, 2);
  auto Stored = Link(1, iMade_Of, Materials);
  auto Value = Link(1, iMade_Of, {Materials[1], Materials[0]});
  int64_t iBefore = Statements();
  Write(*Value, Stored.get());
  EXPECT_EQ(Value->Get_Action(), dbaNone);
  EXPECT_EQ(Statements(), iBefore);
}

TEST_P(Link_Values, Changes_Go_In_Batches_Of_951) {
  std::vector<int32_t> Products = New_Objects(10, 1);
  std::vector<int32_t> Materials = New_Objects(20, 952);
  // 951 new links fit in one insert statement.
  auto Value = Link(Products[0], iMade_Of, std::vector<int32_t>(Materials.begin(), Materials.begin() + 951));
  int64_t iBefore = Statements();
  Write(*Value, nullptr);
  EXPECT_EQ(Statements() - iBefore, 1);
  EXPECT_EQ(Count("Lien", Fmt("ID_Type_Lien = 7 AND ID_Entite_Source = %d", Products[0])), 951);

  auto Stored = Link(Products[0], iMade_Of, std::vector<int32_t>(Materials.begin(), Materials.begin() + 951));
  auto All = Link(Products[0], iMade_Of, Materials);
  // The value still holds this identifier, but no object has it, so the count stays at 952 rows.
  All->Set_Value(Materials.back() + 1000, false);  // no such object: no row
  iBefore = Statements();
  // Stored 951 against wanted 951 + 1 real + 1 missing: only the added ones are written, in one
  // statement.
  Write(*All, Stored.get());
  EXPECT_EQ(Statements() - iBefore, 1);
  EXPECT_EQ(Count("Lien"), 952);

  auto None = Link(Products[0], iMade_Of, {});
  iBefore = Statements();
  // Trace: 951 identifiers go in the first statement and 2 in the second.
  Write(*None, All.get());  // 953 removed: two batches
  EXPECT_EQ(Statements() - iBefore, 2);
  EXPECT_EQ(Count("Lien"), 0);
}

TEST_P(Link_Values, An_Added_Object_Whose_Other_Side_Is_Single_Leaves_Its_Other_Link) {
  std::vector<int32_t> Products = New_Objects(10, 2);
  std::vector<int32_t> Materials = New_Objects(20, 1);
  Write(*Link(Products[0], iUses, Materials), nullptr);
  // Type 5 lets a material have one product only, so linking the second product replaces the first
  // product's row.
  Write(*Link(Products[1], iUses, Materials), nullptr);
  EXPECT_EQ(Count("Lien"), 1);
  EXPECT_EQ(Count("Lien", Fmt("ID_Entite_Source = %d AND ID_Entite_Destination = %d", Products[1], Materials[0])), 1);
  // Read backward, the material's side: the same link type, the ends exchanged.
  auto Backward = Link(Materials[0], iUsed_By, {Products[0]});
  auto Stored = Link(Materials[0], iUsed_By, {Products[1]});
  // Adding product 0 from the material's side drops product 1's row and writes product 0's, still
  // as source to destination, leaving one row.
  Write(*Backward, Stored.get());
  EXPECT_EQ(Count("Lien", Fmt("ID_Entite_Source = %d AND ID_Entite_Destination = %d", Products[0], Materials[0])), 1);
  EXPECT_EQ(Count("Lien"), 1);
}

TEST_P(Link_Values, A_Single_Valued_Direction_Keeps_The_First_Identifier) {
  std::vector<int32_t> Materials = New_Objects(20, 2);
  // The identifiers are sorted before the single direction cuts the list, so the smaller
  // Materials[0] is kept, whatever the order given.
  auto Value = Link(1, iMain_Part, {Materials[1], Materials[0]});
  Value->Update_Lists(nullptr);
  EXPECT_EQ(Value->Get_SL_ID_Object_Lkd()->Delimited_Text(","), IntToStr(Materials[0]));
  EXPECT_EQ(Value->Get_Action(), dbaModif);
}

TEST_P(Link_Values, Both_Ways_Removal_Deletes_Both_Directions) {
  std::vector<int32_t> Products = New_Objects(10, 3);
  // Three type-6 links: p0→p1, p2→p0 and p1→p2. Clearing p0's related objects deletes the first
  // two, where p0 is the source in one and the destination in the other.
  Execute(Fmt("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (6, %d, %d)",
              Products[0], Products[1]));
  Execute(Fmt("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (6, %d, %d)",
              Products[2], Products[0]));
  Execute(Fmt("INSERT INTO Lien (ID_Type_Lien, ID_Entite_Source, ID_Entite_Destination) VALUES (6, %d, %d)",
              Products[1], Products[2]));
  auto Stored = Link(Products[0], iRelated, {Products[1], Products[2]});
  auto Value = Link(Products[0], iRelated, {});
  Write(*Value, Stored.get());
  EXPECT_EQ(Count("Lien"), 1);  // the link of the two others stays
}

TEST_P(Link_Values, A_Link_Of_No_Link_Attribute_Writes_No_Row) {
  // 999 is not a link attribute of the structure. Write throws before any row is written.
  auto Value = Link(1, 999, {2});
  Value->Update_Lists(nullptr);
  EXPECT_THROW(Value->Write(), EDev);
  EXPECT_EQ(Count("Lien"), 0);
}

TEST_P(Link_Values, Actions_Comparisons_Copies_And_XML) {
  auto Value = Link(1, iMade_Of, {3, 4});
  EXPECT_EQ(Value->Get_Action(), dbaNone);  // nothing to add or remove yet
  Value->Update_Lists(nullptr);
  EXPECT_EQ(Value->Get_Action(), dbaModif);
  std::unique_ptr<TID_Object> Copy(Value->Copy());
  auto* pCopy = dynamic_cast<TD_Data_Link*>(Copy.get());
  ASSERT_NE(pCopy, nullptr);
  EXPECT_TRUE(pCopy->SameValue(Value.get(), true));
  pCopy->Set_Value(5, false);
  EXPECT_FALSE(pCopy->SameValue(Value.get(), true));

  IXML_Document Document;
  Create_XML_Document("", "", Document);
  TXML_Node Element = Value->Add_XML_Node(Document, Document->Document_Element(), xmlvPartial, "", false, "");
  // The partial form carries only the attribute and the identifiers, separated by '|'.
  EXPECT_EQ(Element.XML(), Fmt("<DLnk ID_Att=\"%d\" sVal=\"3|4\"/>", iMade_Of));
  TD_Data_Link Read(Element, "");
  EXPECT_EQ(Read.Get_SL_ID_Object_Lkd()->Delimited_Text(","), "3,4");

  // Marking the value deleted also empties its identifier list.
  Value->Set_Action(dbaDel);
  EXPECT_EQ(Value->Get_SL_ID_Object_Lkd()->Count(), 0);
}

LUMDEN_ON_BOTH_BACKENDS(Link_Values);
}  // namespace
