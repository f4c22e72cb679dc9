// What a user did, as the action log records it (one byte in MD_Action.iType).
#pragma once

#include <cstdint>

enum TLog_Action_Type : uint8_t {
  latAdd = 0,
  latModif = 1,
  latDel = 2,
  latOpening = 3,  // of a session
  latClosing = 4,  // of a session
  latBrowsing = 5,
  latMCS = 6,  // a selection
  latExportation = 7,
  latExtraction = 8,
  latDM = 9,  // a statistical treatment
  latCurve_Superposition = 10,
  latTextSearch = 11,
};
