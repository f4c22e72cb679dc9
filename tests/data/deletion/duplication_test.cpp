// Copies of objects: the duplicable attributes, a plain copy with chosen
// attributes, a copy along duplication settings (its values handed to the
// importation), advanced-creation values, names turned into identifiers.
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "deletion_fixture.h"
#include "lumden/attribute_sets.h"
#include "lumden/link_values.h"

namespace {
// Adds three top-level A objects and one B part. The source carries a text value and both links to
// the part, so tests can check which values a copy keeps.
class Duplication : public Deletion_On_Database {
 protected:
  void SetUp() override {
    Deletion_On_Database::SetUp();
    if (IsSkipped()) return;
    iSource = Add_Row("Src", "NULL", iType_A, 0);
    iAfter = Add_Row("After", "NULL", iType_A, 1);
    // Dossier is created as a folder; it holds "vert" so the folder test can show that this value
    // is not copied.
    iFolder = Add_Row("Dossier", "NULL", iType_A, 2, true);
    iPart = Add_Row("Part", "NULL", iType_B, 0);
    Text(iText, iSource, "bleu");
    Text(iText, iFolder, "vert");
    Text(iText_B, iPart, "acier");
    // The source links to the part through both the duplicable link and the link that is single on
    // B's side.
    Link(iLink_Multiple, iSource, iPart);
    Link(iLink_Single, iSource, iPart);
  }
  // Casts each entry to TID_Object and sorts the IDs, so comparisons ignore the order of the list.
  static std::vector<int32_t> IDs_Of(TObjectList& AList) {
    std::vector<int32_t> v;
    for (TObject* p : AList) v.push_back(static_cast<TID_Object*>(p)->ID);
    std::sort(v.begin(), v.end());
    return v;
  }
  // Joins entries with bare commas, for example IDs 12 and 15 become "12,15", with no trailing
  // comma.
  static std::string Join(const TStringList& AList) {
    std::string s;
    for (int i = 0; i < AList.Count(); ++i) s += (i ? "," : "") + AList.Strings(i);
    return s;
  }
  // Returns 0 unless exactly one object is named "Copie de " plus the name, so two copies also
  // give 0.
  int32_t Copy_Of(const std::string& AName) {
    const std::vector<int32_t> v = Ints("SELECT ID_Entite FROM Entite WHERE Nom = 'Copie de " + AName + "'");
    return v.size() == 1 ? v[0] : 0;
  }
  int32_t iSource = 0, iAfter = 0, iFolder = 0, iPart = 0;
};

TEST_P(Duplication, The_Duplicable_Attributes_Leave_Out_Links_Single_On_The_Other_Side) {
  Load_Structure();
  TObjectList Excluded(false);
  // Passing &Excluded collects the attributes that are left out; only iOwner_Link should land
  // there, because its link is single on B's side.
  std::unique_ptr<TObjectList> Attributes(Create_OL_Duplicable_Attribute(iType_A, &Excluded));
  EXPECT_EQ(IDs_Of(*Attributes), (std::vector<int32_t>{iText, iDate, iParts, iAuthor}));
  EXPECT_EQ(IDs_Of(Excluded), std::vector<int32_t>{iOwner_Link});
  EXPECT_FALSE(Attributes->OwnsObjects());
  // Type 0 yields an empty list, and a null exclusion list is accepted.
  std::unique_ptr<TObjectList> None(Create_OL_Duplicable_Attribute(0, nullptr));
  EXPECT_TRUE(None->Empty());
}

TEST_P(Duplication, A_Copy_Takes_The_Sources_Place_With_The_Chosen_Values) {
  Load_Structure();
  std::unique_ptr<TObjectList> Attributes(Create_OL_Duplicable_Attribute(iType_A, nullptr));
  std::unique_ptr<TS_Object> Copy(Create_Object_Duplicated(iSource, Attributes.get(), iTD_Object));
  ASSERT_TRUE(Copy);
  EXPECT_EQ(Copy->sName, "Copie de Src");
  // The copy takes the first place among A's top-level objects, ahead of its source.
  EXPECT_EQ(Names_Under(0, iType_A), (std::vector<std::string>{"Copie de Src", "Src", "After", "Dossier"}));
  EXPECT_EQ(Text_Of(iText, Copy->ID), "bleu");
  EXPECT_EQ(Count("Lien", "ID_Type_Lien = " + Str(iLink_Multiple) + " AND ID_Entite_Source = " + Str(Copy->ID) +
                              " AND ID_Entite_Destination = " + Str(iPart)),
            1);
  // The link that is single on the part's side is not copied, since the part may already hold only
  // the source.
  EXPECT_EQ(Count("Lien", "ID_Type_Lien = " + Str(iLink_Single) + " AND ID_Entite_Source = " + Str(Copy->ID)), 0);
  EXPECT_EQ(Text_Of(iText, iSource), "bleu");
}

TEST_P(Duplication, A_Folder_Copies_No_Value_And_An_Unreadable_Source_Makes_No_Copy) {
  Load_Structure();
  std::unique_ptr<TObjectList> Attributes(Create_OL_Duplicable_Attribute(iType_A, nullptr));
  std::unique_ptr<TS_Object> Copy(Create_Object_Duplicated(iFolder, Attributes.get(), iTD_Object));
  EXPECT_TRUE(Copy->bFolder);
  EXPECT_EQ(Text_Of(iText, Copy->ID), "");
  // The count is taken after the folder's copy, so the failed attempts below must add no Entite
  // row.
  const int iRows = Count("Entite", "1 = 1");
  // Removing every right row on After makes it unreadable for the active user.
  Execute("DELETE FROM RM_Right_Object WHERE ID_S_Object = " + Str(iAfter));
  // A missing ID, the unreadable After and ID 0 must each raise 518.
  for (int32_t iID : {99999, iAfter, 0})
    EXPECT_EQ(Error_Code_Of([&] { delete Create_Object_Duplicated(iID, Attributes.get(), iTD_Object); }), 518) << iID;
  // 12345 is not a settings row, so the settings copy throws EDev.
  EXPECT_THROW(delete Create_Object_From_Duplication_Settings(iAfter, 12345, iTD_Object), EDev);
  EXPECT_EQ(Count("Entite", "1 = 1"), iRows);
}

// An associative value: the copy gets new associative objects towards the
// same right objects, with their right-hand link and duplicable values only.
TEST_P(Duplication, An_Associative_Value_Copies_Its_Objects_With_Their_Duplicable_Values) {
  const int32_t iType_Ass = Add_Type("Composition", 81);
  auto Associative_Link = [&](int32_t ADestination) {
    Execute("INSERT INTO S_Link_Type (sName, ID_S_Object_Type_Source, ID_S_Object_Type_Destination, bMultiplicity, "
            "bMultiplicity_Inv, bAssociativity) VALUES ('ass', " + Str(iType_Ass) + ", " + Str(ADestination) +
            ", 0, 1, 1)");
    return Last_ID("S_Link_Type");
  };
  // Both associative links go from the composition type with multiplicities 0 and 1 and
  // associativity 1. The left one reaches A and the right one reaches B.
  const int32_t iLink_Left = Associative_Link(iType_A), iLink_Right = Associative_Link(iType_B);
  // Multiple from the composition type and single back on B, so the plain link is not duplicable.
  const int32_t iLink_Plain = Link_Type(iType_Ass, iType_B, true, false);
  const int32_t iComposition = Attribute("Composition", iType_A, 122, iLink_Left);
  Attribute("Composé", iType_Ass, 121, iLink_Left);
  Attribute("Composant", iType_Ass, 121, iLink_Right);
  const int32_t iShare = Attribute("Part", iType_Ass, 3, 0);
  Attribute("Fournisseur", iType_Ass, 121, iLink_Plain);  // single on the other side: not copied
  Attribute("Fourni", iType_B, 122, iLink_Plain);
  const int32_t iSupplier = Add_Row("Fournisseur X", "NULL", iType_B, 1);
  const int32_t iAss = Add_Row("Src - Part", "NULL", iType_Ass, 0);
  Link(iLink_Left, iAss, iSource);
  Link(iLink_Right, iAss, iPart);
  Link(iLink_Plain, iAss, iSupplier);
  Text(iShare, iAss, "moitié");
  Load_Structure();
  // A non-owning list holding only the composition attribute, so nothing else on the source is
  // copied.
  TObjectList Attributes(false);
  Attributes.Add(Get_Attribute(iComposition, true));
  std::unique_ptr<TS_Object> Copy(Create_Object_Duplicated(iSource, &Attributes, iTD_Object));
  // The new association is found as the source of a left link that ends on the copy.
  const std::vector<int32_t> New_Ass =
      Ints("SELECT ID_Entite_Source FROM Lien WHERE ID_Type_Lien = " + Str(iLink_Left) +
           " AND ID_Entite_Destination = " + Str(Copy->ID));
  ASSERT_EQ(New_Ass.size(), 1u);
  ASSERT_NE(New_Ass[0], iAss);
  EXPECT_EQ(Count("Lien", "ID_Type_Lien = " + Str(iLink_Right) + " AND ID_Entite_Source = " + Str(New_Ass[0]) +
                              " AND ID_Entite_Destination = " + Str(iPart)),
            1);
  EXPECT_EQ(Text_Of(iShare, New_Ass[0]), "moitié");
  EXPECT_EQ(Count("Lien", "ID_Type_Lien = " + Str(iLink_Plain) + " AND ID_Entite_Source = " + Str(New_Ass[0])), 0);
  // The source's own association is untouched.
  EXPECT_EQ(Count("Lien", "ID_Entite_Source = " + Str(iAss)), 3);
}

// Settings: the text, and the parts copied with their own text and a link
// back to the copy.
class Duplication_Settings : public Duplication {
 protected:
  // The top level copies the text. The parts level copies the linked parts, and its two child
  // levels copy each part's text and point the part back at the copy. Load_Structure comes last so
  // the levels just written are read.
  void Load_With_Settings() {
    Settings_Row(iType_A, astDuplication_Settings, true);
    iSettings = Last_ID("S_Attribute_Set");
    Level_Row(iSettings, 0, iText, ltDuplicate_Data);
    const int32_t iParts_Level = Level_Row(iSettings, 0, iParts, ltDuplicate_Lkd_Objects);
    Level_Row(iSettings, iParts_Level, iText_B, ltDuplicate_Data);
    // The part's copy leads back to the object of the upper level, the copy.
    Level_Row(iSettings, iParts_Level, iOwner_Back, ltReplace_Lkd_Object);
    Load_Structure();
  }
  // The importation records (object, attribute, text or linked identifiers)
  // in the order given, and names the copy.
  void Record_Importation() {
    // The handler keeps the model-applications flag and requires every value to be an addition.
    // Link values are recorded as their joined linked IDs and other values as ToString(false,
    // false, nullptr). The returned string is what names the copy, as the next test checks.
    Data_Upward_Calls().Import_Duplicated_Data = [this](TObjectList* AOL_Data, bool AModel_Applications) {
      bTrigger = AModel_Applications;
      for (TObject* p : *AOL_Data) {
        auto* pValue = static_cast<TD_Data*>(p);
        EXPECT_EQ(pValue->iAction, dbaAdd);
        auto* pLink = dynamic_cast<TD_Data_Link*>(pValue);
        Imported.emplace_back(pValue->ID_Object, pValue->ID_Attribute,
                              pLink ? Join(*pLink->Get_SL_ID_Object_Lkd()) : pValue->ToString(false, false, nullptr));
      }
      return std::string("sObject_Name=Copie importée");
    };
  }
  using T = std::tuple<int32_t, int32_t, std::string>;
  int32_t iSettings = 0;
  std::vector<T> Imported;
  bool bTrigger = false;
};

TEST_P(Duplication_Settings, The_Levels_Build_The_Copys_Values_For_The_Importation) {
  Load_With_Settings();
  Record_Importation();
  std::unique_ptr<TS_Object> Copy(Create_Object_From_Duplication_Settings(iSource, iSettings, iTD_Object));
  // Record_Importation has to be installed before this call, or the importation is missing and the
  // call throws.
  ASSERT_TRUE(Copy);
  EXPECT_EQ(Copy->sName, "Copie importée");
  EXPECT_TRUE(bTrigger);
  const int32_t iPart_Copy = Copy_Of("Part");
  ASSERT_GT(iPart_Copy, 0);
  // The part's copy is made at the top level, not under the source's copy.
  EXPECT_EQ(Parent_Of(iPart_Copy), 0);
  // Expected order: the copy's text, its parts link to the part's copy, then the part's copy's
  // text and its link back to the copy.
  EXPECT_EQ(Imported, (std::vector<T>{T{Copy->ID, iText, "bleu"}, T{Copy->ID, iParts, Str(iPart_Copy)},
                                      T{iPart_Copy, iText_B, "acier"}, T{iPart_Copy, iOwner_Back, Str(Copy->ID)}}));
}

// At the top level the object of the upper level is the copy itself: a
// replaced link and an added link both lead from the copy to the copy.
TEST_P(Duplication_Settings, At_The_Top_Level_Both_Link_Levels_Lead_From_The_Copy_To_Itself) {
  Settings_Row(iType_A, astDuplication_Settings, true);
  iSettings = Last_ID("S_Attribute_Set");
  // Both levels sit at the top, where the upper level's object is the copy itself.
  Level_Row(iSettings, 0, iParts, ltReplace_Lkd_Object);
  Level_Row(iSettings, 0, iOwner_Link, ltAdd_Duplicating_Object_To_Lnk);
  Load_Structure();
  Record_Importation();
  std::unique_ptr<TS_Object> Copy(Create_Object_From_Duplication_Settings(iSource, iSettings, iTD_Object));
  ASSERT_TRUE(Copy);
  EXPECT_EQ(Imported, (std::vector<T>{T{Copy->ID, iParts, Str(Copy->ID)}, T{Copy->ID, iOwner_Link, Str(Copy->ID)}}));
  // The source's links are not carried over by these levels.
  EXPECT_EQ(Copy_Of("Part"), 0);
}

// One part reached through two levels is copied once; its child levels run
// the first time only, and both values lead to the one copy.
TEST_P(Duplication_Settings, A_Linked_Object_Reached_Twice_Is_Copied_Once_Per_Run) {
  Settings_Row(iType_A, astDuplication_Settings, true);
  iSettings = Last_ID("S_Attribute_Set");
  // Both top levels reach the same part, once through iParts and once through iOwner_Link.
  const int32_t iParts_Level = Level_Row(iSettings, 0, iParts, ltDuplicate_Lkd_Objects);
  Level_Row(iSettings, iParts_Level, iText_B, ltDuplicate_Data);
  const int32_t iOwner_Level = Level_Row(iSettings, 0, iOwner_Link, ltDuplicate_Lkd_Objects);
  Level_Row(iSettings, iOwner_Level, iText_B, ltDuplicate_Data);
  Load_Structure();
  Record_Importation();
  std::unique_ptr<TS_Object> Copy(Create_Object_From_Duplication_Settings(iSource, iSettings, iTD_Object));
  ASSERT_TRUE(Copy);
  EXPECT_EQ(Count("Entite", "Nom = 'Copie de Part'"), 1);
  const int32_t iPart_Copy = Copy_Of("Part");
  ASSERT_GT(iPart_Copy, 0);
  // The part's text appears once, under the first level only; the second level just links to the
  // copy already made.
  EXPECT_EQ(Imported, (std::vector<T>{T{Copy->ID, iParts, Str(iPart_Copy)}, T{iPart_Copy, iText_B, "acier"},
                                      T{Copy->ID, iOwner_Link, Str(iPart_Copy)}}));
  // A second run copies the part again.
  Imported.clear();
  // Within a new run the part is no longer known as copied, so a second copy is made.
  std::unique_ptr<TS_Object> Second(Create_Object_From_Duplication_Settings(iSource, iSettings, iTD_Object));
  EXPECT_EQ(Count("Entite", "Nom = 'Copie de Part'"), 2);
}

// Record_Importation is never called here, so no importation handler is set.
TEST_P(Duplication_Settings, Without_The_Importation_The_Copy_Stays_And_The_Loss_Is_Refused) {
  Load_With_Settings();
  const int iRows = Count("Entite", "1 = 1");
  // The copy's object has already been written when the missing importation throws EDev.
  EXPECT_THROW(delete Create_Object_From_Duplication_Settings(iSource, iSettings, iTD_Object), EDev);
  EXPECT_GT(Count("Entite", "1 = 1"), iRows);
}

TEST_P(Duplication, Advanced_Creation_Writes_A_Defined_Value_Todays_Date_And_The_Active_User_In_One_Call) {
  // The user object is written with the ID iUser_Object, and group 1 gets a right row of 4 on it,
  // so the active-user level has an object to link to.
  Execute("INSERT INTO Entite (ID_Entite, Nom, ID_Pere, Ordre, A_Des_Enfants, Dossier, ID_Type_Entite, iTag) VALUES (" +
          Str(iUser_Object) + ", 'admin', NULL, 0, 0, 0, " + Str(iType_User) + ", 0)");
  Execute("INSERT INTO RM_Right_Object (ID_S_Object, ID_RM_Users_Group, iRight) VALUES (" + Str(iUser_Object) +
          ", 1, 4)");
  // This first load is needed before the level object is built; the second load picks up the
  // settings rows written below.
  Load_Structure();
  // The defined value travels as the XML of this level object, stored through Level_Row's bound
  // parameter.
  TS_Attribute_Set_Level Defined;
  Defined.Set_ID_Attribute(iText);
  Defined.Set_Defined_Value(std::string("rouge"));
  Settings_Row(iType_A, astAdvanced_Creation);
  const int32_t iSettings = Last_ID("S_Attribute_Set");
  Level_Row(iSettings, 0, iText, ltDefined_Value, Defined.Get_XML());
  Level_Row(iSettings, 0, iDate, ltCurrent_Date);
  Level_Row(iSettings, 0, iAuthor, ltActive_User);
  Level_Row(iSettings, 0, iParts, ltDuplicate_Data);  // not a creation level: skipped
  Load_Structure();
  const int32_t iNew = Add_Row("Neuf", "NULL", iType_A, 3);
  Fill_Object_From_Advanced_Creation_Settings(iNew, iSettings);
  EXPECT_EQ(Text_Of(iText, iNew), "rouge");
  EXPECT_EQ(Count("Donnee_Date", "ID_Entite = " + Str(iNew) + " AND ID_Propriete_Entite = " + Str(iDate)), 1);
  // The active-user level links the new object to the user object.
  EXPECT_EQ(Count("Lien", "ID_Entite_Source = " + Str(iNew) + " AND ID_Entite_Destination = " + Str(iUser_Object)),
            1);
  EXPECT_EQ(Count("Lien", "ID_Entite_Source = " + Str(iNew) + " AND ID_Type_Lien = " + Str(iLink_Multiple)), 0);
  // An ID that is no settings row throws EDev.
  EXPECT_THROW(Fill_Object_From_Advanced_Creation_Settings(iNew, iSettings + 50), EDev);
}

TEST_P(Duplication, Names_Become_The_Identifiers_Of_The_Types_Objects_In_Their_Order) {
  Load_Structure();
  auto Names = IDs({});
  // Part is of type B and Personne names no object, so both are dropped.
  for (const char* s : {"After", "Part", "Personne", "Src"}) Names->Add(s);
  std::unique_ptr<TStringList> Found(Create_SL_ID_Object_From_Names(iType_A, Names.get()));
  ASSERT_EQ(Found->Count(), 2);
  // The result follows the order of the names, After before Src, not the objects' own order.
  EXPECT_EQ(Found->Strings(0), Str(iAfter));
  EXPECT_EQ(Found->Strings(1), Str(iSource));
}

LUMDEN_ON_BOTH_BACKENDS(Duplication);
LUMDEN_ON_BOTH_BACKENDS(Duplication_Settings);
}  // namespace
