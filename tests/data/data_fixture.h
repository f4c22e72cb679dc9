// The data suites' fixture: the structure suites' fixture with the data layer
// registered and loaded after the structure layer, as the library's load does.
#pragma once

#include "data/data_state.h"
#include "data/upward_calls.h"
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
};
