// The data layer's process-wide state, in one object. Each part of the layer
// adds its members here (its registries of kinds, its session lists) and
// frees them in Reset_Data_State, which the layer's unload step runs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "data/objects/object_kinds.h"
#include "data/values/value_kinds.h"
#include "foundation/database/nested_transactions.h"
#include "platform/database/ado_query.h"
#include "platform/text/date_time.h"

// What a creation leaves known to the next one under the same parent and of
// the same type, as long as nothing else ran on the main connection in the
// same transaction (a series of creations): the parent's row, or the type's,
// locked and there, the parent's has-children flag set, the type's names
// locked, and the siblings' next order. The locks (on the embedded file, its
// write lock) hold until the transaction ends, so no other writer changed
// those meanwhile: reading them again would find the same.
struct TCreation_Memo {
  TDB_Work_Mark Mark;
  int32_t iID_Parent = 0;
  int32_t iID_OT = 0;
  int32_t iNext_Order = 0;
};

struct TData_State {
  TData_State();
  ~TData_State();
  TData_State(const TData_State&) = delete;
  TData_State& operator=(TData_State&&);

  // The classes that object loaders build, by kind (object_kinds.h); filled
  // at the layer's load.
  std::map<int32_t, TObject_Kind> Object_Kinds;
  // Every kind of value (value_kinds.h), filled when the layer loads.
  TValue_Kind_Registry Value_Kinds;

  // When the session opened (its opening action), 0 until then: a closing
  // records the days since.
  TDateTime fDate_Session_Opening = 0;
  // The value writes' statements by SQL text, kept prepared on the main
  // connection (data_value_base.cpp): a large write prepares each once.
  std::unordered_map<std::string, std::unique_ptr<TADOQuery>> Value_Statements;
  // The last creation's memo (object_creation.cpp).
  TCreation_Memo Creation_Memo;
};

TData_State& Data_State();

// Frees what the state holds and returns it to its load-time values (the
// layer's unload step; tests).
void Reset_Data_State();
