// Public header of the translations family: languages and the translations
// of structure items' names and descriptions.
#pragma once

#include "structure/languages.h"
#include "structure/translations.h"
