// The example host's structure cache: the object types the active user may
// see with their attributes; before a user logs in, the load is refused.
#include <iostream>

#include <lumden/lumden.h>

#include "example_parts.h"

void Show_Structure() {
  try {
    Load_Structure();
  } catch (const ENo_User_Connected& e) {
    std::cout << "  not loaded before a user logs in (error " << e.iError_Code << "), loaded flag "
              << (Get_Structure_Loaded() ? "true" : "false") << "\n";
    return;
  }
  std::cout << "  " << Get_OL_OT()->Count() << " object types, " << Get_OL_Attribute_Complete()->Count()
            << " attributes\n";
  for (TObject* pObject : *Get_OL_OT_Standard()) {
    auto* pType = dynamic_cast<TS_Object_Type*>(pObject);
    std::cout << "  " << pType->Get_Name() << " (right " << static_cast<int>(Get_OT_Right(pType->Get_ID()))
              << ")\n";
    for (TObject* pItem : *pType->Get_OL_Attribute()) {
      auto* pAttribute = dynamic_cast<TS_Attribute*>(pItem);
      std::cout << "    " << pAttribute->Get_Name() << " [type code " << Get_Attribute_TD(pAttribute->Get_ID())
                << ", tab " << Get_Attribute_ID_Tab(pAttribute->Get_ID()) << "]\n";
    }
  }
}
