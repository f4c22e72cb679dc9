// Choice guides inside the library: the deletions by guide or object type,
// and the registration of the guides at the analysis layer's load.
#pragma once

#include <cstdint>

#include "lumden/choice_guides.h"

// -19: the guide AID with the lists of the guide, its questions and their
// answers; -1: every guide of the object type AID (its lists are the
// caller's); EDelete_Function for any other code. One nested transaction.
void Delete_Choice_Guides(int32_t ATD, int32_t AID);

// The structure cache's section of guides and the structure layer's entry.
void Register_Choice_Guides();
