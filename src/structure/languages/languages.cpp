/*
 * Holds a language row (name and code) together with six owned lists of its translations, one per
 * translation kind, each reached through the member pointer that the kind table stores.
 * Load_Languages reads every T_Language row into the shared structure state. Write runs in one
 * transaction: it writes or deletes the language row, then writes each pending translation under
 * the language's new key. Changes to in-memory state (the key, the action, removing deleted
 * translations) are postponed to commit callbacks, so a rolled-back write leaves the objects
 * unchanged.
 */
#include "structure/languages/languages.h"
#include "structure/languages/translations.h"

#include <utility>
#include <vector>

#include "foundation/objects/object_lists.h"
#include "foundation/database/query_layer.h"
#include "structure/structure_state.h"
#include "foundation/database/write_support.h"
#include "lumden/type_codes.h"

namespace {

// Builds a deep copy in a new list; any item that is not a TT_Translation is left out of the copy.
std::unique_ptr<TObjectList> Copy_Translations(const TObjectList& AList) {
  auto Copy = std::make_unique<TObjectList>(true);
  for (TObject* Object : AList)
    if (auto* pTranslation = dynamic_cast<TT_Translation*>(Object)) Copy->Add(pTranslation->Copy());
  return Copy;
}
}  // namespace

TT_Language::TT_Language()
    : OL_Translation_Object_Type(std::make_unique<TObjectList>(true)),
      OL_Translation_Attributes(std::make_unique<TObjectList>(true)),
      OL_Translation_Nomenclature(std::make_unique<TObjectList>(true)),
      OL_Translation_Choice_Guide(std::make_unique<TObjectList>(true)),
      OL_Translation_Question(std::make_unique<TObjectList>(true)),
      OL_Translation_Answer(std::make_unique<TObjectList>(true)) {
  // The six lists start empty, and TD marks the object as a language.
  TD = iTD_Language;
}

// Each list is copied through Copy_Translations, so the copy's translations are separate objects
// from the source's.
TT_Language::TT_Language(const TT_Language& ALanguage)
    : TTree_Object(ALanguage),
      sCode(ALanguage.sCode),
      OL_Translation_Object_Type(Copy_Translations(*ALanguage.OL_Translation_Object_Type)),
      OL_Translation_Attributes(Copy_Translations(*ALanguage.OL_Translation_Attributes)),
      OL_Translation_Nomenclature(Copy_Translations(*ALanguage.OL_Translation_Nomenclature)),
      OL_Translation_Choice_Guide(Copy_Translations(*ALanguage.OL_Translation_Choice_Guide)),
      OL_Translation_Question(Copy_Translations(*ALanguage.OL_Translation_Question)),
      OL_Translation_Answer(Copy_Translations(*ALanguage.OL_Translation_Answer)) {}

// Expects the columns in the order ID, name, code; at end of data it stays a default empty
// language.
TT_Language::TT_Language(const TADOQuery& AQuery) : TT_Language() {
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  sName = Field_Trimmed(AQuery.Fields(1));
  sCode = Field_Trimmed(AQuery.Fields(2));
  // The object now matches its row, so it has nothing pending.
  iAction = dbaNone;
}

// Drops the commit callbacks registered for this object, since those callbacks capture this
// pointer.
TT_Language::~TT_Language() { DB_Forget_Commit_Effects(this); }

// AIndex runs from 0 to iNb_Translation_Kinds - 1, in the order of the kind table.
TObjectList* TT_Language::List_At(int AIndex) const { return (this->*Translation_Kind(AIndex).OL_Of_Language).get(); }

TDB_Action TT_Language::Get_Action() {
  // A language whose own row is unchanged reports dbaModif when any translation has a pending
  // action, for example one new translation; this tells the caller that Write still has work to
  // do.
  if (iAction != dbaNone) return iAction;
  for (int k = 0; k < iNb_Translation_Kinds; ++k)
    for (TObject* Object : *List_At(k))
      if (auto* pTranslation = dynamic_cast<TT_Translation*>(Object); pTranslation && pTranslation->Get_Action() != dbaNone)
        return dbaModif;
  return dbaNone;
}

TID_Object* TT_Language::Copy() { return new TT_Language(*this); }

void TT_Language::Write() {
  Write_In_Transaction([this] {
    // Snapshots the action and the key; the object's own fields change only in the commit
    // callback.
    const TDB_Action iOwn = iAction;
    int32_t iID = ID;
    if (iOwn == dbaAdd || iOwn == dbaModif) {
      auto Query = Create_Query();
      if (iOwn == dbaAdd) {
        Query->Set_SQL("INSERT INTO T_Language (sName, sCode) VALUES (:psName, :psCode)");
      } else {
        Query->Set_SQL("UPDATE T_Language SET sName = :psName, sCode = :psCode WHERE ID_T_Language = :pID");
        // Only the update needs the key parameter.
        Set_Param_Integer(*Query, "pID", ID, false);
      }
      Set_Param_String(*Query, "psName", sName);
      Set_Param_String(*Query, "psCode", sCode);
      if (iOwn == dbaAdd)
        iID = Exec_Insert_Get_ID(*Query, "T_Language");
      else
        Exec_SQL(*Query, nullptr, true);
    } else if (iOwn == dbaDel) {
      // Its translations exist only for it.
      for (int k = 0; k < iNb_Translation_Kinds; ++k) {
        // One delete per kind table removes every translation row that refers to this language
        // before the language row itself goes.
        auto Query = Create_Query();
        Query->Set_SQL(std::string("DELETE FROM ") + Translation_Kind(k).sTable + " WHERE ID_T_Language = :pID");
        Set_Param_Integer(*Query, "pID", ID, false);
        Exec_SQL(*Query, nullptr, true);
      }
      Delete_Row("T_Language", ID, Get_Main_Connection(), true, nullptr);
    }

    // Translations marked for deletion are collected here and removed from their lists only once
    // the commit succeeds.
    std::vector<std::pair<TObjectList*, TObject*>> Deleted;
    // When the language is deleted, its translation rows are already gone, so the translation
    // objects are not written.
    if (iOwn != dbaDel)
      for (int k = 0; k < iNb_Translation_Kinds; ++k) {
        TObjectList* pList = List_At(k);
        for (int i = pList->Count() - 1; i >= 0; --i) {
          auto* pTranslation = dynamic_cast<TT_Translation*>(pList->Items(i));
          if (!pTranslation) continue;
          // A deleted translation is still written below, because its own Write deletes its row.
          if (pTranslation->iAction == dbaDel) Deleted.emplace_back(pList, pTranslation);
          // The translation writes with the new language key; it keeps its
          // own until the commit.
          const int32_t iOld_Language = pTranslation->ID_Language;
          // Example: a new language inserted as key 42 writes a translation whose ID_Language is 0
          // with 42; the field goes back to 0 afterwards, and the commit callback sets it to 42.
          pTranslation->ID_Language = iID;
          try {
            pTranslation->Write();
          } catch (...) {
            // Restored before rethrowing, so a failed write leaves the translation as it was.
            pTranslation->ID_Language = iOld_Language;
            throw;
          }
          pTranslation->ID_Language = iOld_Language;
          DB_On_Commit(pTranslation, [pTranslation, iID] { pTranslation->ID_Language = iID; });
        }
      }

    // The action to hold after the commit is derived now, from the snapshot.
    const TDB_Action iDone = Action_After_Write(iOwn);
    // The callback captures this pointer; the destructor forgets it if the language is destroyed
    // first.
    DB_On_Commit(this, [this, iID, iDone, Deleted] {
      ID = iID;
      iAction = iDone;
      for (const auto& [pList, pTranslation] : Deleted) pList->Remove(pTranslation);
    });
  });
}

// Takes either a translation type code or the type code of a translated item; any other code gives
// nullptr.
TObjectList* TT_Language::Get_OL_Translation(int32_t ATD) {
  const TTranslation_Kind* pKind = Find_Translation_Kind(ATD);
  return pKind ? (this->*pKind->OL_Of_Language).get() : nullptr;
}

std::string TT_Language::Get_Code() { return sCode; }
void TT_Language::Set_Code(const std::string& ACode) { sCode = ACode; }

void Load_Languages() {
  // Built apart and swapped in whole, so a failed read keeps the previous list.
  auto Languages = std::make_unique<TObjectList>(true);
  auto Query = Create_Query();
  Query->Set_SQL("SELECT ID_T_Language, sName, sCode FROM T_Language");
  // Each row goes through the row constructor, so each language starts with empty translation
  // lists and no pending action.
  for (Query->Open(); !Query->Eof(); Query->Next()) Languages->Add(new TT_Language(*Query));
  // The list is ordered by ascending identifier.
  Languages->Sort(Compare_ID_Asc);
  Structure_State().OL_Language = std::move(Languages);
}

// Returns a new default language; the caller owns it.
TT_Language* Create_T_Language() { return new TT_Language(); }
