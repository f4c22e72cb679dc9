/*
 * Runs SQL statements whose parameters are all integers and binds only the parameters that the
 * text names. Each call builds a new query, except Read_Kept_Integer, which reuses a kept query
 * and closes it after reading. Single reads report false when there is no row or the value is
 * NULL.
 */
#include "data/objects/object_statements.h"

#include "foundation/database/kept_queries.h"
#include "foundation/database/query_layer.h"

namespace {
void Bind(TADOQuery& AQuery, TInt_Params AParams) {
  // A condition chosen by the caller may leave a parameter out (a root has no parent).
  for (const auto& [sName, iValue] : AParams)
    if (AQuery.Has_Param(sName)) Set_Param_Integer(AQuery, sName, iValue, false);
}

std::unique_ptr<TADOQuery> Prepared(const std::string& ASQL, TInt_Params AParams) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Bind(*Query, AParams);
  return Query;
}

bool First_Integer(TADOQuery& AQuery, int32_t& AValue) {
  AQuery.Open();
  // On false, AValue is left as it was.
  if (AQuery.Eof() || AQuery.Fields(0).IsNull()) return false;
  AValue = AQuery.Fields(0).AsInteger();
  return true;
}
}  // namespace

int32_t Exec_Statement(const std::string& ASQL, TInt_Params AParams) {
  return Exec_SQL(*Prepared(ASQL, AParams), nullptr, true);
}

std::vector<int32_t> Read_Integers(const std::string& ASQL, TInt_Params AParams) {
  std::vector<int32_t> Values;
  auto Query = Prepared(ASQL, AParams);
  for (Query->Open(); !Query->Eof(); Query->Next())
    Values.push_back(Query->Fields(0).IsNull() ? 0 : Query->Fields(0).AsInteger());
  return Values;
}

bool Read_Integer(const std::string& ASQL, TInt_Params AParams, int32_t& AValue) {
  return First_Integer(*Prepared(ASQL, AParams), AValue);
}

bool Read_Kept_Integer(const std::string& ASQL, TInt_Params AParams, int32_t& AValue) {
  TADOQuery& Query = Kept_Query(ASQL);
  Bind(Query, AParams);
  const bool bFound = First_Integer(Query, AValue);
  // Closing lets the next call rebind and reopen the same kept query.
  Query.Close();
  return bFound;
}
