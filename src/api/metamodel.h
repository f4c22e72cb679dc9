// Public header of the metamodel family: object types, attributes and link
// types, their deletion, type names and counts.
#pragma once

#include "structure/attributes.h"
#include "structure/link_types.h"
#include "structure/metamodel_functions.h"
#include "structure/object_types.h"
