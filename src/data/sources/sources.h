// Sources, tracking rows and information objects: the public declarations,
// and what only the library uses.
#pragma once

#include <cstdint>

#include "foundation/database/row_description.h"
#include "lumden/sources.h"
#include "lumden/type_codes.h"

// The columns of MD_Source, which the source readers select and a source
// inserts (a stored source never changes: it is deleted, or stays).
const TRow_Description<TMD_Source>& Source_Row();

// The keys a source's row and object have once its write has run, already
// inside the caller's transaction (the source itself takes them only when
// the outermost transaction commits): the value writer needs them for the
// tracking rows it inserts in the same transaction.
struct TSource_Keys {
  int32_t ID = 0;
  int32_t ID_Object_Source = 0;
};
// TMD_Source::Write, giving those keys.
TSource_Keys Write_Source(TMD_Source& ASource);

// Applies the information's pending action in one nested transaction: dbaAdd
// creates the information object ("Information de la Caractéristique
// <attribute>", last at the root of the information object type); dbaDel
// deletes it for good with its associative objects. Both then point the
// attribute and its inherited copies to it (0 after a deletion). The
// identifier and the action after the write reach the information, and the
// cached attributes their reference, when the outermost transaction commits.
void Write_Information(TMD_Information& AInformation);

// Sort codes 20 (object, attribute, key) and 21 (attribute, object, key) of
// TVACBOA objects; other objects sort first, as equal.
int Compare_VACBOA_Object(TObject* A, TObject* B);
int Compare_VACBOA_Attribute(TObject* A, TObject* B);

// At the layer's load: the XML constructor of sources and sort codes 20 and 21.
void Register_Sources();
