// Kept for includes written before the public tree: every public declaration.
#pragma once

#include "lumden/lumden.h"
