// Load_Structure: the steps that read the structure for the active user into
// a new cache, which is put in place only when every step succeeded.
#include <array>
#include <map>
#include <utility>

#include "foundation/helpers/coded_error.h"
#include "foundation/database/connection_errors.h"
#include "foundation/objects/object_lists.h"
#include "foundation/helpers/progress.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/row_description.h"
#include "foundation/startup/session_state.h"
#include "lumden/login.h"
#include "platform/sys_utils.h"
#include "structure/cache/structure_cache.h"
#include "structure/structure_state.h"
#include "structure/languages/translations.h"
#include "structure/metamodel/link_types.h"
#include "structure/units/file_types.h"
#include "structure/units/table_types.h"
#include "structure/units/units.h"
#include "structure/users/users.h"

namespace {
// The steps of Load_Structure add up to 18, plus one for each translation kind.
constexpr int32_t iProgress_Max = 25;


// Only one load at a time: a progress callback could start another.
class TLoading_Guard {
 public:
  // If a load is already running this throws before setting the flag, so the running load still
  // owns the flag and its own guard clears it.
  TLoading_Guard() {
    if (Structure_State().bLoading) throw EDev("Load_Structure", "a structure load is already running.");
    Structure_State().bLoading = true;
  }
  // Clears the flag on every way out of Load_Structure, exceptions included.
  ~TLoading_Guard() { Structure_State().bLoading = false; }
  TLoading_Guard(const TLoading_Guard&) = delete;
  TLoading_Guard& operator=(const TLoading_Guard&) = delete;
};

// The host's progress, finished on every way out.
class TProgress {
 public:
  // Copying the shared_ptr keeps the host's output alive for the whole load, even if the
  // foundation state's output is replaced meanwhile.
  TProgress() : Out(Foundation_State().Out) { Out_Start(Out, iProgress_Max, ""); }
  ~TProgress() {
    try {
      Out_Finish(Out);
    } catch (...) {
      // A host's failure to finish must not replace the load's own outcome.
    }
  }
  TProgress(const TProgress&) = delete;
  TProgress& operator=(const TProgress&) = delete;
  // Advances the host's progress by ASteps and shows AText; a step of 0 only changes the text.
  void Step(int32_t ASteps, const std::string& AText) { Out_Step(Out, ASteps, AText); }

 private:
  std::shared_ptr<IOut> Out;
};

// The rows on which the user's groups hold a right: item identifier and the
// highest right. Grouped on one integer column, so that no backend groups or
// compares long texts and each item comes once.
std::string Rights_Of_User(const std::string& ATable, const std::string& AItem_Column) {
  // Builds a derived table with one row per item: a user in groups with rights 1 and 3 on item 42
  // yields the single row (42, 3). An inner join on it drops every item the user holds no right
  // on.
  return "(SELECT R." + AItem_Column + " AS ID_Item, MAX(R.iRight) AS iRight FROM " + ATable +
         " R INNER JOIN RM_Users_Group_User UGU ON UGU.ID_RM_Users_Group = R.ID_RM_Users_Group"
         " INNER JOIN RM_User U ON U.ID_RM_User = UGU.ID_RM_User"
         " WHERE U.ID_RM_User = :pID_User GROUP BY R." +
         AItem_Column + ")";
}

// Binds pID_User only when AID_User is not 0, so SQL without that parameter must be passed 0.
std::unique_ptr<TADOQuery> Open_Query(const std::string& ASQL, int32_t AID_User) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  if (AID_User != 0) Set_Param_Integer(*Query, "pID_User", AID_User, false);
  Query->Open();
  return Query;
}

template <class TClass>
void Read_Into(TObjectList& AList, const std::string& ASQL, int32_t AID_User = 0) {
  // Each row becomes a new TClass, which the list owns when the list is an owning one.
  for (auto Query = Open_Query(ASQL, AID_User); !Query->Eof(); Query->Next()) AList.Add(new TClass(*Query));
  // Binary searches rely on this order, whatever the database's collation.
  AList.Sort(Compare_ID_Asc);
}

// Every row of a described table, in key order.
std::string Ordered_By_Key(const TRow_Layout& ARow) { return ARow.Select() + " ORDER BY " + ARow.Key(); }

// A point of the load: its section's steps when one is registered (and the
// user holds the right that gates it), each after one progress step; without
// them, the same amount at once.
void Run_Point(TStructure_Point APoint, int32_t ASteps, const std::string& AText, bool AAllowed,
               TStructure_Build& ABuild, TProgress& AProgress) {
  // Without the right, the whole point's progress is taken at once and its section does no work.
  // With the right, each progress tick runs the step of the same index. For example, spModels has
  // 4 ticks, and a section with 2 steps works on ticks 1 and 2 only. Empty step functions are
  // skipped.
  const TStructure_Section* pSection = Structure_Section_At(APoint);
  if (!AAllowed) {
    AProgress.Step(ASteps, AText);
    return;
  }
  for (int32_t i = 0; i < ASteps; ++i) {
    AProgress.Step(1, AText);
    if (pSection && i < static_cast<int32_t>(pSection->Steps.size()) && pSection->Steps[i]) pSection->Steps[i](ABuild);
  }
}

// --- the structure's own steps

const char sText_Units[] = "Chargement des Unités et des Conversions...";
const char sText_Extractions[] = "Chargement des Modèles d'Exportation...";
const char sText_File_Types[] = "Chargement des Types de Fichiers...";
const char sText_Structure[] = "Chargement de la Structure...";
const char sText_Attribute_Sets[] = "Chargement des Ensembles de Caractéristiques...";
const char sText_Models[] = "Chargement des Modèles et des Applications de Modèles...";
const char sText_Logs[] = "Chargement des journaux...";
const char sText_Exportations[] = "Chargement des exports...";
const char sText_Languages[] = "Chargement des Langues...";

// Keeps only the object types the user holds a right on, each with its highest right. The list is
// then sorted by identifier so that Find_Object_Type can use a binary search.
void Read_Object_Types(TStructure_Cache& ACache, int32_t AID_User) {
  Read_Into<TS_Object_Type>(
      *ACache.OL_Object_Type,
      "SELECT OT.ID_S_Object_Type, OT.sName, OT.ID_S_Object_Type_Parent, OT.iOrder, OT.iIcon, OT.bFolder, OT.iType, "
      "OT.bDistinct_Names, OT.bVisible, RT.iRight, OT.iTag, OT.sDescription, OT.sProcesses FROM S_Object_Type OT "
      "INNER JOIN " + Rights_Of_User("RM_Right_Object_Type", "ID_S_Object_Type") +
          " RT ON RT.ID_Item = OT.ID_S_Object_Type ORDER BY OT.ID_S_Object_Type",
      AID_User);
}

// The SQL orders attributes by object type and then identifier, but Read_Into sorts the list by
// identifier again, which Find_Attribute's binary search needs.
void Read_Attributes(TStructure_Cache& ACache, int32_t AID_User) {
  Read_Into<TS_Attribute>(
      *ACache.OL_Attribute,
      "SELECT PE.ID_Propriete_Entite, PE.Nom, PE.Ordre, PE.ID_Pere, PE.Tracable, PE.Dynamique, "
      "PE.ID_Entite_information, PE.ID_Type_Lien, PE.ID_Unite_Principale, PE.ID_Propriete_Heritee, "
      "PE.ID_Type_Document, PE.Liste, PE.Aff_Precision, PE.Borne_Inf, PE.Borne_Sup, PE.Borne_Inf_Inc, "
      "PE.Borne_Sup_Inc, PE.Forcer_Conversion_Unite, PE.Heritee, PE.Type_Donnee, PE.ID_S_Table_Type, PE.Aff_Format, "
      "PE.Aff_Digits, PE.ID_Type_Entite, PE.iTag, PE.bDisplay_Table, PE.bTranspose, PE.bDisplay_Series_Name, "
      "PE.bDisplay_Indexes, PE.iView_Type, RA.iRight FROM Propriete_Entite PE INNER JOIN " +
          Rights_Of_User("RM_Right_Attribute", "ID_S_Attribute") +
          " RA ON RA.ID_Item = PE.ID_Propriete_Entite ORDER BY PE.ID_Type_Entite, PE.ID_Propriete_Entite",
      AID_User);
}

// Must run after Read_Attributes. A unit of an attribute that is not cached is dropped, and unit
// identifiers are stored as text.
void Read_Attribute_Units(TStructure_Cache& ACache, int32_t AID_User) {
  auto Query = Open_Query("SELECT PU.ID_Unite, PU.ID_Propriete_Entite FROM PEntite_Unite PU INNER JOIN " +
                              Rights_Of_User("RM_Right_Attribute", "ID_S_Attribute") +
                              " RA ON RA.ID_Item = PU.ID_Propriete_Entite ORDER BY PU.ID_Propriete_Entite, PU.ID_Unite",
                          AID_User);
  for (; !Query->Eof(); Query->Next())
    if (TS_Attribute* p = ACache.Find_Attribute(Query->Fields(1).AsInteger()))
      p->SL_ID_Unit->Add(IntToStr(Query->Fields(0).AsInteger()));
}

// Must run after the table types are read, because a series type whose table type is not in
// OL_Table_Type is dropped. The SQL order hands each table type its series types by iOrder.
void Read_Series_Types(TStructure_Cache& ACache) {
  auto Query = Open_Query("SELECT " + Series_Type_Row().Select_List("ST") +
                              " FROM S_Series_Type ST INNER JOIN S_Table_Type TT ON TT.ID_S_Table_Type = "
                              "ST.ID_S_Table_Type ORDER BY ST.ID_S_Table_Type, ST.iOrder, ST.ID_S_Series_Type",
                          0);
  // The column's position comes from the row description, so changes to the select list do not
  // shift it.
  const int iTable_Type = Series_Type_Row().Position("ID_S_Table_Type");
  for (; !Query->Eof(); Query->Next()) {
    auto* pTable_Type = dynamic_cast<TS_Table_Type*>(
        Get_Object_In_OL(ACache.OL_Table_Type.get(), Query->Fields(iTable_Type).AsInteger(), true));
    if (pTable_Type) pTable_Type->Get_OL_Series_Type()->Add(new TS_Series_Type(*Query));
  }
}

// --- translations: read into lists of their own by language identifier, given to the languages once the
// load succeeded (a progress callback may have read the language list again meanwhile)

using TTranslation_Lists = std::array<std::unique_ptr<TObjectList>, iNb_Translation_Kinds>;

// A reload replaces every translation: changes not yet written would be lost.
void Check_No_Pending_Translation() {
  // Runs before anything is built or flagged, so this exception leaves the cache in place
  // untouched and still marked loaded.
  for (TObject* pObject : *Structure_State().OL_Language) {
    auto* pLanguage = dynamic_cast<TT_Language*>(pObject);
    if (!pLanguage) continue;
    for (int k = 0; k < iNb_Translation_Kinds; ++k)
      for (TObject* pItem : *(pLanguage->*Translation_Kind(k).OL_Of_Language))
        if (auto* p = dynamic_cast<TT_Translation*>(pItem); p && p->Get_Action() != dbaNone)
          throw EDev("Load_Structure", "the language \"" + pLanguage->sName +
                                           "\" holds translation changes that are not written; write them first.");
  }
}

// Does nothing when no language is loaded and skips rows of unknown languages. Lists are created
// only for the language and kind pairs that have rows.
void Read_Translations(int AKind, std::map<int32_t, TTranslation_Lists>& ALists) {
  TObjectList* pLanguages = Structure_State().OL_Language.get();
  if (pLanguages->Empty()) return;
  const TTranslation_Kind& Kind = Translation_Kind(AKind);
  const std::string sTable = Kind.sTable;
  auto Query = Open_Query("SELECT ID_" + sTable + ", iField_Translated, sTranslation, " + Kind.sItem_Column +
                              ", ID_T_Language FROM " + sTable + " ORDER BY ID_T_Language, " + Kind.sItem_Column,
                          0);
  for (; !Query->Eof(); Query->Next()) {
    auto* pLanguage = dynamic_cast<TT_Language*>(Get_Object_In_OL(pLanguages, Query->Fields(4).AsInteger(), true));
    if (!pLanguage) continue;
    // operator[] creates the language's entry on its first row.
    TTranslation_Lists& Lists = ALists[pLanguage->ID];
    if (!Lists[AKind]) Lists[AKind] = std::make_unique<TObjectList>(true);
    Lists[AKind]->Add(Kind.New_From_Row(*Query));
  }
}

// Every language in the state ends up with one sorted list per kind, empty when nothing was read.
// The swap leaves the old lists in the map, which frees them when Load_Structure returns.
void Give_Translations(std::map<int32_t, TTranslation_Lists>& ALists) {
  for (TObject* pObject : *Structure_State().OL_Language) {
    auto* pLanguage = dynamic_cast<TT_Language*>(pObject);
    if (!pLanguage) continue;
    TTranslation_Lists& Lists = ALists[pLanguage->ID];
    for (int k = 0; k < iNb_Translation_Kinds; ++k) {
      if (!Lists[k]) Lists[k] = std::make_unique<TObjectList>(true);
      // Looked up by item with a binary search.
      Sort_OL_Translation(Lists[k].get());
      std::swap(pLanguage->*Translation_Kind(k).OL_Of_Language, Lists[k]);
    }
  }
}
}  // namespace

// Builds a whole new cache and puts it in place only at the end, so a throw at any step frees the
// new cache through its unique_ptr and leaves the previous one in place.
void Load_Structure() {
  TLoading_Guard Loading;
  const int32_t iID_User = Get_Active_User_ID();
  // A load needs a connected user, because every rights subquery binds the user identifier.
  if (iID_User <= 0) throw ENo_User_Connected();
  Check_No_Pending_Translation();
  // From here until the install, Get_Structure_Loaded reads false. After a failed load it keeps
  // reading false, although the old cache remains.
  Structure_Cache().bLoaded = false;
  TProgress Progress;

  auto New_Cache = std::make_unique<TStructure_Cache>();
  TStructure_Cache& Cache = *New_Cache;
  TStructure_Build Build{Cache, iID_User};

  // A step of 0 shows the text without advancing the progress.
  Progress.Step(0, sText_Units);
  Read_Into<TS_Unit>(*Cache.OL_Unit, Ordered_By_Key(Unit_Row()));
  Progress.Step(1, sText_Units);
  Read_Into<TS_Conversion>(*Cache.OL_Conversion, Ordered_By_Key(Conversion_Row()));

  // The extraction section works only for a user holding the extraction function right.
  Run_Point(spExtractions, 2, sText_Extractions, User_Holds_Function_Right(iID_User, fruExtraction), Build,
            Progress);

  Progress.Step(1, sText_File_Types);
  Read_Into<TS_File_Type>(*Cache.OL_File_Type, Ordered_By_Key(File_Type_Row()));

  Progress.Step(1, sText_Structure);
  // The order matters: attribute units need the attributes, and series types need the table types.
  Read_Object_Types(Cache, iID_User);
  Progress.Step(1, sText_Structure);
  Read_Attributes(Cache, iID_User);
  Progress.Step(1, sText_Structure);
  Read_Attribute_Units(Cache, iID_User);
  Progress.Step(1, sText_Structure);
  Read_Into<TS_Table_Type>(*Cache.OL_Table_Type, Ordered_By_Key(Table_Type_Row()));
  Progress.Step(1, sText_Structure);
  Read_Series_Types(Cache);
  Progress.Step(1, sText_Structure);
  Read_Into<TS_Link_Type>(*Cache.OL_Link_Type, Ordered_By_Key(Link_Type_Row()));

  Run_Point(spAttribute_Sets, 1, sText_Attribute_Sets, true, Build, Progress);
  // The models section is gated by the models function right; the other points always run.
  Run_Point(spModels, 4, sText_Models, User_Holds_Function_Right(iID_User, fruModels), Build, Progress);
  Run_Point(spLogs, 1, sText_Logs, true, Build, Progress);
  Run_Point(spExportations, 2, sText_Exportations, true, Build, Progress);

  // The new cache is marked loaded before its derived lists are built, while the cache in place
  // still reads false.
  Cache.bLoaded = true;
  Build_Structure_Variables(Cache);

  std::map<int32_t, TTranslation_Lists> Translations;
  for (int k = 0; k < iNb_Translation_Kinds; ++k) {
    Progress.Step(1, sText_Languages);
    Read_Translations(k, Translations);
  }

  // Every step succeeded: the new cache goes in place. Choice guides are
  // loaded on their own and stay across structure loads.
  TStructure_Cache& Previous = Structure_Cache();
  // The new cache takes the previous cache's choice-guide lists and gives it its own empty ones,
  // so freeing the previous cache does not free the guides.
  std::swap(Cache.OL_Choice_Guide, Previous.OL_Choice_Guide);
  std::swap(Cache.OL_Question, Previous.OL_Question);
  std::swap(Cache.OL_Answer, Previous.OL_Answer);
  Cache.bChoice_Guides_Loaded = Previous.bChoice_Guides_Loaded;
  // The previous cache is about to be freed; its flag is cleared along with its emptied lists.
  Previous.bChoice_Guides_Loaded = false;
  Give_Translations(Translations);
  // The new cache's lists are lent to the state before the previous cache is freed.
  Install_Structure_Cache(std::move(New_Cache));
}
