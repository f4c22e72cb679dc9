// Queries kept across calls by their text: the same query again, which runs
// right after one of its runs failed, after its table was made anew, and on
// the session's new main connection.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/database/db_session.h"
#include "foundation/database/kept_queries.h"
#include "foundation/database/query_layer.h"
#include "platform/exception.h"
#include "support/case_names.h"
#include "support/session_on_database.h"

namespace {

class Kept_Queries : public ::testing::TestWithParam<TTest_Backend> {
 protected:
  void SetUp() override {
    Database = std::make_unique<TTest_Database>(GetParam());
    LUMDEN_REQUIRE_DATABASE(*Database);
    Open_Session_On(*Database);
    Make_Table("K INT PRIMARY KEY, V VARCHAR(20)");
  }
  void TearDown() override {
    if (!IsSkipped()) Get_Main_Connection().Execute("DROP TABLE Kept_Test");
    Reset_DB_Session();
  }

  static void Make_Table(const std::string& AColumns) {
    Get_Main_Connection().Execute("CREATE TABLE Kept_Test (" + AColumns + ")");
  }
  static void Insert(int AKey, const std::string& AValue) {
    TADOQuery& Query = Kept_Query("INSERT INTO Kept_Test (K, V) VALUES (:pK, :pV)");
    Set_Param_Integer(Query, "pK", AKey, false);
    Set_Param_String(Query, "pV", AValue);
    Exec_SQL(Query, nullptr, true);
  }
  static std::string Value_Of(int AKey) {
    TADOQuery& Query = Kept_Query("SELECT V FROM Kept_Test WHERE K = :pK");
    Set_Param_Integer(Query, "pK", AKey, false);
    Query.Open();
    const std::string sValue = Query.Eof() ? "<none>" : Query.Fields(0).AsString();
    Query.Close();
    return sValue;
  }

  std::unique_ptr<TTest_Database> Database;
};

TEST_P(Kept_Queries, One_Query_Per_Text_Runs_Again_After_A_Failure_A_New_Table_And_A_New_Connection) {
  const std::string sText = "SELECT V FROM Kept_Test WHERE K = :pK";
  TADOQuery* pFirst = &Kept_Query(sText);
  EXPECT_EQ(&Kept_Query(sText), pFirst) << "the same query for the same text";
  TADOConnection& Main = Get_Main_Connection();
  const int64_t iPrepared = Main.Nb_Prepared_Statements();
  Insert(1, "a");
  EXPECT_EQ(Value_Of(1), "a");
  // A run refused by the database, then the same query with other values.
  EXPECT_THROW(Insert(1, "b"), EDatabaseError);
  Insert(2, "c");
  EXPECT_EQ(Value_Of(1), "a");
  EXPECT_EQ(Value_Of(2), "c");
  EXPECT_EQ(Value_Of(3), "<none>");
  EXPECT_LE(Main.Nb_Prepared_Statements() - iPrepared, 3) << "prepared once each, and again after the failure";

  // The table made anew, its columns in another order.
  Main.Execute("DROP TABLE Kept_Test");
  Make_Table("V VARCHAR(20), K INT PRIMARY KEY");
  EXPECT_EQ(Value_Of(2), "<none>");
  Insert(5, "e");
  EXPECT_EQ(Value_Of(5), "e");

  // The session's connections replaced: the text's query runs on the new main one.
  Open_Session_On(*Database);
  Insert(6, "f");
  EXPECT_EQ(Value_Of(5), "e");
  EXPECT_EQ(Value_Of(6), "f");
  EXPECT_EQ(Kept_Query(sText).Connection(), &Get_Main_Connection());
}

LUMDEN_ON_BOTH_BACKENDS(Kept_Queries);

}  // namespace
