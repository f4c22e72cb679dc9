// Languages inside the library: the public declarations and the start-up reading of the language list.
#pragma once

#include "lumden/languages.h"

// Empties the installation's language list (Structure_State) and reads every
// T_Language row into it, sorted by identifier. A start-up step.
void Load_Languages();
