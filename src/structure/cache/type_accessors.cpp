// The structure cache's accessors of link, series, table and file types,
// units, attribute sets, languages, choice guides and exportations, and the
// reload of choice guides.
#include "foundation/objects/object_lists.h"
#include "structure/cache/structure_cache.h"
#include "structure/structure_state.h"

namespace {
// Objects of the classes of later layers, found by identifier. Shared classes
// never use multiple inheritance, so a cached object and its TObject base
// share one address whatever its class.
template <class TClass>
TClass* Later_Class_In(TObjectList* AList, int32_t AID) {
  // Non-positive identifiers return nullptr without searching. The cast through void* relies on
  // the shared address described above, not on a checked cast.
  TID_Object* p = AID > 0 ? Get_Object_In_OL(AList, AID, false) : nullptr;
  return static_cast<TClass*>(static_cast<void*>(static_cast<TObject*>(p)));
}

template <class TClass>
std::string Name_Of(TClass* AObject) {
  // A null object gives an empty string, so each name accessor returns "" for an unknown
  // identifier.
  return AObject ? AObject->Get_Name() : std::string();
}
}  // namespace

TS_Link_Type* Get_Link_Type(int32_t AID) { return Structure_Cache().Find_Link_Type(AID); }
bool Get_Link_Type_Associativity(int32_t AID) {
  TS_Link_Type* p = Get_Link_Type(AID);
  // An unknown link type counts as not associative.
  return p && p->bAssociativity;
}

TS_Series_Type* Get_Series_Type(int32_t AID) { return Find_In<TS_Series_Type>(Structure_Cache().OL_Series_Type.get(), AID, true); }
std::string Get_Series_Type_Name(int32_t AID) { return Name_Of(Get_Series_Type(AID)); }
std::string Get_Series_Type_Name_Complete(int32_t AID) {
  TS_Series_Type* p = Get_Series_Type(AID);
  return p ? p->Get_Name_Complete() : std::string();
}
int32_t Get_Series_Type_ID_Table_Type(int32_t AID) {
  TS_Series_Type* p = Get_Series_Type(AID);
  return p ? p->ID_Table_Type : 0;
}

TS_Table_Type* Get_Table_Type(int32_t AID) { return Find_In<TS_Table_Type>(Structure_Cache().OL_Table_Type.get(), AID, false); }
std::string Get_Table_Type_Name(int32_t AID) { return Name_Of(Get_Table_Type(AID)); }

TS_File_Type* Get_File_Type(int32_t AID) { return Find_In<TS_File_Type>(Structure_Cache().OL_File_Type.get(), AID, false); }
std::string Get_File_Type_Name(int32_t AID) { return Name_Of(Get_File_Type(AID)); }
std::string Get_File_Type_RDir(int32_t AID) {
  TS_File_Type* p = Get_File_Type(AID);
  return p ? p->Get_RDir() : std::string();
}
TFile_Index_Type Get_File_Type_FIT(int32_t AID) {
  TS_File_Type* p = Get_File_Type(AID);
  // Unknown file types give fitNone.
  return p ? p->Get_File_Index_Type() : fitNone;
}
bool Get_File_Type_Read_Only(int32_t AID) {
  TS_File_Type* p = Get_File_Type(AID);
  return p && p->Get_Read_Only();
}
TS_File_Type* Get_File_Type_From_Attribute(int32_t AID_Attribute) {
  TS_Attribute* p = Structure_Cache().Find_Attribute(AID_Attribute);
  return p ? Get_File_Type(p->ID_File_Type) : nullptr;
}

TS_Unit* Get_Unit(int32_t AID) { return Find_In<TS_Unit>(Structure_Cache().OL_Unit.get(), AID, false); }
std::string Get_Unit_Name(int32_t AID) { return Name_Of(Get_Unit(AID)); }
int32_t Get_ID_Unit_From_Name(const std::string& AName) {
  // An empty name returns 0 without searching. Units marked dbaDel are skipped, the first exact
  // match wins, and 0 also means no unit was found.
  if (AName.empty()) return 0;
  for (TObject* pObject : *Structure_Cache().OL_Unit)
    if (auto* p = dynamic_cast<TS_Unit*>(pObject); p && p->iAction != dbaDel && p->sName == AName) return p->ID;
  return 0;
}

// All the settings lists below hold TS_Attribute_Set objects and are found the same way.
TS_Attribute_Set* Get_Attribute_Set(int32_t AID) { return Later_Class_In<TS_Attribute_Set>(Structure_Cache().OL_Attribute_Set.get(), AID); }
TS_Attribute_Set* Get_Business_View(int32_t AID) { return Later_Class_In<TS_Attribute_Set>(Structure_Cache().OL_Business_View.get(), AID); }
TS_Attribute_Set* Get_Duplication_Settings(int32_t AID) {
  return Later_Class_In<TS_Attribute_Set>(Structure_Cache().OL_Duplication_Settings.get(), AID);
}
TS_Attribute_Set* Get_Deletion_Settings(int32_t AID) {
  return Later_Class_In<TS_Attribute_Set>(Structure_Cache().OL_Deletion_Settings.get(), AID);
}
TS_Attribute_Set* Get_Advanced_Creation_Settings(int32_t AID) {
  return Later_Class_In<TS_Attribute_Set>(Structure_Cache().OL_Advanced_Creation.get(), AID);
}

TT_Language* Get_Language(int32_t AID) {
  // Languages come from the structure state, not from the cache.
  return Find_In<TT_Language>(Structure_State().OL_Language.get(), AID, true);
}

TCG_Choice_Guide* Get_Choice_Guide(int32_t AID) { return Later_Class_In<TCG_Choice_Guide>(Structure_Cache().OL_Choice_Guide.get(), AID); }
TCG_Question* Get_Question(int32_t AID) { return Later_Class_In<TCG_Question>(Structure_Cache().OL_Question.get(), AID); }
TCG_Answer* Get_Answer(int32_t AID) { return Later_Class_In<TCG_Answer>(Structure_Cache().OL_Answer.get(), AID); }
TE_Exportation* Get_Exportation(int32_t AID) { return Later_Class_In<TE_Exportation>(Structure_Cache().OL_Exportation.get(), AID); }

void Load_Choice_Guides() {
  TStructure_Cache& Cache = Structure_Cache();
  // The flag is lowered first, so readers see the guides as not loaded while they are rebuilt.
  Cache.bChoice_Guides_Loaded = false;
  // Built apart, so that a failed read keeps the guides in place.
  TStructure_Cache Fresh;
  if (const TStructure_Section* pSection = Structure_Section_At(spChoice_Guides)) {
    TStructure_Build Build{Fresh, 0};
    for (const auto& Step : pSection->Steps)
      if (Step) Step(Build);
  }
  // Questions and answers are sorted by identifier before the swap; guides keep the order in which
  // they were read.
  Fresh.OL_Question->Sort(Compare_ID_Asc);
  Fresh.OL_Answer->Sort(Compare_ID_Asc);
  // The swaps hand the old lists to Fresh, and they go with it when it leaves scope.
  std::swap(Cache.OL_Choice_Guide, Fresh.OL_Choice_Guide);
  std::swap(Cache.OL_Question, Fresh.OL_Question);
  std::swap(Cache.OL_Answer, Fresh.OL_Answer);
  Cache.bChoice_Guides_Loaded = true;
}
