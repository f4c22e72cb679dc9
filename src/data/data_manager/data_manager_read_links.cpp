// Read's linked objects: they travel in an object table, from which their
// names come and over which the child reads.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "data/data_manager/data_manager_read.h"
#include "data/objects/object_sql.h"
#include "foundation/database/db_session.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "lumden/object_tree.h"

namespace {
// The names of the objects of the table, by identifier.
void Read_Linked_Names(TData_Manager& AManager, const std::string& ATable) {
  auto Query = Create_Query(2);
  Query->Set_SQL("SELECT Entite.ID_Entite, Entite.Nom FROM Entite INNER JOIN " + ATable + " ON " + ATable +
                 ".ID_Entite = Entite.ID_Entite ORDER BY Entite.ID_Entite");
  for (Query->Open(); !Query->Eof(); Query->Next()) {
    auto Named = std::make_unique<TNamed_Object>();
    Named->ID = Query->Fields(0).AsInteger();
    Named->sName = Query->Fields(1).AsString();
    AManager.OL_Object_Linked->Add(Named.release());
  }
}
}  // namespace

void Read_Linked_Objects(TDM_Read_Work& AWork) {
  TData_Manager& M = AWork.Manager;
  if (AWork.Linked.empty() || !(M.DM_Child || M.bRead_Links_Names)) return;
  std::optional<TScoped_Object_Table> Linked_Table;
  std::string sLinked;
  if (AWork.sTable.empty()) {
    Linked_Table.emplace();
    sLinked = Linked_Table->sName;
  } else {
    // The preselection's table, as the child's preselection: emptied first.
    sLinked = AWork.sTable;
    Clear_Table(sLinked, Get_Main_Connection(), nullptr, true);
  }
  std::sort(AWork.Linked.begin(), AWork.Linked.end());
  Fill_Object_Table_From_Distinct_IDs(sLinked, AWork.Linked, false);
  if (M.bRead_Links_Names) Read_Linked_Names(M, sLinked);
  if (M.DM_Child) {
    M.DM_Child->iQCT_Preselection = qctTable;
    M.DM_Child->sTable_Preselection = sLinked;
    M.DM_Child->Read();
  }
}
