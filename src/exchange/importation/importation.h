// The importation inside the library: the object manager, the run and the
// XML entry points of lumden/importation.h.
#pragma once

#include "lumden/importation.h"

// Fills the analysis layer's entries through which a model's XML outputs are
// imported.
void Register_Importation();
