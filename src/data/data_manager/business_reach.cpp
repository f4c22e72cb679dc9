// The objects a business group's set reaches: its starting objects (the
// objects of the set's type the group holds a right on), then every object
// their link values reach, level after level, read through one data manager.
#include <algorithm>
#include <set>

#include "data/data_manager/data_manager.h"
#include "data/data_manager/business_reach.h"
#include "data/objects/object_sql.h"
#include "foundation/database/query_layer.h"
#include "lumden/link_values.h"
#include "lumden/object_data.h"
#include "lumden/users.h"
#include "structure/upward_calls.h"

namespace {
void Walk_Reached(TObjectList& AValues, std::set<std::pair<int32_t, int32_t>>& AReached) {
  for (TObject* p : AValues) {
    auto* pLink = dynamic_cast<TD_Data_Link*>(p);
    if (!pLink) throw EUsers_Group_Non_Link_Data_In_Business("Message d'erreur");
    for (TObject* q : *pLink->Get_OL_Object()) {
      auto* pObject = static_cast<TS_Object_Data*>(q);
      // Kept once, by type then identifier (sort code 23); each built object
      // holds its own values, walked the same way.
      AReached.insert({pObject->Get_ID_OT(), pObject->ID});
      Walk_Reached(*pObject->OL_Data, AReached);
    }
  }
}

TBusiness_Reach Reach_Business_Objects(TRM_Users_Group& AGroup) {
  TBusiness_Reach Reach;
  auto* pSet = dynamic_cast<TS_Attribute_Set*>(AGroup.Get_Attribute_Set());
  if (!pSet) return Reach;
  TScoped_Object_Table Table;
  {
    auto Query = Create_Query();
    Query->Set_SQL("INSERT INTO " + Table.sName +
                   " (ID_Entite, Nom_Entite) SELECT Entite.ID_Entite, Entite.Nom FROM Entite INNER JOIN "
                   "RM_Right_Object ON RM_Right_Object.ID_S_Object = Entite.ID_Entite WHERE "
                   "RM_Right_Object.ID_RM_Users_Group = :pID_Group AND Entite.ID_Type_Entite = :pID_OT");
    Query->Set_Integer("pID_Group", AGroup.ID);
    Query->Set_Integer("pID_OT", pSet->Get_ID_OT());
    if (Query->ExecSQL() <= 0) return Reach;
    Query->Set_SQL("SELECT ID_Entite FROM " + Table.sName + " ORDER BY ID_Entite");
    for (Query->Open(); !Query->Eof(); Query->Next()) Reach.Starting_Objects.push_back(Query->Fields(0).AsInteger());
  }
  TData_Manager Manager;
  Manager.DMQs = 1u << dmqData;
  Manager.iQCT_Preselection = qctTable;
  Manager.Add_To_Preselection(Table.sName);
  Manager.Add_To_Attributes(pSet, true, false, 0);
  Manager.Read();
  TObjectList Values(true);
  Manager.Update_OL_Data(&Values, pSet, dftTree, 0, true);
  std::set<std::pair<int32_t, int32_t>> Reached;
  Walk_Reached(Values, Reached);
  for (const auto& [iOT, iID] : Reached) Reach.Reached_Objects.push_back({iID, iOT});
  return Reach;
}
}  // namespace

void Fill_Business_Reach() { Structure_Upward_Calls().Reach_Business_Objects = Reach_Business_Objects; }
