/*
 * Looks up or builds a kept query in a map keyed by its SQL text.
 */
#include "foundation/database/kept_queries.h"

#include "foundation/database/db_session.h"
#include "foundation/database/query_layer.h"
#include "foundation/startup/session_state.h"
#include "platform/database/ado_query.h"

TADOQuery& Kept_Query(const std::string& ASQL) { return Kept_Query_In(Foundation_State().Kept_Queries, ASQL); }

TADOQuery& Kept_Query_In(TKept_Queries& AQueries, const std::string& ASQL) {
  // operator[] inserts an empty pointer for a new text. The test below then builds the query, and
  // the reference lets it replace the stored one in place.
  std::unique_ptr<TADOQuery>& Query = AQueries[ASQL];
  // A query whose connection was freed has none left.
  if (!Query || Query->Connection() != &Get_Main_Connection()) {
    Query = Create_Query();
    Query->Set_SQL(ASQL);
  }
  return *Query;
}
