// The values of objects deleted with them, through the value delete routines
// once the values part registers them, else row by row in each value table.
#pragma once

#include <cstdint>

// Every stored value of the object (ATD -3): its links both ways, then the
// rows of each value table.
void Delete_Object_Values(int32_t AID_Object);
