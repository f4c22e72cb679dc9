// Renaming an object, and turning it into a folder or back.
#include <string>

#include "data/log/action_log.h"
#include "data/objects/object_lifecycle.h"
#include "data/objects/object_locks.h"
#include "data/objects/object_orders.h"
#include "data/objects/object_statements.h"
#include "data/values/value_kinds.h"
#include "data/objects/objects.h"
#include "data/upward_calls.h"
#include "foundation/database/query_layer.h"
#include "foundation/helpers/text_helpers.h"
#include "platform/text/ustring.h"
#include "structure/cache/structure_cache.h"
#include "foundation/database/write_support.h"

namespace {
// Whether a user stands on the object (RM_User.ID_S_Object).
bool Object_Of_A_User(int32_t AID_Object) {
  int32_t iUser = 0;
  return Read_Integer("SELECT ID_RM_User FROM RM_User WHERE ID_S_Object = :pID", {{"pID", AID_Object}}, iUser) &&
         iUser > 0;
}
}  // namespace

std::string Rename_Object(const std::string& ANew_Name, int32_t AID_OT, int32_t AID_Object, bool AStrict,
                          const std::string& ACurrent_Name) {
  (void)ACurrent_Name;  // the stored name decides: the caller's copy may be stale
  std::string sName;
  // The check and the new name in one transaction, the type's names locked
  // first: two renames cannot both take a free name.
  Write_In_Transaction([&] {
    Lock_Names_Of(AID_OT);
    Check_Object_Name(ANew_Name, AID_OT, AID_Object, sName, AStrict);
    Check_Object_Existence(AID_Object, true, true, "");
    if (sName == Get_Object_Name(AID_Object)) return;
    {
      auto Query = Create_Query();
      Query->Set_SQL("UPDATE Entite SET Nom = :pName, Search_Name = :pSearch_Name WHERE ID_Entite = :pID_Object");
      Set_Param_String(*Query, "pName", sName);
      Set_Param_String(*Query, "pSearch_Name", Remove_Accents(UpperCase(sName)));
      Set_Param_Integer(*Query, "pID_Object", AID_Object, false);
      Exec_SQL(*Query, nullptr, true);
      Handle_Action(latModif, iTD_Object, AID_Object, lacRenaming, "");
    }
  });
  return sName;
}

void Set_Object_Folder(int32_t AID_OT, int32_t AID_Object, bool AFolder) {
  (void)AID_OT;  // the stored type decides
  Write_In_Transaction([&] {
    TObject_Place Place;
    if (!Read_Place(AID_Object, Place)) throw EObject_Not_Found("");
    if (AFolder && Place.ID_OT == Get_ID_OT_User() && Object_Of_A_User(AID_Object))
      throw EObject_User(Get_Object_Name(AID_Object));
    // What the object already is starts or ends nothing.
    if (Place.bFolder == AFolder) return;
    auto Query = Create_Query();
    Query->Set_SQL("UPDATE Entite SET Dossier = :pFolder WHERE ID_Entite = :pID_Object");
    Set_Param_Boolean(*Query, "pFolder", AFolder);
    Set_Param_Integer(*Query, "pID_Object", AID_Object, false);
    Exec_SQL(*Query, nullptr, true);
    if (AFolder) {
      Delete_Stored_Values(AID_Object, iTD_Object);
      Data_Upward_Calls().Start_WF_Kill_Object_Instances(iTD_Object, AID_Object);
    } else {
      Data_Upward_Calls().Start_WF_Processes_Of_Object(Place.ID_OT, AID_Object);
    }
    Handle_Action(latModif, iTD_Object, AID_Object, lacTransformed_Into_Folder, "");
  });
}
