// The data suites' fixture: the structure suites' fixture with the data layer
// registered and loaded after the structure layer, as the library's load does.
#pragma once

#include <cstdint>

#include "data/data_state.h"
#include "data/upward_calls.h"
#include "foundation/database/db_session.h"
#include "foundation/database/temp_tables.h"
#include "platform/text/format.h"
#include "structure/structure_fixture.h"

inline void Unload_Data_As_The_Library() {
  Unload_As_The_Library();
  Data_Upward_Calls() = TData_Upward_Calls();
}

// A new value of that kind, attribute and object, added to the list (which owns it).
template <class TClass>
TClass* Add_Value(TObjectList& AList, int32_t ATD, int32_t AID_Attribute, int32_t AID_Object) {
  auto* p = new TClass();
  p->TD = ATD;
  p->ID_Attribute = AID_Attribute;
  p->ID_Object = AID_Object;
  AList.Add(p);
  return p;
}

class Data_On_Database : public Structure_On_Database {
 protected:
  void Load_Layers() override { Load_Layers_Up_To<tlData>({.bXML_Tags = true}); }
  void Unload_Layers() override { Unload_Data_As_The_Library(); }

  // What the readers need of a login: the active user, a member of the group
  // (of none for 0), and the session's temporary attribute table.
  static void Set_Up_User_Group_And_Attribute_Table(int32_t AID_User, int32_t AID_Group) {
    Set_Test_Active_User(AID_User);
    if (AID_Group != 0)
      Execute(Fmt("INSERT INTO RM_Users_Group_User (ID_RM_Users_Group, ID_RM_User) VALUES (%d, %d)", AID_Group,
                  AID_User));
    int32_t iCounter = 0;
    DB_Session().sTemp_Attribute_Table =
        Create_Temp_Table("tmpAttribute_%d_%d", "ID_Propriete_Entite int NOT NULL PRIMARY KEY", iCounter);
  }
};
