// Link values (declared in the public tree) and what the data layer adds.
#pragma once

#include <memory>

#include "data/values/data_values.h"
#include "lumden/link_values.h"
#include "platform/object_list.h"
#include "platform/text/string_list.h"

// The objects of the identifiers that the active user may read, in name
// order; a new owning list.
std::unique_ptr<TObjectList> Read_Linked_Objects(const TStringList& ASL_ID);
