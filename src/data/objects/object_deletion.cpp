// The hard deletion of objects with their cascade.
#include <set>
#include <vector>

#include "data/log/action_log.h"
#include "data/objects/object_lifecycle.h"
#include "data/objects/object_locks.h"
#include "data/objects/object_orders.h"
#include "data/objects/object_statements.h"
#include "data/values/value_kinds.h"
#include "data/upward_calls.h"
#include "foundation/helpers/coded_error.h"
#include "structure/metamodel/object_types.h"
#include "foundation/database/write_support.h"

namespace {
// One deletion walks a tree that the database could hold with a cycle of
// parents: each object is deleted once.
struct TDeletion {
  std::set<int32_t> setDone;

  void Object(int32_t AID, bool AWith_Sources, bool AWith_Cascade) {
    if (!setDone.insert(AID).second) return;
    TObject_Place Place;
    if (!Read_Place(AID, Place)) return;
    // Its siblings close up below: their parent is locked before.
    Lock_Children_Of(Place.ID_Parent, Place.ID_OT);

    std::vector<int32_t> Sources;
    if (AWith_Sources)
      Sources = Read_Integers("SELECT ID_S_Object_Source FROM MD_Source WHERE ID_S_Object = :pID AND "
                              "ID_S_Object_Source > 0",
                              {{"pID", AID}});

    if (AWith_Cascade)
      // The associative objects that lead to this object: the sources of its
      // associative links.
      for (int32_t iAssociative : Read_Integers(
               "SELECT Lien.ID_Entite_Source FROM Lien INNER JOIN S_Link_Type ON S_Link_Type.ID_S_Link_Type = "
               "Lien.ID_Type_Lien WHERE S_Link_Type.bAssociativity <> 0 AND Lien.ID_Entite_Destination = :pID",
               {{"pID", AID}}))
        Object(iAssociative, AWith_Sources, false);

    Delete_Stored_Values(AID, iTD_Object);

    if (AWith_Cascade) {
      Exec_Statement("UPDATE S_Link_Type SET ID_S_Object_Filtering = NULL WHERE ID_S_Object_Filtering = :pID",
                     {{"pID", AID}});
      Exec_Statement(
          "UPDATE S_Link_Type SET ID_S_Object_Filtering_Inv = NULL WHERE ID_S_Object_Filtering_Inv = :pID",
          {{"pID", AID}});
      for (int32_t iChild : Read_Integers("SELECT ID_Entite FROM Entite WHERE ID_Pere = :pID", {{"pID", AID}}))
        Object(iChild, AWith_Sources, AWith_Cascade);
    }

    Handle_Action(latDel, iTD_Object, AID, lacNone, "");
    Data_Upward_Calls().Start_WF_Kill_Object_Instances(iTD_Object, AID);
    // Its rights would still grant on a row that is gone, and its key is never given again.
    Exec_Statement("DELETE FROM RM_Right_Object WHERE ID_S_Object = :pID", {{"pID", AID}});
    Exec_Statement("DELETE FROM Entite WHERE ID_Entite = :pID", {{"pID", AID}});
    // The siblings close up behind it, and its parent may have no child left.
    Shift_Siblings(Place.ID_Parent, Place.ID_OT, Place.iOrder, true, -1, AID);
    Clear_Has_Children_If_Empty(Place.ID_Parent);

    for (int32_t iSource : Sources) Object(iSource, false, true);
  }
};
}  // namespace

void Delete_Object(int32_t AID, int32_t ATD, bool AWith_Sources, bool AWith_Cascade) {
  if (ATD != iTD_Object && ATD != iTD_Object_Type) throw EDelete_Function(iTD_Object, ATD);
  Write_In_Transaction([&] {
    TDeletion Deletion;
    if (ATD == iTD_Object) {
      Deletion.Object(AID, AWith_Sources, AWith_Cascade);
      return;
    }
    // Every object of the type, each with its own cascade: its children of
    // other types go with it, and only its own associative objects.
    for (int32_t iObject :
         Read_Integers("SELECT ID_Entite FROM Entite WHERE ID_Type_Entite = :pID ORDER BY ID_Entite", {{"pID", AID}}))
      Deletion.Object(iObject, AWith_Sources, AWith_Cascade);
  });
}
