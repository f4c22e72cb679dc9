// The importation inside the library: the object manager, the run and the
// XML entry points of lumden/importation.h.
#pragma once

#include "lumden/importation.h"

// Raises EXML_LUMDEN (1536), naming the object, the attribute and the text,
// for the first number of a decimal or a date value under the root ("Obj"
// or "Data") that does not read: too large or too small for a double,
// hexadecimal, or no number at all. A blank text counts as no number given.
// AID_Object is the object the root's import gives a value or an object
// without one.
void Check_Value_Numbers(const TXML_Node& ARoot, int32_t AID_Object);

// Fills the analysis layer's entries through which a model's XML outputs are
// imported.
void Register_Importation();
