// The public declarations, and what stays inside the library.
#pragma once

#include <cstdint>

#include "lumden/tasks.h"

// In one nested transaction, the S_Task row of the task AID (type code -58
// only: EDelete_Function otherwise).
void Delete_Task(int32_t ATD, int32_t AID);
// In one nested transaction, the tasks of the users group AID_Users_Group.
void Delete_Tasks_Of_Users_Group(int32_t AID_Users_Group);
