// The result of a search: the found objects read with the user's rights and
// put in order, type after type and by name.
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/objects/object_kinds.h"
#include "data/objects/object_sql.h"
#include "data/objects/object_type_lookup.h"
#include "data/objects/objects.h"
#include "exchange/search/text_search.h"
#include "foundation/database/query_layer.h"
#include "foundation/objects/sort_codes.h"
#include "lumden/structure_cache.h"
#include "platform/text/string_list.h"

namespace {
const char* const sFunction = "Create_OL_Object_From_TextSearch";

// The readable objects of the set, in any order. A set that fits one
// statement is written into it; a larger one goes through a temporary
// object table, so the statements do not grow with the objects.
std::unique_ptr<TObjectList> Read_Objects(const TID_Set& AIDs) {
  if (AIDs.size() > iMax_IDs_Per_Statement) {
    TStringList SL_ID;
    for (int32_t iID : AIDs) SL_ID.Add(std::to_string(iID));
    return std::unique_ptr<TObjectList>(Create_OL_Object_From_Preselection(&SL_ID, iSort_ID_Asc, iTD_Object));
  }
  auto Query = Create_Query();
  Query->Set_SQL(std::string("SELECT ") + sObject_Columns + " FROM " + Rights_Join("Entite") + " WHERE " +
                 sUser_Condition + " AND Entite.ID_Entite" + In_Condition(AIDs, sFunction) + sObject_Group_By);
  Bind_Active_User(*Query);
  auto List = std::make_unique<TObjectList>(true);
  TObject_Type_Run Types;
  for (Query->Open(); !Query->Eof(); Query->Next()) {
    std::unique_ptr<TS_Object> Object = New_Object_From_Row(iTD_Object, *Query, sFunction);
    Types.Apply(*Object);
    List->Add(Object.release());
  }
  return List;
}
}  // namespace

TObjectList* Read_Search_Result(const TText_Search& ASearch) {
  if (ASearch.IDs.empty()) return new TObjectList(true);
  std::unique_ptr<TObjectList> Read = Read_Objects(ASearch.IDs);
  // Names are ordered in C++: the databases' collations differ.
  TSort_Comparator By_Name = Get_Sort_Comparator(iSort_Name_Asc);
  Read->Sort([By_Name](TObject* A, TObject* B) {
    const int iName = By_Name ? By_Name(A, B) : 0;
    if (iName != 0) return iName;
    const int32_t iA = static_cast<TID_Object*>(A)->ID, iB = static_cast<TID_Object*>(B)->ID;
    return iA < iB ? -1 : (iA > iB ? 1 : 0);
  });
  std::unordered_map<int32_t, std::vector<TObject*>> By_Type;
  for (TObject* p : *Read) By_Type[static_cast<TS_Object*>(p)->Get_ID_OT()].push_back(p);
  std::vector<TObject*> Ordered;
  Ordered.reserve(Read->Count());
  auto Take = [&](int32_t AID_OT) {
    auto It = By_Type.find(AID_OT);
    if (It == By_Type.end()) return;
    Ordered.insert(Ordered.end(), It->second.begin(), It->second.end());
    By_Type.erase(It);
  };
  if (ASearch.Filtered()) {
    Take(ASearch.ID_OT_Filter);
  } else if (TObjectList* pStandard = Get_OL_OT_Standard()) {
    for (TObject* p : *pStandard) Take(static_cast<TID_Object*>(p)->ID);
  }
  // The kept objects change owner; those of other types go with the read list.
  auto Result = std::make_unique<TObjectList>(true);
  Result->Capacity(static_cast<int>(Ordered.size()));
  const std::unordered_set<TObject*> Kept(Ordered.begin(), Ordered.end());
  Read->Set_OwnsObjects(false);
  for (TObject* p : *Read)
    if (!Kept.count(p)) delete p;
  Read->Clear();
  for (TObject* p : Ordered) Result->Add(p);
  return Result.release();
}
