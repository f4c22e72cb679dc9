// Moving an object inside the tree, into the trash and out of it.
#include <set>
#include <string>

#include "data/log/action_log.h"
#include "data/objects/object_lifecycle.h"
#include "data/objects/object_locks.h"
#include "data/objects/object_orders.h"
#include "data/objects/object_statements.h"
#include "data/objects/objects.h"
#include "data/upward_calls.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "foundation/login/translation.h"
#include "lumden/users.h"
#include "platform/text/format.h"
#include "platform/text/ustring.h"
#include "foundation/database/write_support.h"

EObject_Moved_Under_Itself::EObject_Moved_Under_Itself(const std::string& AObject_Name)
    : ELUMDEN(Fmt(Tr("L'Entité \"%s\" ne peut pas être déplacée sous elle-même ni sous l'une de ses Entités "
                     "descendantes."),
                  Trim(AObject_Name)),
              iEC_EObject_Moved_Under_Itself) {}
EObject_Moved_Under_Itself::~EObject_Moved_Under_Itself() = default;

namespace {
// True when APlace is the object or lies below it (a cycle of parents ends the climb).
bool Inside_Subtree_Of(int32_t AID_Object, int32_t AID_Place) {
  std::set<int32_t> setSeen;
  for (int32_t iID = AID_Place; iID > 0 && setSeen.insert(iID).second;) {
    if (iID == AID_Object) return true;
    int32_t iParent = 0;
    if (!Read_Integer("SELECT ID_Pere FROM Entite WHERE ID_Entite = :pID", {{"pID", iID}}, iParent)) break;
    iID = iParent;
  }
  return false;
}

// The moved object and the objects below it that the user can read, in a new
// temporary object table, built before the move's transaction begins.
std::string Gather_Subtree(int32_t AID_Object) {
  const std::string sTable = Create_Temp_Object_Table();
  try {
    Fill_Object_Table_From_Single_Object(sTable, AID_Object, false);
    Fill_Object_Table_From_Parent(sTable, AID_Object, true, true, nullptr, 0);
  } catch (...) {
    Drop_Temp_Table(sTable);
    throw;
  }
  return sTable;
}

// The rights of the moved subtree follow its new parent: a standard group
// without a right on the new parent loses its rights on the objects moved;
// rows of other kinds of groups stay.
void Rights_Follow_Parent(const std::string& ASubtree_Table, int32_t AID_New_Parent) {
  // The groups are read first: MariaDB refuses a DELETE that reads its own table.
  std::string sGroups_Of_Parent;
  for (int32_t iGroup : Read_Integers(
           "SELECT ID_RM_Users_Group FROM RM_Right_Object WHERE ID_S_Object = :pID_Parent AND ID_RM_Users_Group "
           "IS NOT NULL",
           {{"pID_Parent", AID_New_Parent}}))
    sGroups_Of_Parent += (sGroups_Of_Parent.empty() ? "" : ",") + std::to_string(iGroup);
  Exec_Statement("DELETE FROM RM_Right_Object WHERE ID_S_Object IN (SELECT ID_Entite FROM " + ASubtree_Table +
                     ") AND ID_RM_Users_Group IN (SELECT ID_RM_Users_Group FROM RM_Users_Group WHERE iType = "
                     ":pStandard)" +
                     (sGroups_Of_Parent.empty()
                          ? std::string()
                          : " AND ID_RM_Users_Group" + Get_SQL_In_Clause(sGroups_Of_Parent, false)),
                 {{"pStandard", ugtStandard}});
}

void Write_Place(int32_t AID_Object, int32_t AID_Parent, int32_t AOrder) {
  auto Query = Create_Query();
  Query->Set_SQL("UPDATE Entite SET Ordre = :pOrder, ID_Pere = :pID_Parent WHERE ID_Entite = :pID_Object");
  Set_Param_Integer(*Query, "pOrder", AOrder, false);
  // The trash is written as it is; any other parent below 1 is a root.
  if (AID_Parent == iID_Trash)
    Set_Param_Integer(*Query, "pID_Parent", AID_Parent, false);
  else
    Set_Param_Integer(*Query, "pID_Parent", AID_Parent, true);
  Set_Param_Integer(*Query, "pID_Object", AID_Object, false);
  Exec_SQL(*Query, nullptr, true);
}
void Move_In_Transaction(int32_t AID_Object, int32_t AID_OT, int32_t AID_Old_Parent, int32_t AID_New_Parent,
                         int32_t AID_Sibling, bool ATake_Sibling_Place, int32_t AKind, bool ARun_Model_Applications,
                         const std::string& ASubtree_Table) {
  Write_In_Transaction([&] {
    // Both parents before any read: the orders on each side hold against other writers.
    Lock_Children_Of_Both(Normalized_Parent(AID_Old_Parent), Normalized_Parent(AID_New_Parent),
                          AID_OT > 0 ? AID_OT : Get_Object_ID_OT(AID_Object));
    TObject_Place Place;
    if (!Read_Place(AID_Object, Place)) throw EObject_Not_Found(AID_Object, "");
    if (Normalized_Parent(AID_Old_Parent) != Place.ID_Parent) throw EObject_Parent_Modified(AID_Object);
    const int32_t iNew_Parent = Normalized_Parent(AID_New_Parent);
    if (iNew_Parent > 0) {
      if (Inside_Subtree_Of(AID_Object, iNew_Parent)) throw EObject_Moved_Under_Itself(Get_Object_Name(AID_Object));
      if (Get_Object_ID_Parent(iNew_Parent) == -1) throw EObject_Parent_Not_Found();
    }
    const bool bParents_Differ = iNew_Parent != Place.ID_Parent;

    if (AKind != iMove_Out_Of_Trash) Shift_Siblings(Place.ID_Parent, Place.ID_OT, Place.iOrder, true, -1, AID_Object);
    int32_t iNew_Order = 0;
    if (AKind != iMove_Into_Trash) {
      if (ATake_Sibling_Place) {
        TObject_Place Sibling;
        if (Read_Place(AID_Sibling, Sibling)) iNew_Order = Sibling.iOrder;
      } else {
        iNew_Order = Next_Order(iNew_Parent, Place.ID_OT, AID_Object);
      }
      Shift_Siblings(iNew_Parent, Place.ID_OT, iNew_Order, false, 1, AID_Object);
    }
    Write_Place(AID_Object, iNew_Parent, iNew_Order);

    if (!ASubtree_Table.empty()) Rights_Follow_Parent(ASubtree_Table, iNew_Parent);

    Handle_Action(latModif, iTD_Object, AID_Object, lacMoved,
                  Fmt("ID_Parent=%d|ID_Prev_Sibling_New=%d", AID_New_Parent, AID_Sibling));

    if (bParents_Differ && AKind != iMove_Out_Of_Trash) Clear_Has_Children_If_Empty(Place.ID_Parent);
    if (AKind == iMove_Out_Of_Trash || (AKind == iMove_In_Tree && bParents_Differ)) {
      Set_Has_Children(iNew_Parent);
      if (ARun_Model_Applications)
        Data_Upward_Calls().Execute_Model_Applications(eOn_Object_Moved, Place.ID_OT, AID_Object,
                                                       std::vector<int32_t>());
    }
  });
}
}  // namespace

void Move_Object(int32_t AID_Object, int32_t AID_OT, int32_t AID_Old_Parent, int32_t AID_New_Parent,
                 int32_t AID_Sibling, bool ATake_Sibling_Place, int32_t AKind, bool ARun_Model_Applications) {
  if (AKind != iMove_In_Tree && AKind != iMove_Into_Trash && AKind != iMove_Out_Of_Trash)
    throw EDev("Move_Object", Fmt("the move kind %d is not 0, 1 or 2.", AKind));
  // The stored type is the one whose orders are kept; the given one names the rows to lock.
  // Checked against the stored parent inside the transaction (516 otherwise).
  const bool bRights_Follow = AKind == iMove_In_Tree && Normalized_Parent(AID_New_Parent) > 0 &&
                              Normalized_Parent(AID_New_Parent) != Normalized_Parent(AID_Old_Parent);
  const std::string sSubtree = bRights_Follow ? Gather_Subtree(AID_Object) : std::string();
  try {
    Move_In_Transaction(AID_Object, AID_OT, AID_Old_Parent, AID_New_Parent, AID_Sibling, ATake_Sibling_Place, AKind,
                        ARun_Model_Applications, sSubtree);
  } catch (...) {
    if (!sSubtree.empty()) Drop_Temp_Table(sSubtree);
    throw;
  }
  if (!sSubtree.empty()) Drop_Temp_Table(sSubtree);
}
