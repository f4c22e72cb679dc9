// Where an action of a user comes from; the calling context of a session is one of these.
#pragma once

#include <cstdint>

enum TLog_Action_Context : uint8_t {
  lacNone = 0,
  lacTree_Object = 1,
  lacBV = 2,
  lacTV = 3,
  lacRead_Form = 4,
  lacWrite_Form = 5,
  lacPortal = 6,
  lacMCS_Detailed_Results = 7,
  lacTextSearch_Panel = 8,
  lacKORVAL_Win = 9,  // the desktop client
  lacData_Modification = 10,
  lacRenaming = 11,
  lacTransformed_Into_Folder = 12,
  lacMoved = 13,
  lacMCS_Panel = 14,
  lacCG_Window = 15,
  lacMA = 16,
  lacBrowsing_History = 17,
  lacDev = 18,  // outside developers
  lacAdministration = 19,
  lacKORVAL_Web = 20,  // the web server side
  lacExportation = 21,
  lacExtraction = 22,
};
