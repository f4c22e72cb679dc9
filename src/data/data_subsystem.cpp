#include "data/data_subsystem.h"

#include <memory>
#include <utility>

#include "data/attribute_sets/attribute_sets.h"
#include "data/business_views/business_views.h"
#include "data/calendar/calendar_attributes.h"
#include "data/log/action_log.h"
#include "data/data_manager/business_reach.h"
#include "data/data_state.h"
#include "data/values/link_values.h"
#include "data/log/log_section.h"
#include "data/objects/object_kinds.h"
#include "data/objects/object_lifecycle.h"
#include "data/objects/objects.h"
#include "data/sources/sources.h"
#include "data/tables/data_tables.h"
#include "data/values/value_kinds.h"
#include "data/reading/value_reader.h"
#include "data/upward_calls.h"
#include "data/values/value_tables.h"
#include "foundation/objects/sort_codes.h"
#include "foundation/login/login_calls.h"
#include "foundation/subsystems.h"
#include "foundation/upward/foundation_upward_calls.h"
#include "foundation/xml/xml_factory.h"
#include "structure/upward_calls.h"

namespace {
// The structure layer's calls that the data layer answers.
void Fill_Structure_Upward_Calls() {
  TStructure_Upward_Calls& Calls = Structure_Upward_Calls();
  // An object type's or an information attribute's objects go for good, with
  // their sources and whole cascade.
  Calls.Delete_Objects = [](int32_t ATD, int32_t AID) { Delete_Object(AID, ATD, true, true); };
  // A user's object, renamed with the user.
  Calls.Rename_Object = [](const std::string& AName, int32_t AID_OT_User, int32_t AID_Object) {
    Rename_Object(AName, AID_OT_User, AID_Object, false, "");
  };
  // An attribute's or an object type's values, through the value tables' routines.
  Calls.Delete_Data = [](int32_t ATD, int32_t AID) { Delete_Stored_Values(AID, ATD); };
  // A series type's deletion takes its series and their cells with it.
  Calls.Delete_Series_Values = [](int32_t AID_Series_Type) { Delete_Donnee_Colonne(AID_Series_Type, iTD_Series_Type); };
}

// Login's: a directory user's object, created straight in the object tree
// (its key is needed inside the login's transaction).
void Fill_Login_Calls() {
  Login_Calls().Create_User_Object = [](int32_t AID_OT_User, const std::string& AName) {
    int32_t iKey = 0;
    std::unique_ptr<TS_Object> pObject(
        Create_Object_In_DB_With_Key(AName, 0, AID_OT_User, 0, false, -1, otNone, true, iTD_Object, iKey));
    return iKey;
  };
}

void Load_Data_Layer() {
  Reset_Data_State();
  Fill_Structure_Upward_Calls();
  Fill_Login_Calls();
  // The foundation's: login's opening and closing of the session go to the action log.
  Foundation_Upward_Calls().Handle_Action = Handle_Action;
  Register_Value_Kinds();
  // Associative objects are created empty only; objects with their values
  // (kind -52) empty and from rows.
  Register_Object_Kind(iTD_Object_Associative, {[] { return std::make_unique<TS_Object_Associative>(); }, nullptr});
  Register_Object_Kind(iTD_Object_Data, {[] { return std::make_unique<TS_Object_Data>(); },
                                         [](const TADOQuery& AQuery) -> std::unique_ptr<TS_Object> {
                                           return std::make_unique<TS_Object_Data>(AQuery);
                                         }});
  // Events (kind -53) empty and from rows.
  Register_Event_Kind();
  Register_XML_Class("TS_Object_Data", [](const TXML_Node& ANode, const std::string& ADir_Files) -> TID_Object* {
    return new TS_Object_Data(ANode, ADir_Files);
  });
  Register_Log_Section();
  // Attribute sets: their XML classes, sort code 22, their cache section and
  // the structure layer's entries for them.
  Register_Attribute_Sets();
  // Business-view objects (kind -54).
  Register_Business_Views();
  Register_Base_Object_Kind();
  Register_Sort_Comparator(iSort_Object_Type_Then_ID, Compare_OT_ID);
  Register_Sources();
  // Values by object, attribute, key (the readers' order) and by attribute, object, key.
  Register_Sort_Comparator(iSort_Data_Object_Attribute, Compare_Data_Object_Attribute);
  Register_Sort_Comparator(iSort_Data_Attribute_Object, Compare_Data_Attribute_Object);
  // Series by their series type's order, then their own.
  Register_Sort_Comparator(iSort_Series_Order, Compare_Series_Order);
  // The data manager's walk of a business group's links.
  Fill_Business_Reach();
}
}  // namespace

void Register_Data_Subsystem() {
  TSubsystem Data;
  Data.sName = "data";
  Data.Load = Load_Data_Layer;
  Data.Unload = Reset_Data_State;
  Register_Subsystem(std::move(Data));
}
