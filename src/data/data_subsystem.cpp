#include "data/data_subsystem.h"

#include <utility>

#include "data/action_log.h"
#include "data/data_state.h"
#include "data/log_section.h"
#include "data/object_kinds.h"
#include "data/object_lifecycle.h"
#include "data/objects.h"
#include "foundation/sort_codes.h"
#include "foundation/subsystems.h"
#include "foundation/xml_factory.h"
#include "structure/upward_calls.h"

namespace {
// The structure layer's calls that the data layer answers.
void Fill_Structure_Upward_Calls() {
  TStructure_Upward_Calls& Calls = Structure_Upward_Calls();
  // An object type's or an information attribute's objects go for good, with
  // their sources and whole cascade.
  Calls.Delete_Objects = [](int32_t ATD, int32_t AID) { Delete_Object(AID, ATD, true, true); };
}

void Load_Data_Layer() {
  Reset_Data_State();
  Fill_Structure_Upward_Calls();
  Register_Log_Section();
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
  Data.Handle_Action = Handle_Action;
  Register_Subsystem(std::move(Data));
}
