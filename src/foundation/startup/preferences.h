// The preferences of the customer's "Preferences.ini", the dates written with
// them, and the counter that bounds nested model-application rounds.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/helpers/coded_error.h"
#include "foundation/log_action_context.h"
#include "lumden/preferences.h"
#include "platform/text/date_time.h"
#include "platform/export.h"

// The values; everything is 0, false or empty until the file is read, which
// is what a start-up on a database of another revision leaves.
struct TPreferences {
  // [App]
  std::string sDate_Format;
  std::string sDate_and_Hour_Format;
  bool bCopy_Resources = false;
  bool bClose_Splashscreen = false;
  bool bSecured_Mode = false;
  // [Forms]
  uint8_t iList_Ordering_Type = 0;
  uint8_t iData_Numbering_Type = 0;
  bool bBanner_Visible_By_Default = false;
  bool bDisplay_Object_Path_In_Banner = false;
  int32_t iNb_Max_Data_Displayed = 0;
  // [Extractions]
  bool bDisplay_Unit_In_Extractions = false;
  bool bExtractions_Displayed = false;
  bool bForce_Win_Extraction = false;
  // [Models_Applications]: -1 = no limit
  int32_t iNb_MA_Max_Loops = 0;
  bool bXLS_Models_Displayed = false;
  // [Business_Views]
  int32_t iNb_Max_Path = 0;
  // [Workflows], in milliseconds
  int32_t iWF_Sleep_Duration = 0;
};

// The foundation's preference state (a member of TFoundation_State).
struct TPreferences_State {
  TPreferences Values;
  // Nested write / model-application rounds under way.
  int32_t iNb_MA_Loops = 0;
};

// The preferences of the file with their defaults for every key that is
// absent or unreadable (a missing file gives the defaults). The date formats
// default to the process's format settings at the time of the call. In the
// web context (lacKORVAL_Web) bCopy_Resources is false and not read.
// Something at the path that cannot be read as a file (a folder) raises
// EFile_Missing (1).
TPreferences Read_Preferences(const std::string& APath_File_Preferences_INI, TLog_Action_Context AContext);
// Reads them into the process-wide state.
void Load_Preferences(const std::string& APath_File_Preferences_INI, TLog_Action_Context AContext);

// Called around the model applications that a write triggers. Inc raises
// ENb_MA_Loops when the maximum is not -1 and the counter would go past it;
// a raising Inc leaves the counter as it was, so only an Inc that returned is
// matched by a Dec. Dec raises ENb_MA_Loops_Negative below 0 and leaves the
// counter at 0.
void Inc_Nb_MA_Loops();
void Dec_Nb_MA_Loops();
int32_t Get_Nb_MA_Loops();
