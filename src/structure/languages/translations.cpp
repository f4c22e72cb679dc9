/*
 * Links each of the six translation classes to one entry of the gKinds table: its type code, the
 * type code of the items it translates, its table and item column, its factory functions and the
 * TT_Language list that holds it. A TT_Translation is one translated text for one field of one
 * item in one language. Each subclass's Write passes its table entry to Write_To, which inserts,
 * updates or deletes the row in a transaction and then commits the new key and action. Lists
 * sorted by Sort_OL_Translation are ordered by translated item, so Get_Translation can find an
 * item by binary search and then scan that item's run for the wanted field.
 */
#include "structure/languages/translations.h"

#include <cstdint>

#include "foundation/database/query_layer.h"
#include "lumden/type_codes.h"
#include "platform/exception.h"
#include "platform/text/format.h"
#include "foundation/database/write_support.h"

namespace {
// Gives the kind table a plain function pointer that builds an empty object of the class.
template <class TClass>
TT_Translation* New_Translation() {
  return new TClass();
}
template <class TClass>
TT_Translation* New_Translation_From_Row(const TADOQuery& AQuery) {
  return new TClass(AQuery);
}

// Every entry is built from a single class argument, so an entry's two factories always make the
// same class.
template <class TClass>
constexpr TTranslation_Kind Kind_Of(int32_t ATD, int32_t ATD_Item, const char* ATable, const char* AItem_Column,
                                    std::unique_ptr<TObjectList> TT_Language::*AList) {
  return {ATD, ATD_Item, ATable, AItem_Column, New_Translation<TClass>, New_Translation_From_Row<TClass>, AList};
}

// The index order matters: the class definitions below use fixed indexes 0 to 5, and
// TT_Language::List_At walks this table by index, so reordering entries means changing both.
constexpr TTranslation_Kind gKinds[iNb_Translation_Kinds] = {
    Kind_Of<TT_Translation_Object_Type>(iTD_Translation_Object_Type, iTD_Object_Type, "T_Translation_Object_Type",
                                        "ID_S_Object_Type", &TT_Language::OL_Translation_Object_Type),
    Kind_Of<TT_Translation_Attribute>(iTD_Translation_Attribute, iTD_Attribute, "T_Translation_Attribute",
                                      "ID_S_Attribute", &TT_Language::OL_Translation_Attributes),
    Kind_Of<TT_Translation_Nomenclature>(iTD_Translation_Business_View, iTD_Attribute_Set, "T_Translation_Nomenclature",
                                         "ID_NV_Nomenclature", &TT_Language::OL_Translation_Nomenclature),
    Kind_Of<TT_Translation_Choice_Guide>(iTD_Translation_Choice_Guide, iTD_Choice_Guide, "T_Translation_Choice_Guide",
                                         "ID_CG_Choice_Guide", &TT_Language::OL_Translation_Choice_Guide),
    Kind_Of<TT_Translation_Question>(iTD_Translation_Question, iTD_Choice_Guide_Question, "T_Translation_Question",
                                     "ID_CG_Question", &TT_Language::OL_Translation_Question),
    Kind_Of<TT_Translation_Answer>(iTD_Translation_Answer, iTD_Choice_Guide_Answer, "T_Translation_Answer",
                                   "ID_CG_Answer", &TT_Language::OL_Translation_Answer),
};

// Anything that is not a translation sorts first and matches no item.
int64_t Item_Of(TObject* AObject) {
  // INT64_MIN lies below every 32-bit item key, so non-translations sort to the front and the
  // binary search passes over them.
  auto* pTranslation = dynamic_cast<TT_Translation*>(AObject);
  return pTranslation ? pTranslation->ID_Translated_Object : INT64_MIN;
}
}  // namespace

const TTranslation_Kind* Find_Translation_Kind(int32_t ATD) {
  // A linear scan; the first entry whose own code or item code matches is returned.
  for (const TTranslation_Kind& Kind : gKinds)
    if (Kind.iTD == ATD || Kind.iTD_Item == ATD) return &Kind;
  return nullptr;
}

// The index is not checked; it must lie between 0 and iNb_Translation_Kinds - 1.
const TTranslation_Kind& Translation_Kind(int AIndex) { return gKinds[AIndex]; }

// --- TT_Translation

TT_Translation::TT_Translation() : iField_Translated(ftName), ID_Translated_Object(0), ID_Language(0) { TD = iTD_Translation; }
TT_Translation::TT_Translation(const TT_Translation& ATranslation) = default;

// Expects the columns in the order ID, translated field, text, item key, language key.
TT_Translation::TT_Translation(const TADOQuery& AQuery) : TT_Translation() {
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  iField_Translated = static_cast<TField_Translated>(AQuery.Fields(1).AsInteger());
  sTranslation = Field_Trimmed(AQuery.Fields(2));
  ID_Translated_Object = AQuery.Fields(3).AsInteger();
  ID_Language = AQuery.Fields(4).AsInteger();
  // The object now matches its row, so it has nothing pending.
  iAction = dbaNone;
}

TT_Translation::~TT_Translation() { DB_Forget_Commit_Effects(this); }

// Only a subclass knows its table, so the base class cannot write itself.
void TT_Translation::Write() { throw EAbstractError(); }
std::string TT_Translation::Get_Translation() { return sTranslation; }
void TT_Translation::Set_Translation(const std::string& ATranslation) { sTranslation = ATranslation; }
void TT_Translation::Set_Field_Translated(TField_Translated AField) { iField_Translated = AField; }
void TT_Translation::Set_ID_Translated_Object(int32_t AID) { ID_Translated_Object = AID; }
void TT_Translation::Set_ID_Language(int32_t AID_Language) { ID_Language = AID_Language; }

void TT_Translation::Write_To(const TTranslation_Kind& AKind) {
  Write_In_Transaction([this, &AKind] {
    // The table and column names are formatted into the SQL; they come from the kind table.
    const std::string sTable = AKind.sTable, sItem = AKind.sItem_Column;
    // Stays the current key for an update or delete; becomes the new key for an insert.
    int32_t iID = ID;
    if (iAction == dbaAdd || iAction == dbaModif) {
      auto Query = Create_Query();
      if (iAction == dbaAdd)
        Query->Set_SQL(Fmt("INSERT INTO %s (iField_Translated, sTranslation, %s, ID_T_Language) "
                           "VALUES (:piField_Translated, :psTranslation, :pID_Item, :pID_T_Language)",
                           sTable, sItem));
      else
        Query->Set_SQL(Fmt("UPDATE %s SET iField_Translated = :piField_Translated, sTranslation = :psTranslation, "
                           "%s = :pID_Item, ID_T_Language = :pID_T_Language WHERE ID_%s = :pID",
                           sTable, sItem, sTable));
      Set_Param_Integer(*Query, "piField_Translated", iField_Translated, false);
      Set_Param_String(*Query, "psTranslation", sTranslation);
      Set_Param_Integer(*Query, "pID_Item", ID_Translated_Object, false);
      Set_Param_Integer(*Query, "pID_T_Language", ID_Language, false);
      if (iAction == dbaAdd) {
        // The insert returns the new key, which is committed below.
        iID = Exec_Insert_Get_ID(*Query, sTable);
      } else {
        Set_Param_Integer(*Query, "pID", ID, false);
        Exec_SQL(*Query, nullptr, true);
      }
    } else if (iAction == dbaDel) {
      Delete_Row(sTable, ID, Get_Main_Connection(), true, nullptr);
    }
    // Passes the key and the action that should follow this write to Commit_Write.
    Commit_Write(this, iID, Action_After_Write(iAction));
  });
}

// --- the six kinds

#define LUMDEN_DEFINE_TRANSLATION_CLASS(AClass, AIndex)                                              \
  AClass::AClass() { TD = gKinds[AIndex].iTD; }                                                        \
  AClass::AClass(const AClass& ATranslation) = default;                                                \
  AClass::AClass(const TADOQuery& AQuery) : TT_Translation(AQuery) { TD = gKinds[AIndex].iTD; }        \
  AClass::~AClass() = default;                                                                         \
  TID_Object* AClass::Copy() { return new AClass(*this); }                                             \
  void AClass::Write() { Write_To(gKinds[AIndex]); }
// Each line defines the six members of one class and ties it to one table entry. For example,
// index 5 gives TT_Translation_Answer its type code and makes its Write go to
// T_Translation_Answer.
LUMDEN_DEFINE_TRANSLATION_CLASS(TT_Translation_Object_Type, 0)
LUMDEN_DEFINE_TRANSLATION_CLASS(TT_Translation_Attribute, 1)
LUMDEN_DEFINE_TRANSLATION_CLASS(TT_Translation_Nomenclature, 2)
LUMDEN_DEFINE_TRANSLATION_CLASS(TT_Translation_Choice_Guide, 3)
LUMDEN_DEFINE_TRANSLATION_CLASS(TT_Translation_Question, 4)
LUMDEN_DEFINE_TRANSLATION_CLASS(TT_Translation_Answer, 5)
#undef LUMDEN_DEFINE_TRANSLATION_CLASS

// --- exported

TT_Translation* Create_T_Translation(int32_t ATD) {
  // Accepts a translation type code or an item type code; any other code gives nullptr, and
  // otherwise the caller owns the new translation.
  const TTranslation_Kind* pKind = Find_Translation_Kind(ATD);
  return pKind ? pKind->New() : nullptr;
}

// Sorts only by translated item; the order of the fields within one item's run is not fixed, which
// is why Get_Translation scans the whole run.
void Sort_OL_Translation(TObjectList* AList) {
  if (!AList) return;
  AList->Sort([](TObject* A, TObject* B) {
    const int64_t iA = Item_Of(A), iB = Item_Of(B);
    // Compares instead of subtracting, since INT64_MIN minus a positive key would overflow.
    return iA < iB ? -1 : iA > iB ? 1 : 0;
  });
}

// The list must be sorted by Sort_OL_Translation; nullptr means no list or no match.
TT_Translation* Get_Translation(TObjectList* AList, int32_t AID_Translated_Object, TField_Translated AField) {
  if (!AList) return nullptr;
  // The first translation of the item: the run of that item starts there.
  int iLow = 0, iHigh = AList->Count();
  // Lower-bound search. Example with items [3, 5, 5, 8] and key 5: mid 2 sets high to 2, mid 1
  // sets high to 1, mid 0 (item 3) sets low to 1, so the run starts at index 1.
  while (iLow < iHigh) {
    const int iMiddle = iLow + (iHigh - iLow) / 2;
    if (Item_Of(AList->Items(iMiddle)) < AID_Translated_Object)
      iLow = iMiddle + 1;
    else
      iHigh = iMiddle;
  }
  // The scan stops at the first item key other than the one searched for.
  for (int i = iLow; i < AList->Count() && Item_Of(AList->Items(i)) == AID_Translated_Object; ++i) {
    auto* pTranslation = dynamic_cast<TT_Translation*>(AList->Items(i));
    if (pTranslation && pTranslation->iField_Translated == AField) return pTranslation;
  }
  return nullptr;
}
