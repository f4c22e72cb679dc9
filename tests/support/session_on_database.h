// The session's main and archived-files connections, both on a test database.
#pragma once

#include "foundation/database/db_session.h"
#include "foundation/database/query_layer.h"
#include "support/test_database.h"

inline void Open_Session_On(const TTest_Database& ADatabase) {
  Set_Session_Connections(Open_ADO_Connection(ADatabase.Connection_String(), ADatabase.Kind()),
                          Open_ADO_Connection(ADatabase.Connection_String(), ADatabase.Kind()));
}
