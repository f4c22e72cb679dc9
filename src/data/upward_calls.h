// Calls from the data layer into layers above it (models, requirement lists,
// workflow...), each filled by its layer in its Load
// (foundation/upward/upward_entries.h; the table of every entry is
// docs/upward-calls.md). An entry of a layer not built yet does what its
// comment says.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/upward/upward_entries.h"
#include "lumden/model_events.h"
#include <string>

class TObjectList;
#include <vector>

class TS_Object;

struct TData_Upward_Calls {
  // --- the analysis layer

  // Runs the model applications bound to an event (a TEvent: eOn_Object_Created,
  // eOn_Object_Moved...) for an object of a type, restricted to the attributes
  // given (none: no filter), and returns their joined result text. Empty: no
  // model application exists without that layer's models.
  TUpward_Entry<std::string(int32_t AEvent, int32_t AID_Object_Type, int32_t AID_Object,
                            const std::vector<int32_t>& AID_Attributes)>
      Execute_Model_Applications{"Data_Upward_Calls().Execute_Model_Applications", "analysis", ueNothing};
  // The name of a requirement list, shown for the actions on one. Empty: no
  // requirement list exists without that layer, and the name is left empty.
  TUpward_Entry<std::string(int32_t AID_Requirement_List)> Get_Requirement_List_Name{
      "Data_Upward_Calls().Get_Requirement_List_Name", "analysis", ueNothing};
  // Runs the model applications of the event (eOn_Object_Removed: objects put
  // into the trash) for the type on the listed objects (borrowed), each application
  // in turn on each object in turn. Empty: no model application exists.
  TUpward_Entry<void(int32_t AEvent, int32_t AID_Object_Type, TObjectList* AOL_Object)>
      Execute_Model_Applications_On_Objects{"Data_Upward_Calls().Execute_Model_Applications_On_Objects", "analysis",
                                            ueNothing};

  // --- the exchange layer

  // Imports the values built for a copy by duplication settings (borrowed):
  // new objects always created, objects read in mixed mode, model
  // applications run when asked; returns the writes' result text. Empty: the
  // copy's values would be lost, so it raises EDev "not available yet".
  TUpward_Entry<std::string(TObjectList* AOL_Data, bool AModel_Applications)> Import_Duplicated_Data{
      "Data_Upward_Calls().Import_Duplicated_Data", "exchange", ueNot_Available};

  // --- the exchange layer

  // Produces the report of the first extraction document of the object's type
  // (invisible ones included) whose library model is AID_Model, for the object
  // alone, at APath followed by ".doc" for the Word kinds, ".xls" for the
  // others; returns that path, "" when no document matches. Empty: "", no
  // report can be made without that layer.
  TUpward_Entry<std::string(TS_Object* AObject, int32_t AID_Model, const std::string& APath)> Extract_Library_Report{
      "Data_Upward_Calls().Extract_Library_Report", "exchange", ueNothing};

  // --- the workflow layer

  // Starts the workflow processes of an object's type for a new or
  // unfoldered object, and ends the process instances of an object deleted or
  // turned into a folder. Empty: no workflow session exists without that
  // layer, so there is nothing to start or end.
  TUpward_Entry<void(int32_t AID_Object_Type, int32_t AID_Object)> Start_WF_Processes_Of_Object{
      "Data_Upward_Calls().Start_WF_Processes_Of_Object", "workflow", ueNothing};
  TUpward_Entry<void(int32_t ATD, int32_t AID)> Start_WF_Kill_Object_Instances{
      "Data_Upward_Calls().Start_WF_Kill_Object_Instances", "workflow", ueNothing};
};

// Survives state resets: it describes the library's code, not the session.
TData_Upward_Calls& Data_Upward_Calls();
