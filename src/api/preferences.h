// Public header of the preferences family: the values of "Preferences.ini"
// and the dates written in the configured formats; the placeholder of the
// temporary folder in stored paths.
#pragma once

#include "foundation/preferences.h"
#include "foundation/temp_folders.h"
