// Business views inside the library: the lookups over a view's levels and
// the registration of the family (kind -54).
#pragma once

#include <cstdint>
#include <vector>

#include "data/attribute_sets/attribute_sets.h"
#include "lumden/business_views.h"


// Borrowed: the level of the view with that key, nullptr when none.
TS_Attribute_Set_Level* Find_Level(TS_Attribute_Set& AView, int32_t AID_Level);
// The levels directly below AID_Level (0: the top levels), in list order.
std::vector<TS_Attribute_Set_Level*> Child_Levels(TS_Attribute_Set& AView, int32_t AID_Level);

// Kind -54 in the object kinds.
void Register_Business_Views();
