// What every structure write shares: its nested transaction, the memory
// effects it registers for the outermost commit, and the reading of columns
// by the NULL rules.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "foundation/objects/base_objects.h"
#include "foundation/database/db_session.h"
#include "foundation/database/nested_transactions.h"
#include "platform/database/ado_query.h"
#include "platform/text/ustring.h"

// Runs AWrite in one nested transaction: rolls back and raises again on failure.
template <class TWrite>
void Write_In_Transaction(TWrite&& AWrite) {
  DB_BeginTrans();
  try {
    AWrite();
  } catch (...) {
    DB_RollbackTrans();
    throw;
  }
  DB_CommitTrans();
}

// The identifier and pending action the object gets once the write commits.
inline void Commit_Write(TID_Object* AObject, int32_t AID, TDB_Action AAction) {
  DB_On_Commit(AObject, [AObject, AID, AAction] {
    AObject->ID = AID;
    AObject->iAction = AAction;
  });
}

// Pending action after a successful write of that action.
inline TDB_Action Action_After_Write(TDB_Action AAction) { return AAction == dbaDel ? dbaDel : dbaNone; }

// A NULL number is NaN, never 0.
inline double Field_Float(const TADOField& AField) {
  return AField.IsNull() ? std::numeric_limits<double>::quiet_NaN() : AField.AsFloat();
}
// A NULL date is NaN, never 0 (the date 1899-12-30).
inline double Field_Date(const TADOField& AField) {
  return AField.IsNull() ? std::numeric_limits<double>::quiet_NaN() : AField.AsDateTime();
}
// An integer boolean: any value other than 0 is true, and NULL is false.
inline bool Field_Flag(const TADOField& AField) { return !AField.IsNull() && AField.AsInteger() != 0; }
inline std::string Field_Trimmed(const TADOField& AField) { return Trim(AField.AsString()); }
