// Identifiers of objects not yet written to the database.
#pragma once

#include <cstdint>

// -1, -2, -3... over the life of the process (back to -1 when the library
// loads); EDev once every negative identifier has been handed out.
int32_t Get_Next_Temporary_ID();
