// Fills the structure layer's entry for the objects a business group reaches.
#pragma once

void Fill_Business_Reach();
