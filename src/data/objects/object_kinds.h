// The kind registry of loaded objects: which class an object loader builds
// for the kind its caller asks (-3 objects; object data, events,
// business-view and associative objects register when their parts load). A
// kind that is not registered, or that is not built from rows, raises
// ETD_Not_Handled naming the calling function.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "lumden/objects.h"

class TADOQuery;

struct TObject_Kind {
  // A new empty object of the kind.
  std::function<std::unique_ptr<TS_Object>()> New_Empty;
  // A new object from the current row of an object query (the object column
  // order); empty for a kind that is created empty only.
  std::function<std::unique_ptr<TS_Object>(const TADOQuery&)> New_From_Row;
};

// Registers (or replaces) the kind; called by the subsystem's load.
void Register_Object_Kind(int32_t AKind, TObject_Kind AObject_Kind);
// The registered kind of objects (-3), at the data layer's load.
void Register_Base_Object_Kind();

// ETD_Not_Handled(AFunction_Name, AKind) unless the kind can be created empty.
std::unique_ptr<TS_Object> New_Empty_Object(int32_t AKind, const char* AFunction_Name);
// ETD_Not_Handled(AFunction_Name, AKind) unless the kind is built from rows.
std::unique_ptr<TS_Object> New_Object_From_Row(int32_t AKind, const TADOQuery& AQuery, const char* AFunction_Name);
// Raises as New_Object_From_Row would, before any statement runs.
void Check_Object_Kind_From_Rows(int32_t AKind, const char* AFunction_Name);
