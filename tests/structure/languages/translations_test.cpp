// Translations: finding one in a sorted list, the kinds and their tables, and
// languages written with their translations.
#include "structure/languages/translations.h"

#include <memory>
#include <typeinfo>

#include "platform/exception.h"
#include "structure/languages/languages.h"
#include "structure_fixture.h"

namespace {
// Builds the translation through Create_T_Translation, so its class follows the kind code ATD,
// then sets the item, the field and the text; the caller takes the returned pointer.
TT_Translation* New_Translation(int32_t ATD, int32_t AItem, TField_Translated AField, const std::string& AText) {
  TT_Translation* p = Create_T_Translation(ATD);
  p->Set_ID_Translated_Object(AItem);
  p->Set_Field_Translated(AField);
  p->Set_Translation(AText);
  return p;
}

// Item 5 holds both a name and a description, and the loop adds them in both orders, so a lookup
// that stopped at the first entry for item 5 would fail on one pass; 1 and 10 lie below and above
// every item, 6 falls between 5 and 7, and 7 exists only as a description.
TEST(Get_Translation, Finds_The_Field_Asked_Whatever_The_Order_In_The_Run) {
  for (bool bDescription_First : {false, true}) {
    TObjectList List(true);
    List.Add(New_Translation(-34, 9, ftName, "nine"));
    List.Add(New_Translation(-34, 5, bDescription_First ? ftDescription : ftName, "first"));
    List.Add(New_Translation(-34, 2, ftName, "two"));
    List.Add(New_Translation(-34, 5, bDescription_First ? ftName : ftDescription, "second"));
    List.Add(New_Translation(-34, 7, ftDescription, "seven"));
    // Get_Translation is only asked of a list sorted here, since it is given the list after
    // Sort_OL_Translation and never before.
    Sort_OL_Translation(&List);
    const std::string sName = bDescription_First ? "second" : "first";
    const std::string sDescription = bDescription_First ? "first" : "second";
    ASSERT_NE(Get_Translation(&List, 5, ftName), nullptr);
    EXPECT_EQ(Get_Translation(&List, 5, ftName)->Get_Translation(), sName);
    EXPECT_EQ(Get_Translation(&List, 5, ftDescription)->Get_Translation(), sDescription);
    EXPECT_EQ(Get_Translation(&List, 2, ftName)->Get_Translation(), "two");
    EXPECT_EQ(Get_Translation(&List, 9, ftName)->Get_Translation(), "nine");
    EXPECT_EQ(Get_Translation(&List, 7, ftName), nullptr) << "absent field";
    EXPECT_EQ(Get_Translation(&List, 6, ftName), nullptr) << "absent item";
    EXPECT_EQ(Get_Translation(&List, 10, ftName), nullptr);
    EXPECT_EQ(Get_Translation(&List, 1, ftName), nullptr);
  }
  // A null list and an empty list both give no translation, and sorting a null list has to return
  // without throwing.
  EXPECT_EQ(Get_Translation(nullptr, 5, ftName), nullptr);
  TObjectList Empty(true);
  EXPECT_EQ(Get_Translation(&Empty, 5, ftName), nullptr);
  Sort_OL_Translation(nullptr);
}

// Each kind answers to two codes, its own translation code and its item code, such as -35 and -29;
// both create the same class, Get_TD always reports the translation code, and a language maps both
// codes to the same list.
TEST(Create_T_Translation, Each_Kind_And_Item_Code_Gives_Its_Class_And_Its_Language_List) {
  struct {
    int32_t iTD, iTD_Item;
    const std::type_info& Class;
  } Kinds[] = {
      {-33, -1, typeid(TT_Translation_Object_Type)},   {-34, -4, typeid(TT_Translation_Attribute)},
      {-35, -29, typeid(TT_Translation_Nomenclature)}, {-36, -19, typeid(TT_Translation_Choice_Guide)},
      {-37, -20, typeid(TT_Translation_Question)},     {-38, -21, typeid(TT_Translation_Answer)},
  };
  TT_Language Language;
  for (auto& K : Kinds) {
    for (int32_t iCode : {K.iTD, K.iTD_Item}) {
      std::unique_ptr<TT_Translation> p(Create_T_Translation(iCode));
      ASSERT_NE(p, nullptr) << iCode;
      EXPECT_EQ(typeid(*p), K.Class) << iCode;
      EXPECT_EQ(p->Get_TD(), K.iTD);
      EXPECT_EQ(p->iField_Translated, ftName);
      EXPECT_EQ(p->ID_Translated_Object, 0);
      // The copy is checked through typeid, so Copy has to build the derived class rather than a
      // TT_Translation.
      std::unique_ptr<TID_Object> Copy(p->Copy());
      EXPECT_EQ(typeid(*Copy), K.Class) << "a copy keeps its class";
      EXPECT_EQ(Language.Get_OL_Translation(iCode), Language.Get_OL_Translation(K.iTD));
    }
  }
  EXPECT_EQ(Language.Get_OL_Translation(-33), Language.OL_Translation_Object_Type.get());
  EXPECT_EQ(Language.Get_OL_Translation(-21), Language.OL_Translation_Answer.get());
  // -32 is the base class's own code, -39 lies just past the last kind and -3, -31 and 0 are other
  // codes; none of them gives a class or a language list.
  for (int32_t iOther : {-3, -32, -31, 0, -39}) {
    EXPECT_EQ(std::unique_ptr<TT_Translation>(Create_T_Translation(iOther)), nullptr) << iOther;
    EXPECT_EQ(Language.Get_OL_Translation(iOther), nullptr) << iOther;
  }
  // The base class keeps a code of its own but cannot be written, so only the six kinds reach a
  // table.
  TT_Translation Base;
  EXPECT_EQ(Base.Get_TD(), -32);
  EXPECT_THROW(Base.Write(), EAbstractError);
}

// A language with no pending change of its own still reports dbaModif once one of its translations
// is modified, and its copy holds new translation objects of the same class rather than the
// originals.
TEST(TT_Language, A_Copy_Copies_Every_Translation_And_A_Pending_One_Makes_It_Modified) {
  TT_Language Language;
  Language.sName = "English";
  Language.Set_Code("en");
  // The action is set straight on the field so that the language starts with no pending change,
  // leaving the translation as the only source of dbaModif.
  Language.iAction = dbaNone;
  Language.OL_Translation_Question->Add(New_Translation(-37, 3, ftName, "q"));
  Language.OL_Translation_Question->As<TT_Translation>(0)->iAction = dbaNone;
  EXPECT_EQ(Language.Get_Action(), dbaNone);
  Language.OL_Translation_Question->As<TT_Translation>(0)->Set_Action(dbaModif);
  EXPECT_EQ(Language.Get_Action(), dbaModif);
  std::unique_ptr<TID_Object> Copy(Language.Copy());
  auto* pCopy = dynamic_cast<TT_Language*>(Copy.get());
  ASSERT_NE(pCopy, nullptr);
  EXPECT_EQ(pCopy->Get_Code(), "en");
  ASSERT_EQ(pCopy->OL_Translation_Question->Count(), 1);
  EXPECT_NE(pCopy->OL_Translation_Question->Items(0), Language.OL_Translation_Question->Items(0));
  EXPECT_EQ(typeid(*pCopy->OL_Translation_Question->Items(0)), typeid(TT_Translation_Question));
}

// Runs on each backend's database, and New_Language builds a language that has not been written
// yet.
class Translations : public Structure_On_Database {
 protected:
  std::unique_ptr<TT_Language> New_Language(const std::string& AName, const std::string& ACode) {
    auto p = std::make_unique<TT_Language>();
    p->sName = AName;
    p->Set_Code(ACode);
    return p;
  }
};

// Every kind writes into its own table, with the item in its own column.
TEST_P(Translations, Each_Kind_Is_Inserted_Updated_And_Deleted_In_Its_Own_Table) {
  auto Language = New_Language("English", "en");
  Language->Write();
  // The kind table gives each kind its table and item column; item 40 + k differs between kinds,
  // so a row read from the wrong table would not match.
  for (int k = 0; k < iNb_Translation_Kinds; ++k) {
    const TTranslation_Kind& Kind = Translation_Kind(k);
    const std::string sTable = Kind.sTable, sItem = Kind.sItem_Column;
    std::unique_ptr<TT_Translation> p(New_Translation(Kind.iTD, 40 + k, ftDescription, " text "));
    p->Set_ID_Language(Language->ID);
    p->Write();
    ASSERT_GT(p->ID, 0) << sTable;
    EXPECT_EQ(p->Get_Action(), dbaNone);
    // The ID that Write gives back is the one in the table's own key column, so it comes from the
    // table the kind names.
    EXPECT_EQ(Scalar("SELECT MAX(ID_" + sTable + ") FROM " + sTable), p->ID);
    auto Read = Read_Row<TT_Translation>("SELECT ID_" + sTable + ", iField_Translated, sTranslation, " + sItem +
                                         ", ID_T_Language FROM " + sTable);
    EXPECT_EQ(Read->ID, p->ID);
    EXPECT_EQ(Read->iField_Translated, ftDescription);
    // The text is stored as " text " and read back as "text", so the spaces around it are dropped.
    EXPECT_EQ(Read->Get_Translation(), "text");
    EXPECT_EQ(Read->ID_Translated_Object, 40 + k);
    EXPECT_EQ(Read->ID_Language, Language->ID);

    p->Set_Translation("changed");
    p->Set_Field_Translated(ftName);
    p->Set_ID_Translated_Object(50 + k);
    p->Set_Action(dbaModif);
    p->Write();
    // iField_Translated = 0 here matches the ftName just set, and the item and text checked in the
    // same row show that an update rewrites all three.
    EXPECT_EQ(Count(sTable, sItem + " = " + std::to_string(50 + k) + " AND sTranslation = 'changed' AND iField_Translated = 0"), 1)
        << sTable;

    p->Set_Action(dbaDel);
    p->Write();
    // After a deletion the action stays dbaDel instead of going back to dbaNone, while the row
    // itself is gone.
    EXPECT_EQ(p->Get_Action(), dbaDel);
    EXPECT_EQ(Count(sTable), 0) << sTable;
  }
}

// Writing a language writes each of its translation lists, giving each translation its own ID and
// the language's ID.
TEST_P(Translations, A_Language_Writes_Its_Translations_And_Its_Deletion_Takes_Them) {
  auto Language = New_Language("Deutsch", "de");
  Language->OL_Translation_Choice_Guide->Add(New_Translation(-36, 8, ftName, "Leitfaden"));
  Language->OL_Translation_Answer->Add(New_Translation(-38, 3, ftName, "Ja"));
  Language->OL_Translation_Answer->Add(New_Translation(-38, 4, ftName, "Nein"));
  Language->Write();
  ASSERT_GT(Language->ID, 0);
  auto* pGuide = Language->OL_Translation_Choice_Guide->As<TT_Translation>(0);
  EXPECT_GT(pGuide->ID, 0);
  EXPECT_EQ(pGuide->ID, Scalar("SELECT ID_T_Translation_Choice_Guide FROM T_Translation_Choice_Guide"));
  EXPECT_EQ(pGuide->ID_Language, Language->ID);
  const std::string sOf_Language = "ID_T_Language = " + std::to_string(Language->ID);
  EXPECT_EQ(Count("T_Translation_Answer", sOf_Language), 2);

  // A translation marked for deletion leaves its list.
  Language->OL_Translation_Answer->As<TT_Translation>(0)->Set_Action(dbaDel);
  // The rewrite drops "Ja" from both the list and the table, leaving "Nein" as the only answer.
  Language->Write();
  ASSERT_EQ(Language->OL_Translation_Answer->Count(), 1);
  EXPECT_EQ(Language->OL_Translation_Answer->As<TT_Translation>(0)->Get_Translation(), "Nein");
  EXPECT_EQ(Count("T_Translation_Answer"), 1);

  // Another language's translations stay when one is deleted.
  auto Other = New_Language("Italiano", "it");
  Other->OL_Translation_Attributes->Add(New_Translation(-34, 1, ftName, "nome"));
  Other->Write();
  Language->Set_Action(dbaDel);
  Language->Write();
  EXPECT_EQ(Language->Get_Action(), dbaDel);
  // Only "Italiano" is left; the German language's answers and choice guide go with it, while the
  // Italian attribute stays.
  EXPECT_EQ(Count("T_Language"), 1);
  EXPECT_EQ(Count("T_Translation_Answer") + Count("T_Translation_Choice_Guide"), 0);
  EXPECT_EQ(Count("T_Translation_Attribute"), 1);
}

// Rolling back must also undo the in-memory state: the language and each translation return to ID
// 0, language 0 and dbaAdd, so a second Write inserts them again rather than updating rows that no
// longer exist.
TEST_P(Translations, A_Rolled_Back_Language_Write_Leaves_Language_And_Translations_As_They_Were) {
  auto Language = New_Language("Español", "es");
  Language->OL_Translation_Object_Type->Add(New_Translation(-33, 1, ftName, "uno"));
  Language->OL_Translation_Object_Type->Add(New_Translation(-33, 2, ftName, "dos"));
  DB_BeginTrans();
  Language->Write();
  DB_RollbackTrans();
  EXPECT_EQ(Language->ID, 0);
  EXPECT_EQ(Language->Get_Action(), dbaAdd);
  for (TObject* Object : *Language->OL_Translation_Object_Type) {
    auto* p = static_cast<TT_Translation*>(Object);
    EXPECT_EQ(p->ID, 0);
    EXPECT_EQ(p->ID_Language, 0);
    EXPECT_EQ(p->Get_Action(), dbaAdd);
  }
  EXPECT_EQ(Count("T_Language") + Count("T_Translation_Object_Type"), 0);
  Language->Write();
  EXPECT_EQ(Count("T_Translation_Object_Type", "ID_T_Language = " + std::to_string(Language->ID)), 2);
}

// The names are written with spaces around them and read back trimmed; the stray language added
// beforehand must be gone after the load, so the list is emptied before reading.
TEST_P(Translations, Load_Languages_Reads_Every_Language_Sorted_By_Key) {
  for (const char* sCode : {"en", "de", "it"}) New_Language(std::string(" ") + sCode + " name ", sCode)->Write();
  Structure_State().OL_Language->Add(new TT_Language());  // emptied first
  Load_Languages();
  TObjectList& Languages = *Structure_State().OL_Language;
  ASSERT_EQ(Languages.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    auto* p = Languages.As<TT_Language>(i);
    EXPECT_EQ(p->Get_Action(), dbaNone);
    if (i > 0) {
      EXPECT_LT(Languages.As<TT_Language>(i - 1)->ID, p->ID);
    }
  }
  // The languages were written in the order en, de, it, so sorting by ID puts "de" at index 1.
  EXPECT_EQ(Languages.As<TT_Language>(1)->Get_Code(), "de");
  EXPECT_EQ(Languages.As<TT_Language>(1)->sName, "de name");
}

LUMDEN_ON_BOTH_BACKENDS(Translations);
}  // namespace
