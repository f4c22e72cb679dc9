/*
 * Registers, for each structure and rights class listed here, a factory under the class's own
 * name, so that code reading XML can build an object of that class from a node. Each factory is
 * one instantiation of New_From_XML. Registration only stores the function, so no object is built
 * until a factory is called.
 */
#include "structure/structure_subsystem.h"

#include "foundation/xml/xml_factory.h"
#include "structure/metamodel/attributes.h"
#include "structure/units/file_types.h"
#include "structure/metamodel/link_types.h"
#include "structure/metamodel/object_types.h"
#include "structure/rights/rights.h"
#include "structure/units/table_types.h"
#include "structure/users/tasks.h"
#include "structure/units/units.h"
#include "structure/users/users.h"

namespace {
// Calls TClass's constructor that takes a node and a files directory, and returns the new object
// as a TID_Object pointer that the caller then owns. Every class passed here needs that
// constructor and must derive from TID_Object.
template <class TClass>
TID_Object* New_From_XML(const TXML_Node& ANode, const std::string& ADir_Files) {
  return new TClass(ANode, ADir_Files);
}
}  // namespace

void Register_Structure_Classes() {
  // In each call the key string and the template argument name the same class, so a class added
  // later needs both spelled alike.
  Register_XML_Class("TS_Unit", New_From_XML<TS_Unit>);
  Register_XML_Class("TS_Conversion", New_From_XML<TS_Conversion>);
  Register_XML_Class("TS_File_Type", New_From_XML<TS_File_Type>);
  Register_XML_Class("TS_Table_Type", New_From_XML<TS_Table_Type>);
  Register_XML_Class("TS_Series_Type", New_From_XML<TS_Series_Type>);
  Register_XML_Class("TS_Object_Type", New_From_XML<TS_Object_Type>);
  Register_XML_Class("TS_Attribute", New_From_XML<TS_Attribute>);
  Register_XML_Class("TS_Link_Type", New_From_XML<TS_Link_Type>);
  Register_XML_Class("TRM_Right_Object_Type", New_From_XML<TRM_Right_Object_Type>);
  Register_XML_Class("TRM_Right_Object", New_From_XML<TRM_Right_Object>);
  Register_XML_Class("TRM_Right_Attribute", New_From_XML<TRM_Right_Attribute>);
  Register_XML_Class("TRM_User", New_From_XML<TRM_User>);
  Register_XML_Class("TRM_Users_Group", New_From_XML<TRM_Users_Group>);
  Register_XML_Class("TRM_Users_Group_User", New_From_XML<TRM_Users_Group_User>);
  Register_XML_Class("TS_Task", New_From_XML<TS_Task>);
}
