// Calls from the structure layer into layers above it. The structure layer
// owns this registry and calls each entry at its place in a cascade; the layer
// that implements the call fills it when it registers itself. Until then an
// entry is empty and the call does nothing: each entry says why that loses
// nothing.
#pragma once

#include <cstdint>
#include <functional>

// A deletion in a higher layer: the type code says what the identifier names
// (-1 an object type, -4 an attribute, -3 an object), as the delete functions do.
using TUpward_Delete = std::function<void(int32_t ATD, int32_t AID)>;

struct TStructure_Upward_Calls {
  // Deletes the table column values of a series type, before its row goes
  // (table values, data layer). Without the data layer no value exists.
  std::function<void(int32_t AID_Series_Type)> Delete_Series_Values;

  // The owners that an object type's or an attribute's deletion reaches, each
  // in its own layer. Without that layer none of its rows exists, so an empty
  // entry loses nothing.
  TUpward_Delete Delete_Exportations;          // -1 (exchange layer)
  TUpward_Delete Delete_Attribute_Sets;        // -1 (data layer)
  TUpward_Delete Delete_Attribute_Set_Levels;  // -4 (data layer)
  TUpward_Delete Delete_Extractions;           // -1 (exchange layer)
  TUpward_Delete Delete_Model_Applications;    // -1 (analysis layer)
  TUpward_Delete Delete_Requirement_Lists;     // -1 (analysis layer)
  TUpward_Delete Delete_Choice_Guides;         // -1 (analysis layer)
  TUpward_Delete Delete_Bookmarks;             // -4 (exchange layer)
  TUpward_Delete Delete_Objects;               // -1 every object of a type, -3 one object (data layer)
  TUpward_Delete Delete_Data;                  // -1 or -4: the values of the attributes (data layer)

  // Number of objects of an object type in the object tree, from the root and
  // recursively (data layer). Empty: the hint leaves the count out.
  std::function<int32_t(int32_t AID_Object_Type)> Get_Object_Nb_Of_Type;
};

// Survives state resets: it describes the library's code, not the session.
TStructure_Upward_Calls& Structure_Upward_Calls();

// Each call of the registry, doing nothing while its entry is empty.
void Call_Delete_Series_Values(int32_t AID_Series_Type);
void Call_Upward(TUpward_Delete TStructure_Upward_Calls::*AEntry, int32_t ATD, int32_t AID);
