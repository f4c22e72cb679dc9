// The public declarations, and what stays inside the library.
#pragma once

#include <cstdint>

#include "lumden/link_types.h"

template <class TClass>
class TRow_Description;

// S_Link_Type: the row every reader of link types selects and every write binds.
const TRow_Description<TS_Link_Type>& Link_Type_Row();

// In one nested transaction: -8 the link type AID and its links; -4 the link
// type of the attribute AID with its links, once no other attribute that is
// not inherited uses it; -1 every link type from or to the object type AID
// with their links. EDelete_Function naming -8 for another code.
void Delete_Link_Type(int32_t AID, int32_t ATD);
