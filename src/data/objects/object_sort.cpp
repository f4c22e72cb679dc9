// Renumbering siblings by name.
#include <algorithm>
#include <string>
#include <vector>

#include "data/objects/object_lifecycle.h"
#include "data/objects/object_locks.h"
#include "data/objects/object_orders.h"
#include "data/objects/object_statements.h"
#include "data/objects/objects.h"
#include "foundation/database/query_layer.h"
#include "foundation/startup/session_state.h"
#include "foundation/helpers/progress.h"
#include "foundation/database/temp_tables.h"
#include "foundation/login/translation.h"
#include "platform/text/ustring.h"
#include "foundation/database/write_support.h"

namespace {
// One object's row as read for renumbering; an order read as NULL becomes -1, which no counter
// value equals, so that row is always written.
struct TSorted_Row {
  int32_t ID = 0;
  int32_t ID_Parent = 0;
  int32_t iOrder = 0;
  std::string sName;
};

std::vector<TSorted_Row> Read_Rows(const std::string& ATable) {
  std::vector<TSorted_Row> Rows;
  auto Query = Create_Query();
  Query->Set_SQL("SELECT Entite.ID_Entite, Entite.ID_Pere, Entite.Ordre, Entite.Nom FROM Entite INNER JOIN " + ATable +
                 " ON " + ATable + ".ID_Entite = Entite.ID_Entite");
  for (Query->Open(); !Query->Eof(); Query->Next()) {
    TSorted_Row Row;
    Row.ID = Query->Fields(0).AsInteger();
    // A NULL parent is read as 0 before it is normalized, so the rows are grouped by the
    // normalized parent.
    Row.ID_Parent = Normalized_Parent(Query->Fields(1).IsNull() ? 0 : Query->Fields(1).AsInteger());
    Row.iOrder = Query->Fields(2).IsNull() ? -1 : Query->Fields(2).AsInteger();
    Row.sName = Field_Trimmed(Query->Fields(3));
    Rows.push_back(std::move(Row));
  }
  return Rows;
}
}  // namespace

void Sort_Objects_in_DB(int32_t AID_OT, int32_t AID_Parent, bool AAscending) {
  const std::shared_ptr<IOut>& Out = Foundation_State().Out;
  Out_Start(Out, 0, Tr("Initialisation du tri..."));
  const std::string sTable = Create_Temp_Object_Table();
  try {
    // A parent below 1 sorts every object of the type at all levels. Otherwise the whole subtree
    // under the parent is sorted, and the type is not used.
    if (AID_Parent < 1)
      Fill_Object_Table_From_OT(sTable, AID_OT, true, true, nullptr);
    else
      Fill_Object_Table_From_Parent(sTable, AID_Parent, true, true, nullptr, 0);
    Write_In_Transaction([&] {
      // The lock is taken inside the transaction and before the rows are read, so the orders
      // compared below are the ones being updated.
      Lock_Children_Of(AID_Parent, AID_OT);
      std::vector<TSorted_Row> Rows = Read_Rows(sTable);
      // Sorted here, not by the database: collations differ between backends.
      std::stable_sort(Rows.begin(), Rows.end(), [AAscending](const TSorted_Row& A, const TSorted_Row& B) {
        // Sorting by parent first keeps siblings next to each other. Equal names fall back to the
        // identifier, so the result is fixed in either direction.
        if (A.ID_Parent != B.ID_Parent) return A.ID_Parent < B.ID_Parent;
        int iName = Compare_Text(A.sName, B.sName);
        if (iName == 0) return A.ID < B.ID;
        return AAscending ? iName < 0 : iName > 0;
      });
      const std::string sUpdating = Tr("Mise à jour des ordres...");
      Out_Start(Out, static_cast<int32_t>(Rows.size()), sUpdating);
      int32_t iCounter = 0;
      for (size_t i = 0; i < Rows.size(); ++i) {
        // The counter restarts at each new parent: parents 3, 3, 7 get orders 0, 1, 0.
        if (i > 0 && Rows[i].ID_Parent != Rows[i - 1].ID_Parent) iCounter = 0;
        // Only rows whose order changes are written.
        if (Rows[i].iOrder != iCounter)
          Exec_Statement("UPDATE Entite SET Ordre = :pOrder WHERE ID_Entite = :pID_Object",
                         {{"pOrder", iCounter}, {"pID_Object", Rows[i].ID}});
        ++iCounter;
        Out_Step(Out, 1, sUpdating);
      }
    });
  } catch (...) {
    // On failure the progress is finished and the temporary table dropped before rethrowing, as
    // the success path does below.
    Out_Finish(Out);
    Drop_Temp_Table(sTable);
    throw;
  }
  Out_Finish(Out);
  Drop_Temp_Table(sTable);
}
