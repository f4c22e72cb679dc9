// Choice guides inside the library: the deletions by guide or object type,
// and the registration of the guides at the analysis layer's load.
#pragma once

#include <cstdint>

#include "foundation/database/row_description.h"
#include "lumden/choice_guides.h"

// The rows of guides, questions and answers, in the order their readers take.
const TRow_Description<TCG_Choice_Guide>& Choice_Guide_Row();
const TRow_Description<TCG_Question>& Question_Row();
const TRow_Description<TCG_Answer>& Answer_Row();

// -19: the guide AID with the lists of the guide, its questions and their
// answers; -1: every guide of the object type AID (its lists are the
// caller's); EDelete_Function for any other code. One nested transaction.
void Delete_Choice_Guides(int32_t ATD, int32_t AID);

// The structure cache's section of guides and the structure layer's entry.
void Register_Choice_Guides();
