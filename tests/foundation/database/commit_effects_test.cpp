// What writes register for the outermost commit of the main connection: run
// in order at that commit, dropped by a rollback, forgotten with their object.
#include <gtest/gtest.h>

#include <string>

#include "foundation/database/nested_transactions.h"
#include "support/session_on_database.h"

namespace {
class Commit_Effects : public ::testing::TestWithParam<TTest_Backend> {
 protected:
  void SetUp() override {
    Database = std::make_unique<TTest_Database>(GetParam(), false);
    LUMDEN_REQUIRE_DATABASE(*Database);
    Open_Session_On(*Database);
  }
  void TearDown() override { Reset_DB_Session(); }
  void Record(const void* AOwner, const std::string& AWhat) {
    DB_On_Commit(AOwner, [this, AWhat] { sDone += AWhat; });
  }
  std::unique_ptr<TTest_Database> Database;
  std::string sDone;
  int iA = 0, iB = 0;
};

TEST_P(Commit_Effects, Run_In_Order_At_The_Outermost_Commit_Only) {
  Record(&iA, "now ");  // outside a transaction: at once
  EXPECT_EQ(sDone, "now ");
  DB_BeginTrans();
  Record(&iA, "1");
  DB_BeginTrans();
  Record(&iB, "2");
  DB_CommitTrans();
  EXPECT_EQ(sDone, "now ") << "an inner commit decides nothing";
  Record(&iA, "3");
  DB_CommitTrans();
  EXPECT_EQ(sDone, "now 123");
  EXPECT_TRUE(DB_Session().Commit_Effects.empty());
}

TEST_P(Commit_Effects, A_Rollback_Drops_Them_And_A_Freed_Owner_Forgets_Its_Own) {
  DB_BeginTrans();
  Record(&iA, "a");
  DB_BeginTrans();
  Record(&iB, "b");
  DB_RollbackTrans();  // inner: forgets b
  DB_RollbackTrans();
  EXPECT_EQ(sDone, "");
  EXPECT_TRUE(DB_Session().Commit_Effects.empty());

  DB_BeginTrans();
  Record(&iA, "a");
  Record(&iB, "b");
  Record(&iA, "c");
  DB_Forget_Commit_Effects(&iA);
  DB_CommitTrans();
  EXPECT_EQ(sDone, "b");
}

TEST_P(Commit_Effects, A_Rolled_Back_Inner_Level_Forgets_Its_Own_And_Keeps_The_Others) {
  DB_BeginTrans();
  Record(&iA, "a");
  DB_BeginTrans();
  Record(&iB, "b");
  DB_BeginTrans();
  Record(&iA, "c");
  DB_CommitTrans();  // c now belongs to b's level
  DB_RollbackTrans();  // b's level goes, with c
  DB_BeginTrans();
  Record(&iB, "d");
  DB_CommitTrans();
  Record(&iA, "e");
  DB_CommitTrans();
  EXPECT_EQ(sDone, "ade");
}

LUMDEN_ON_BOTH_BACKENDS(Commit_Effects);
}  // namespace
