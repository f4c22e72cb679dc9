// Restoring an object out of the trash: back under a parent with its default
// rights, and with the names of its subtree made unique again now that they
// count outside the trash.
#include <memory>
#include <string>

#include "data/deletion/deletion.h"
#include "data/objects/object_lifecycle.h"
#include "data/objects/objects.h"
#include "foundation/database/write_support.h"
#include "lumden/type_codes.h"
#include "platform/object_list.h"
#include "structure/rights/rights.h"

std::string Restore_Object(int32_t AID_Object, int32_t AID_OT, const std::string& AName, int32_t AID_New_Parent,
                           int32_t AID_Sibling, bool ATake_Sibling_Place) {
  std::string sName;
  Write_In_Transaction([&] {
    Move_Object(AID_Object, AID_OT, iID_Trash, AID_New_Parent, AID_Sibling, ATake_Sibling_Place, iMove_Out_Of_Trash,
                true);
    Define_Object_Default_Rights(AID_Object, AID_New_Parent, false);
    sName = Rename_Object(AName, AID_OT, AID_Object, false, AName);
    std::unique_ptr<TObjectList> Below(Create_OL_Object(AID_OT, AID_Object, true, true, false, iTD_Object));
    // Parents before their children: each takes its rights from its parent.
    std::unique_ptr<TObjectList> Sorted(Create_OL_Object_Tree_Sorted(Below.get(), false, iTD_Object));
    for (TObject* p : *Sorted) {
      auto* pObject = static_cast<TS_Object*>(p);
      Define_Object_Default_Rights(pObject->ID, pObject->ID_Parent, false);
      // Each descendant's name follows the rule of its own type.
      Rename_Object(pObject->sName, pObject->ID_OT, pObject->ID, false, pObject->sName);
    }
  });
  return sName;
}
