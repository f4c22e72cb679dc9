// The example host's object tree: a small tree of objects written under a new
// object type, listed with the path and depth of each object (no login here:
// paths are taken from the list of written objects, not read with a user's
// rights).
#include <iostream>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

void Show_Object_Tree_In_Database() {
  const int32_t iMachine = New_Object_Type("Machine")->Get_ID();
  TObjectList Objects(true);
  auto Add = [&](const std::string& AName, TS_Object* AParent, bool AFolder) {
    auto* p = new TS_Object();
    p->Set_Name(AName);
    p->Set_ID_OT(iMachine);
    p->Set_ID_Parent(AParent ? AParent->Get_ID() : 0);
    p->Set_Folder(AFolder);
    p->Set_Action(dbaAdd);
    p->Insert_In_DB();  // a name already taken in the type would get a number
    Objects.Add(p);
    return p;
  };
  TS_Object* pWorkshop = Add("Atelier", nullptr, true);
  TS_Object* pLine = Add("Ligne 1", pWorkshop, true);
  Add("Pompe P-101", pLine, false);
  Add("Pompe P-102|B", pLine, false);  // "|" is not allowed in a name: it becomes a blank
  for (TObject* pObject : Objects) {
    auto* p = static_cast<TS_Object*>(pObject);
    std::cout << "  " << Get_Object_sPath(p->Get_ID(), " / ", &Objects) << "  (depth " << Get_Object_Deepness(p->Get_ID())
              << ", children " << Get_Object_Nb_Children(p->Get_ID(), 0, false, true) << ")\n";
  }
}
