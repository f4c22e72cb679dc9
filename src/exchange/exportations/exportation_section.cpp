// Exportations in the structure cache: their requirement lists and tasks set
// aside first, then the rows of the types the user sees, each given what it
// owns; and the structure layer's cascade through them.
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "analysis/requirements/requirement_lists.h"
#include "exchange/exportations/exportations.h"
#include "foundation/database/query_layer.h"
#include "foundation/xml/xml_factory.h"
#include "structure/cache/structure_cache.h"
#include "structure/upward_calls.h"

namespace {
// Moves every exportation requirement list and every exportation task into the build's aside list,
// so that Read_Exportations, which the section runs after this step, can hand each one to its
// exportation.
void Set_Aside_Owned(TStructure_Build& ABuild) {
  std::unique_ptr<TObjectList> Lists(Create_OL_Requirement_List(0, iTD_Exportation));
  // The query's list gives up ownership, so freeing it at the end of the function leaves the
  // objects alive in OL_Aside.
  Lists->Set_OwnsObjects(false);
  for (TObject* p : *Lists) ABuild.OL_Aside->Add(p);
  std::unique_ptr<TObjectList> Tasks(Create_OL_Task(TTask_Types{1} << ttExportation));
  Tasks->Set_OwnsObjects(false);
  for (TObject* p : *Tasks) ABuild.OL_Aside->Add(p);
}

// Maps an exportation ID to the first object of type T with the given TD that names an
// exportation. A later object with the same ID is not mapped, and objects naming no exportation
// are skipped.
template <class T>
std::unordered_map<int32_t, T*> By_Exportation(TObjectList& AList, int32_t ATD) {
  std::unordered_map<int32_t, T*> Map;
  for (TObject* p : AList)
    if (auto* pObject = dynamic_cast<T*>(p); pObject && pObject->TD == ATD && pObject->Get_ID_Exportation() > 0)
      Map.emplace(pObject->Get_ID_Exportation(), pObject);
  return Map;
}

void Read_Exportations(TStructure_Build& ABuild) {
  // Only the types the user may see are in the cache being built.
  std::unordered_set<int32_t> Types;
  for (TObject* p : *ABuild.Cache.OL_Object_Type) Types.insert(static_cast<TID_Object*>(p)->ID);
  auto Sets = By_Exportation<TS_Attribute_Set>(*ABuild.OL_Aside_Attribute_Set, iTD_Attribute_Set);
  auto Lists = By_Exportation<TMCS_Requirement_List>(*ABuild.OL_Aside, iTD_Requirement_List);
  auto Tasks = By_Exportation<TS_Task>(*ABuild.OL_Aside, iTD_Task);
  auto Query = Create_Query();
  Query->Set_SQL(Exportation_Row().Select() + " ORDER BY ID_E_Exportation");
  const int iOT = Exportation_Row().Position("ID_S_Object_Type");
  Query->Open();
  for (; !Query->Eof(); Query->Next()) {
    // A row whose object type is not in the cache is skipped, and its set, list and task stay
    // aside.
    if (!Types.count(Query->Fields(iOT).AsInteger())) continue;
    auto E = std::make_unique<TE_Exportation>(*Query);
    if (auto It = Sets.find(E->ID); It != Sets.end()) {
      // Extract takes the object out of the aside list, which leaves the exportation's pointer as
      // its only owner.
      E->Attribute_Set.reset(static_cast<TS_Attribute_Set*>(ABuild.OL_Aside_Attribute_Set->Extract(It->second)));
      Sets.erase(It);
    }
    if (auto It = Lists.find(E->ID); It != Lists.end()) {
      E->RL.reset(static_cast<TMCS_Requirement_List*>(ABuild.OL_Aside->Extract(It->second)));
      Lists.erase(It);
    }
    if (auto It = Tasks.find(E->ID); It != Tasks.end()) {
      E->Task.reset(static_cast<TS_Task*>(ABuild.OL_Aside->Extract(It->second)));
      E->bTask_Enabled = E->Task->bEnabled;
      Tasks.erase(It);
    }
    ABuild.Cache.OL_Exportation->Add(E.release());
  }
}
}  // namespace

// Registers the section's two steps, in order, at its point. It also registers an XML factory that
// rebuilds "TE_Exportation" elements through the XML constructor, and the structure layer's hook
// for cascading deletions.
void Register_Exportations() {
  TStructure_Section Section;
  Section.sName = "exportations";
  Section.iPoint = spExportations;
  Section.Steps = {Set_Aside_Owned, Read_Exportations};
  Register_Structure_Section(std::move(Section));
  Register_XML_Class("TE_Exportation", [](const TXML_Node& ANode, const std::string& ADir_Files) -> TID_Object* {
    return new TE_Exportation(ANode, ADir_Files);
  });
  Structure_Upward_Calls().Delete_Exportations = [](int32_t ATD, int32_t AID) { Delete_Exportations(ATD, AID); };
}
