// Read's sources: those of the manager's source attributes for the objects,
// and their source objects, whose values the manager then reads too.
#include <string>
#include <unordered_set>
#include <vector>

#include "data/data_manager/data_manager_read.h"
#include "data/objects/object_sql.h"
#include "foundation/database/query_layer.h"
#include "foundation/objects/sort_codes.h"
#include "lumden/sources.h"
#include "structure/cache/structure_cache.h"

namespace {
// The condition of a statement on the column: the single object, or the
// objects of the table.
std::string Object_Condition(const std::string& AColumn, const TDM_Read_Work& AWork) {
  if (AWork.sTable.empty()) return AColumn + " = " + std::to_string(AWork.iSingle);
  return AColumn + " IN (SELECT ID_Entite FROM " + AWork.sTable + ")";
}

// The manager reads values while this lives, whatever its options say; the
// options come back as they were however the scope ends.
class TValues_Wanted {
 public:
  explicit TValues_Wanted(TData_Manager& AManager) : Manager(AManager), Saved(AManager.DMQs) {
    Manager.Add_To_DMQs(dmqData);
  }
  ~TValues_Wanted() { Manager.DMQs = Saved; }
  TValues_Wanted(const TValues_Wanted&) = delete;
  TValues_Wanted& operator=(const TValues_Wanted&) = delete;

 private:
  TData_Manager& Manager;
  const TDM_Querys Saved;
};
}  // namespace

void Read_Sources(TDM_Read_Work& AWork) {
  TData_Manager& M = AWork.Manager;
  const std::vector<int32_t> Attributes = Read_ID_List(M.SL_ID_Attribute_For_Sources.get(), "Read");
  if (Attributes.empty()) return;
  auto Query = Create_Query(2);
  Query->Set_SQL("SELECT ID_MD_Source, ID_S_Object_Source, ID_S_Object, ID_S_Attribute FROM MD_Source WHERE " +
                 Object_Condition("ID_S_Object", AWork) + " AND ID_S_Attribute" + In_Condition(Attributes, "Read") +
                 " ORDER BY ID_S_Attribute, ID_S_Object");
  for (Query->Open(); !Query->Eof(); Query->Next()) M.OL_Source->Add(new TMD_Source(*Query));
  Sort_OL(M.OL_Source.get(), iSort_Source_Object_Attribute);
}

void Add_Source_Objects(TDM_Read_Work& AWork) {
  TData_Manager& M = AWork.Manager;
  std::unordered_set<int32_t> Seen;
  for (TObject* p : *M.OL_Source) {
    const int32_t iID = static_cast<TMD_Source*>(p)->Get_ID_Object_Source();
    if (iID > 0 && Seen.insert(iID).second) AWork.Source_Objects.push_back(iID);
  }
  if (AWork.Source_Objects.empty()) return;
  TValues_Wanted Values_Wanted(M);
  M.Add_To_Attributes(Get_ID_OT_Source(), {}, false, false);
}
