/*
 * Keeps, in Data_State, a map from kind number to a pair of factories; registering a kind again
 * replaces the earlier entry. The lookups raise ETD_Not_Handled, naming the caller, when the kind
 * is missing or lacks the factory asked for.
 */
#include "data/objects/object_kinds.h"

#include <utility>

#include "data/data_state.h"
#include "foundation/helpers/coded_error.h"

namespace {
const TObject_Kind* Find_Kind(int32_t AKind) {
  const auto& Kinds = Data_State().Object_Kinds;
  auto It = Kinds.find(AKind);
  return It == Kinds.end() ? nullptr : &It->second;
}
}  // namespace

void Register_Object_Kind(int32_t AKind, TObject_Kind AObject_Kind) {
  Data_State().Object_Kinds[AKind] = std::move(AObject_Kind);
}

void Register_Base_Object_Kind() {
  Register_Object_Kind(iTD_Object, {[] { return std::make_unique<TS_Object>(); },
                                    [](const TADOQuery& AQuery) { return std::make_unique<TS_Object>(AQuery); }});
}

std::unique_ptr<TS_Object> New_Empty_Object(int32_t AKind, const char* AFunction_Name) {
  const TObject_Kind* pKind = Find_Kind(AKind);
  if (!pKind || !pKind->New_Empty) throw ETD_Not_Handled(AFunction_Name, AKind);
  return pKind->New_Empty();
}

void Check_Object_Kind_From_Rows(int32_t AKind, const char* AFunction_Name) {
  const TObject_Kind* pKind = Find_Kind(AKind);
  if (!pKind || !pKind->New_From_Row) throw ETD_Not_Handled(AFunction_Name, AKind);
}

std::unique_ptr<TS_Object> New_Object_From_Row(int32_t AKind, const TADOQuery& AQuery, const char* AFunction_Name) {
  Check_Object_Kind_From_Rows(AKind, AFunction_Name);
  // The check above raises unless the kind and its row factory exist, so Find_Kind is not null
  // here.
  return Find_Kind(AKind)->New_From_Row(AQuery);
}
