/*
 * Keeps the sibling order (Entite.Ordre) of the objects under one parent and object type. Every
 * statement selects siblings through Parent_Condition, so roots stored with a NULL parent and
 * roots stored with 0 are counted, numbered and shifted as one group, while the trash keeps a
 * numbering of its own. Callers use Read_Place, Next_Order and Shift_Siblings together to close
 * the gap at the old place and open one at the new. The has-children helpers keep the parent's
 * A_Des_Enfants flag in step with those changes.
 */
#include "data/objects/object_orders.h"

#include <algorithm>

#include "data/objects/object_statements.h"
#include "foundation/database/query_layer.h"

namespace {
// The parent value stored for objects in the trash; every other value below 1 counts as a root.
inline constexpr int32_t iTrash = -1000;

// True for a real parent row or the trash: 42 and -1000 give true, 0 and -5 give false.
bool Names_A_Parent(int32_t AID_Parent) { return AID_Parent > 0 || AID_Parent == iTrash; }
}  // namespace

// Folds every root value to 0, so a root stored as -5 and one stored as 0 compare equal.
int32_t Normalized_Parent(int32_t AID_Parent) { return Names_A_Parent(AID_Parent) ? AID_Parent : 0; }

std::string Parent_Condition(int32_t AID_Parent) {
  return Names_A_Parent(AID_Parent) ? "ID_Pere = :pID_Parent" : "(ID_Pere IS NULL OR ID_Pere = 0)";
}

int32_t Count_Siblings(int32_t AID_Parent, int32_t AID_OT) {
  int32_t iCount = 0;
  Read_Integer("SELECT COUNT(*) FROM Entite WHERE ID_Type_Entite = :pID_OT AND " + Parent_Condition(AID_Parent),
               {{"pID_OT", AID_OT}, {"pID_Parent", AID_Parent}}, iCount);
  return iCount;
}

int32_t Next_Sibling_Order(int32_t AID_Parent, int32_t AID_OT) {
  // The highest order read at the end of the (parent, type, order) index: one
  // probe whatever the number of siblings, where counting them walks them all.
  // The roots are NULL or 0: each range probed apart, so each is one probe too.
  const std::string sMax = "SELECT MAX(Ordre) FROM Entite WHERE ID_Type_Entite = :pID_OT AND ";
  int32_t iNext = 0, iMax = 0;
  auto Probe = [&](const std::string& AParent) {
    // Each probe can only raise iNext: with roots at orders 0..2 under NULL and 0..4 under 0, the
    // first probe gives 3 and the second gives 5.
    if (Read_Kept_Integer(sMax + AParent, {{"pID_OT", AID_OT}, {"pID_Parent", AID_Parent}}, iMax))
      iNext = std::max(iNext, iMax + 1);
  };
  if (Names_A_Parent(AID_Parent)) {
    Probe("ID_Pere = :pID_Parent");
  } else {
    Probe("ID_Pere IS NULL");
    Probe("ID_Pere = 0");
  }
  return iNext;
}

int32_t Next_Order(int32_t AID_Parent, int32_t AID_OT, int32_t AID_Except) {
  int32_t iMax = -1;
  // With no sibling left once AID_Except is excluded, the read fails and the first order is 0;
  // siblings at 0..3 give 4.
  if (!Read_Integer("SELECT MAX(Ordre) FROM Entite WHERE ID_Type_Entite = :pID_OT AND ID_Entite <> :pID_Except AND " +
                        Parent_Condition(AID_Parent),
                    {{"pID_OT", AID_OT}, {"pID_Except", AID_Except}, {"pID_Parent", AID_Parent}}, iMax))
    return 0;
  return iMax + 1;
}

void Shift_Siblings(int32_t AID_Parent, int32_t AID_OT, int32_t AFrom, bool AStrictly_After, int32_t ADelta,
                    int32_t AID_Except) {
  // With AFrom 3, strictly after and ADelta -1, orders 4 and 5 become 3 and 4, closing the gap at
  // 3; with not strictly and ADelta 1, orders 3 and 4 become 4 and 5, opening slot 3.
  Exec_Statement("UPDATE Entite SET Ordre = Ordre + :pDelta WHERE ID_Type_Entite = :pID_OT AND Ordre " +
                     std::string(AStrictly_After ? ">" : ">=") + " :pFrom AND ID_Entite <> :pID_Except AND " +
                     Parent_Condition(AID_Parent),
                 {{"pDelta", ADelta},
                  {"pID_OT", AID_OT},
                  {"pFrom", AFrom},
                  {"pID_Except", AID_Except},
                  {"pID_Parent", AID_Parent}});
}

bool Read_Place(int32_t AID_Object, TObject_Place& APlace) {
  auto Query = Create_Query();
  Query->Set_SQL("SELECT ID_Pere, Ordre, ID_Type_Entite, Dossier FROM Entite WHERE ID_Entite = :pID_Object");
  Set_Param_Integer(*Query, "pID_Object", AID_Object, false);
  Query->Open();
  if (Query->Eof()) return false;
  // NULL columns read as 0, so a row without a parent, order or folder flag still yields a place.
  auto Integer = [&Query](int AIndex) { return Query->Fields(AIndex).IsNull() ? 0 : Query->Fields(AIndex).AsInteger(); };
  APlace.ID_Parent = Normalized_Parent(Integer(0));
  APlace.iOrder = Integer(1);
  APlace.ID_OT = Integer(2);
  APlace.bFolder = Integer(3) != 0;
  return true;
}

void Set_Has_Children(int32_t AID_Parent) {
  // Roots and the trash have no row to flag, so nothing is written for them.
  if (AID_Parent <= 0) return;
  auto Query = Create_Query();
  Query->Set_SQL("UPDATE Entite SET A_Des_Enfants = :pTrue WHERE ID_Entite = :pID_Parent");
  Set_Param_Boolean(*Query, "pTrue", true);
  Set_Param_Integer(*Query, "pID_Parent", AID_Parent, false);
  Exec_SQL(*Query, nullptr, true);
}

void Clear_Has_Children_If_Empty(int32_t AID_Parent) {
  if (AID_Parent <= 0) return;
  // Read apart: MariaDB refuses an UPDATE that reads its own table in a
  // subquery. Whether a child is left, not how many: counting walks every child.
  int32_t iChildren = 0;
  // Counts the parent row only when a child exists, so the result is 0 or 1.
  Read_Integer("SELECT COUNT(*) FROM Entite P WHERE P.ID_Entite = :pID_Parent AND EXISTS (SELECT 1 FROM Entite C "
               "WHERE C.ID_Pere = :pID_Parent)",
               {{"pID_Parent", AID_Parent}}, iChildren);
  if (iChildren > 0) return;
  auto Query = Create_Query();
  Query->Set_SQL("UPDATE Entite SET A_Des_Enfants = :pFalse WHERE ID_Entite = :pID_Parent");
  Set_Param_Boolean(*Query, "pFalse", false);
  Set_Param_Integer(*Query, "pID_Parent", AID_Parent, false);
  Exec_SQL(*Query, nullptr, true);
}
