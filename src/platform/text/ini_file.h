// The public declarations, which hosts include as "lumden/ini_file.h".
#pragma once

#include "lumden/ini_file.h"
