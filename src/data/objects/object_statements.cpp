#include "data/objects/object_statements.h"

#include "foundation/database/query_layer.h"

namespace {
std::unique_ptr<TADOQuery> Prepared(const std::string& ASQL, TInt_Params AParams) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  // A condition chosen by the caller may leave a parameter out (a root has no parent).
  for (const auto& [sName, iValue] : AParams)
    if (Query->Has_Param(sName)) Set_Param_Integer(*Query, sName, iValue, false);
  return Query;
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
  auto Query = Prepared(ASQL, AParams);
  Query->Open();
  if (Query->Eof() || Query->Fields(0).IsNull()) return false;
  AValue = Query->Fields(0).AsInteger();
  return true;
}
