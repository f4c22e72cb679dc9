// A fresh database of the test's backend (TEST_P over TTest_Backend) with a
// table of dates, T_Dates (ID_T, dDate), and the database's own text of a
// stored date.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/database/ado_connection.h"
#include "platform/database/ado_query.h"
#include "support/test_database.h"

class TDates_Table : public ::testing::TestWithParam<TTest_Backend> {
 protected:
  void SetUp() override {
    Database = std::make_unique<TTest_Database>(GetParam());
    LUMDEN_REQUIRE_DATABASE(*Database);
    Connection = Database->Open();
    Connection->Execute("CREATE TABLE T_Dates (ID_T int NOT NULL PRIMARY KEY, dDate datetime NULL)");
  }
  bool On_MariaDB() const { return GetParam() == TTest_Backend::MariaDB; }

  // The row's date as the database itself writes it as text ("" for NULL).
  std::string Database_Text(int AID) const {
    TADOQuery Select(Connection.get());
    Select.Set_SQL("SELECT " + Database->As_Text("dDate") + " FROM T_Dates WHERE ID_T = " + std::to_string(AID));
    Select.Open();
    return Select.Fields(0).AsString();
  }

  std::unique_ptr<TTest_Database> Database;
  std::unique_ptr<TADOConnection> Connection;
};
