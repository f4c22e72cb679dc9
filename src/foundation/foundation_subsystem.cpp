#include "foundation/foundation_subsystem.h"

#include "foundation/objects/base_objects.h"
#include "foundation/startup/korval_settings.h"
#include "foundation/login/message_catalog.h"
#include "foundation/objects/object_lists.h"
#include "foundation/objects/sort_codes.h"
#include "foundation/subsystems.h"
#include "foundation/xml/xml_factory.h"

namespace {
TID_Object* New_Named_Object(const TXML_Node& ANode, const std::string& ADir_Files) {
  return new TNamed_Object(ANode, ADir_Files);
}
TID_Object* New_Tree_Object(const TXML_Node& ANode, const std::string& ADir_Files) {
  return new TTree_Object(ANode, ADir_Files);
}
}  // namespace

void Register_Foundation_Classes() {
  // A coupled object is written as its tree node (its two references cannot
  // travel in XML), so it reads back as a tree object.
  Register_XML_Class("TNamed_Object", New_Named_Object);
  Register_XML_Class("TTree_Object", New_Tree_Object);

  Register_Sort_Comparator(iSort_ID_Asc, Compare_ID_Asc);
  Register_Sort_Comparator(iSort_ID_Desc, Compare_ID_Desc);
  Register_Sort_Comparator(iSort_Order_Asc, Compare_Order_Asc);
  Register_Sort_Comparator(iSort_Order_Desc, Compare_Order_Desc);
  Register_Sort_Comparator(iSort_Name_Asc, Compare_Name_Asc);
  Register_Sort_Comparator(iSort_Name_Desc, Compare_Name_Desc);
  Register_Sort_Comparator(iSort_Parent_Asc, Compare_ID_Parent_Asc);
  Register_Sort_Comparator(iSort_Parent_Desc, Compare_ID_Parent_Desc);
}

void Register_Foundation_Subsystem() {
  TSubsystem Foundation;
  Foundation.sName = "foundation";
  Foundation.Load = Register_Foundation_Classes;
  // The catalogues follow the settings' language until a login chooses one.
  Foundation.Startup_Steps[sstLanguage_Known] = [] { Switch_UI_Language(Get_Default_Language_Code()); };
  // Its own release is the end of LUMDEN_Unload, after every other subsystem's.
  Register_Subsystem(std::move(Foundation));
}
