// The action log inside the library: the public declarations, the delete
// function of logs and the line of an action in the exported text.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/database/row_description.h"
#include "lumden/action_log.h"
#include "lumden/type_codes.h"

// The columns of MD_Log, which the logs' reader selects and TMD_Log writes.
const TRow_Description<TMD_Log>& Log_Row();

// Type code -55: deletes the MD_Log row, in a nested transaction of its own;
// the log's actions stay. EDelete_Function for another code.
void Delete_Log(int32_t ATD, int32_t AID);

// Columns 0 to 7 of the action joined by the separator, empty ones included.
std::string Get_Action_Line(TMD_Action& AAction, const std::string& ASeparator);


// The condition that a reader's filters give its statement, from "WHERE":
// generated parameter names only, the values bound apart.
std::string Action_Condition(const TMD_Action_Exportater& AReader);
