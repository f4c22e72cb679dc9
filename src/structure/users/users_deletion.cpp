// Deleting users, groups, memberships and function rights, with the rows
// that exist only for them.
#include <vector>

#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "structure/users/tasks.h"
#include "structure/upward_calls.h"
#include "structure/users/users.h"
#include "foundation/database/write_support.h"

namespace {
// Binds AID to :pID and executes the statement; every fixed deletion in this file goes through it.
void Run(const std::string& ASQL, int32_t AID) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Set_Param_Integer(*Query, "pID", AID, false);
  Exec_SQL(*Query, nullptr, true);
}

// Everything that exists only for the group, then its row: memberships,
// function rights and rights rows would still grant, the attribute set and
// the task would still run.
void Delete_One_Group(int32_t AID) {
  // Rows that point at the group go first and the group row last, so nothing is left pointing at a
  // deleted group.
  Run("DELETE FROM RM_Users_Group_User WHERE ID_RM_Users_Group = :pID", AID);
  Run("DELETE FROM RM_Right_Function WHERE ID_RM_Users_Group = :pID", AID);
  Run("DELETE FROM RM_Right_Object_Type WHERE ID_RM_Users_Group = :pID", AID);
  Run("DELETE FROM RM_Right_Attribute WHERE ID_RM_Users_Group = :pID", AID);
  Run("DELETE FROM RM_Right_Object WHERE ID_RM_Users_Group = :pID", AID);
  // Attribute sets are removed through the upward calls and tasks through the tasks module, both
  // before the group row.
  Structure_Upward_Calls().Delete_Users_Group_Attribute_Sets(AID);
  Delete_Tasks_Of_Users_Group(AID);
  Run("DELETE FROM RM_Users_Group WHERE ID_RM_Users_Group = :pID", AID);
}
}  // namespace

// Any other type code is refused before a transaction starts.
void Delete_Users(int32_t ATD, int32_t AID) {
  if (ATD != iTD_User) throw EDelete_Function(iTD_User, ATD);
  Write_In_Transaction([AID] {
    // First the groups the user owns (RM_Users_Group.ID_RM_User), which also removes every
    // membership in them, other users' included. Then the user's memberships in other groups, then
    // the user's row.
    Delete_Users_Groups(iTD_User, AID);
    // Memberships of a deleted user would still count.
    Run("DELETE FROM RM_Users_Group_User WHERE ID_RM_User = :pID", AID);
    Run("DELETE FROM RM_User WHERE ID_RM_User = :pID", AID);
  });
}

void Delete_Users_Groups(int32_t ATD, int32_t AID) {
  // Accepts a group ID (that one group) or a user ID (every group the user owns).
  if (ATD != iTD_Users_Group && ATD != iTD_User) throw EDelete_Function(iTD_Users_Group, ATD);
  Write_In_Transaction([ATD, AID] {
    if (ATD == iTD_Users_Group) {
      Delete_One_Group(AID);
      return;
    }
    // The IDs are collected and the query closed first, so the deletions run only after reading
    // has finished.
    std::vector<int32_t> Groups;
    auto Query = Create_Query();
    Query->Set_SQL("SELECT ID_RM_Users_Group FROM RM_Users_Group WHERE ID_RM_User = :pID");
    Set_Param_Integer(*Query, "pID", AID, false);
    Query->Open();
    for (; !Query->Eof(); Query->Next()) Groups.push_back(Query->Fields(0).AsInteger());
    Query->Close();
    for (int32_t iID : Groups) Delete_One_Group(iID);
  });
}

void Delete_Users_Group_Users(int32_t ATD, int32_t AID) {
  // For a user ID, the user's own groups are left out. For example, a user who owns group 3 and
  // belongs to groups 3 and 5 loses only the membership in 5.
  if (ATD != iTD_Users_Group_User && ATD != iTD_User) throw EDelete_Function(iTD_Users_Group_User, ATD);
  Write_In_Transaction([ATD, AID] {
    if (ATD == iTD_Users_Group_User)
      Run("DELETE FROM RM_Users_Group_User WHERE ID_RM_Users_Group_User = :pID", AID);
    else {
      auto Query = Create_Query();
      Query->Set_SQL(
          "DELETE FROM RM_Users_Group_User WHERE ID_RM_User = :pID AND ID_RM_Users_Group NOT IN "
          "(SELECT ID_RM_Users_Group FROM RM_Users_Group WHERE ID_RM_User = :pID_Owner)");
      Set_Param_Integer(*Query, "pID", AID, false);
      // Both parameters carry the same user ID; one selects the memberships, the other the owned
      // groups.
      Set_Param_Integer(*Query, "pID_Owner", AID, false);
      Exec_SQL(*Query, nullptr, true);
    }
  });
}

void Delete_Function_Rights(int32_t ATD, int32_t AID) {
  // Only a group's rights can be deleted; the error names the function-right type as the one
  // expected.
  if (ATD != iTD_Users_Group) throw EDelete_Function(iTD_Function_Right, ATD);
  Write_In_Transaction([AID] { Run("DELETE FROM RM_Right_Function WHERE ID_RM_Users_Group = :pID", AID); });
}
