#include "data/data_subsystem.h"

#include <utility>

#include "data/data_state.h"
#include "data/object_kinds.h"
#include "data/objects.h"
#include "data/value_kinds.h"
#include "data/value_tables.h"
#include "foundation/sort_codes.h"
#include "foundation/subsystems.h"
#include "foundation/xml_factory.h"
#include "structure/upward_calls.h"

namespace {
void Load_Data_Layer() {
  Reset_Data_State();
  Register_Value_Kinds();
  // A series type's deletion takes its series and their cells with it.
  Structure_Upward_Calls().Delete_Series_Values = [](int32_t AID_Series_Type) {
    Delete_Donnee_Colonne(AID_Series_Type, -101);
  };
  Register_Base_Object_Kind();
  Register_Sort_Comparator(23, Compare_OT_ID);
  Register_XML_Class("TS_Object", [](const TXML_Node& ANode, const std::string& ADir_Files) -> TID_Object* {
    return new TS_Object(ANode, ADir_Files);
  });
}
}  // namespace

void Register_Data_Subsystem() {
  TSubsystem Data;
  Data.sName = "data";
  Data.Load = Load_Data_Layer;
  Data.Unload = Reset_Data_State;
  Register_Subsystem(std::move(Data));
}
