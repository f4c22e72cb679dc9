// Row descriptions: a class written, read back, modified and deleted through
// its description, with every kind and NULL rule, on both backends; and the
// declarations a description refuses.
#include "foundation/database/row_description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/helpers/coded_error.h"
#include "platform/text/date_time.h"
#include "support/session_on_database.h"

namespace {
// The value a NULL float or date column reads as, and the value written to store NULL.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// smOn is 3 rather than 1, so the SQL checks can tell the stored enum value (iMode = 3) from a
// flag.
enum TSample_Mode : uint8_t { smOff = 0, smOn = 3 };

// One member for each column kind. ID and iAction come from TID_Object; the tests read both after
// each write.
struct TSample : public TID_Object {
  std::string sLabel;
  int32_t iCount = 0;
  TSample_Mode iMode = smOff;
  int32_t ID_Other = 0;
  double fRatio = 0;
  TDateTime fWhen = 0;
  bool bOn = false;
  // Written only on insertion, so a later update leaves the stored value as first inserted.
  int32_t iFixed = 0;
};

// Built once, as a function-local static, and shared by every test of the file. The layout test
// finds the key at position 0, then these eight columns in this order at positions 1 to 8. By what
// the tests check, a 0 in ID_Other is written as NULL and NULL reads back as 0, and iFixed is
// written only by an insertion: an update leaves its stored value as it is.
const TRow_Description<TSample>& Sample_Row() {
  using T = TSample;
  static const TRow_Description<T> Row(
      "T_Sample", {Column<&T::sLabel>("sLabel", ckText), Column<&T::iCount>("iCount", ckInteger),
                   Column<&T::iMode>("iMode", ckInteger), Column<&T::ID_Other>("ID_Other", ckInteger, nrNot_Positive),
                   Column<&T::fRatio>("fRatio", ckFloat), Column<&T::fWhen>("fWhen", ckDate),
                   Column<&T::bOn>("bOn", ckFlag), Column<&T::iFixed>("iFixed", ckInteger, nrOf_Kind, cwOn_Insert)});
  return Row;
}

// A count held as it is but stored only while the mode is on.
std::optional<int32_t> Count_While_On(const TSample& ASample) {
  // With the mode off, the getter gives no value, so the column is stored as NULL, whatever iCount
  // holds.
  if (ASample.iMode == smOff) return std::nullopt;
  return ASample.iCount;
}
// A NULL read gives no value and so sets -1. The off case of the function-column test therefore
// reads back -1, not the 5 it wrote.
void Set_Stored_Count(TSample& ASample, std::optional<int32_t> ACount) { ASample.iCount = ACount.value_or(-1); }

// Same table as Sample_Row, but only two columns, with iCount reached through the two functions
// above rather than through its member.
const TRow_Description<TSample>& Counted_Row() {
  using T = TSample;
  static const TRow_Description<T> Row(
      "T_Sample", {Column<&T::iMode>("iMode", ckInteger), Column<Count_While_On, Set_Stored_Count>("iCount", ckInteger)});
  return Row;
}

// Each test runs once per backend parameter; the instantiation is at the end of the file.
class Row_Descriptions : public ::testing::TestWithParam<TTest_Backend> {
 protected:
  void SetUp() override {
    Database = std::make_unique<TTest_Database>(GetParam(), false);
    LUMDEN_REQUIRE_DATABASE(*Database);
    Open_Session_On(*Database);
    // The key column is named ID_ followed by the table name, which is the name Key() and Position
    // give back. Every other column is NULL-able so that each NULL rule can be seen in the stored
    // row.
    const std::string sKey = GetParam() == TTest_Backend::SQLite ? "INTEGER PRIMARY KEY AUTOINCREMENT"
                                                                 : "int NOT NULL AUTO_INCREMENT PRIMARY KEY";
    Execute("CREATE TABLE T_Sample (ID_T_Sample " + sKey +
            ", sLabel varchar(255) NULL, iCount int NULL, iMode int NULL, ID_Other int NULL, fRatio double NULL, "
            "fWhen datetime NULL, bOn int NULL, iFixed int NULL)");
  }
  void TearDown() override { Reset_DB_Session(); }

  static void Execute(const std::string& ASQL) { Get_Main_Connection().Execute(ASQL); }
  // AWhere is pasted into the SQL as it is; only literal conditions from the tests reach it.
  static int Count(const std::string& AWhere) {
    auto Query = Create_Query();
    Query->Set_SQL("SELECT COUNT(*) FROM T_Sample WHERE " + AWhere);
    Query->Open();
    return Query->Fields(0).AsInteger();
  }
  // If no row matches, the EXPECT records a failure and a default TSample is returned, so the
  // checks that follow fail instead of reading past the end.
  static TSample Read(int32_t AID) {
    auto Query = Create_Query();
    Query->Set_SQL(Sample_Row().Select() + " WHERE " + Sample_Row().Key() + " = :pID");
    Set_Param_Integer(*Query, "pID", AID, false);
    Query->Open();
    TSample Sample;
    EXPECT_FALSE(Query->Eof());
    if (!Query->Eof()) Sample_Row().Read(*Query, Sample);
    return Sample;
  }
  // The delete routine records each key it is given before deleting that row, so a test can check
  // which keys a dbaDel passed to it.
  void Write(TSample& ASample) {
    Write_Row(Sample_Row(), ASample, [this](int32_t AID) {
      Deleted.push_back(AID);
      Delete_Row("T_Sample", AID, Get_Main_Connection(), true, nullptr);
    });
  }

  std::unique_ptr<TTest_Database> Database;
  std::vector<int32_t> Deleted;
};

TEST_P(Row_Descriptions, A_Row_Is_Inserted_Read_Updated_Without_Its_Fixed_Columns_And_Deleted_By_Its_Routine) {
  const TDateTime fWhen = EncodeDateTime(2026, 3, 14, 15, 9, 26, 0);
  TSample Sample;
  Sample.sLabel = " pompe ";
  Sample.iCount = -7;
  Sample.iMode = smOn;
  Sample.fRatio = 2.5;
  Sample.fWhen = fWhen;
  Sample.bOn = true;
  Sample.iFixed = 11;
  // A fresh object is inserted. Afterwards it carries its new key and its action falls back to
  // dbaNone.
  Write(Sample);
  ASSERT_GT(Sample.ID, 0);
  EXPECT_EQ(Sample.iAction, dbaNone);
  EXPECT_EQ(Count("ID_Other IS NULL AND bOn <> 0 AND iMode = 3"), 1) << "a reference of 0 is NULL";

  TSample Read_Back = Read(Sample.ID);
  EXPECT_EQ(Read_Back.ID, Sample.ID);
  EXPECT_EQ(Read_Back.iAction, dbaNone);
  EXPECT_EQ(Read_Back.sLabel, "pompe");  // trimmed when read
  EXPECT_EQ(Read_Back.iCount, -7);
  EXPECT_EQ(Read_Back.iMode, smOn);
  EXPECT_EQ(Read_Back.ID_Other, 0);
  EXPECT_DOUBLE_EQ(Read_Back.fRatio, 2.5);
  // One second of tolerance, since a TDateTime counts in days: 1/86400 of a day.
  EXPECT_NEAR(Read_Back.fWhen, fWhen, 1.0 / 86400);
  EXPECT_TRUE(Read_Back.bOn);
  EXPECT_EQ(Read_Back.iFixed, 11);

  // With iAction set to dbaModif, the next Write is an update by key. The changed iFixed must not
  // reach the table.
  Sample.ID_Other = 5;
  Sample.fRatio = NaN;
  Sample.fWhen = NaN;
  Sample.bOn = false;
  Sample.iFixed = 12;
  Sample.iAction = dbaModif;
  Write(Sample);
  EXPECT_EQ(Count("ID_Other = 5 AND fRatio IS NULL AND fWhen IS NULL AND bOn = 0 AND iFixed = 11"), 1)
      << "NaN is NULL, and a fixed column keeps its inserted value";
  Read_Back = Read(Sample.ID);
  EXPECT_TRUE(std::isnan(Read_Back.fRatio));
  EXPECT_TRUE(std::isnan(Read_Back.fWhen));
  EXPECT_FALSE(Read_Back.bOn);

  // A deletion goes through the routine given to Write; the object keeps dbaDel afterwards.
  Sample.iAction = dbaDel;
  Write(Sample);
  EXPECT_EQ(Deleted, std::vector<int32_t>{Sample.ID});
  EXPECT_EQ(Sample.iAction, dbaDel);
  EXPECT_EQ(Count("1 = 1"), 0);
}

TEST_P(Row_Descriptions, NULL_Columns_Read_By_Their_Rules_And_Any_Flag_But_0_Is_True) {
  // Every column left out of an INSERT is NULL, so this first row is NULL throughout.
  Execute("INSERT INTO T_Sample (sLabel) VALUES (NULL)");
  Execute("INSERT INTO T_Sample (bOn) VALUES (-1)");
  Execute("INSERT INTO T_Sample (bOn) VALUES (2)");
  auto Query = Create_Query();
  Query->Set_SQL(Sample_Row().Select() + " ORDER BY " + Sample_Row().Key());
  Query->Open();
  // Every member starts away from its default, so each check proves that Read overwrote it from
  // the NULL.
  TSample Nulls;
  Nulls.sLabel = "x";
  Nulls.iCount = Nulls.ID_Other = 9;
  Nulls.iMode = smOn;
  Nulls.bOn = true;
  Sample_Row().Read(*Query, Nulls);
  EXPECT_EQ(Nulls.sLabel, "");
  EXPECT_EQ(Nulls.iCount, 0);
  EXPECT_EQ(Nulls.iMode, smOff);
  EXPECT_EQ(Nulls.ID_Other, 0);
  EXPECT_TRUE(std::isnan(Nulls.fRatio)) << "a NULL number is NaN, never 0";
  EXPECT_TRUE(std::isnan(Nulls.fWhen)) << "a NULL date is NaN, never 1899-12-30";
  EXPECT_FALSE(Nulls.bOn);
  // The next two rows hold -1 and 2 in bOn, and both must read as true.
  for (int i = 0; i < 2; ++i) {
    Query->Next();
    TSample Flag;
    Sample_Row().Read(*Query, Flag);
    EXPECT_TRUE(Flag.bOn);
  }
}

TEST_P(Row_Descriptions, A_Column_Through_Functions_Is_Bound_From_The_Getter_And_Read_Through_The_Setter) {
  struct TCase {
    TSample_Mode iMode;
    int32_t iCount;
    const char* sStored;
    int32_t iRead;
  };
  // Mode on with a count of 0 still stores 0: only the off mode gives no value. The off case
  // stores NULL and reads back -1.
  for (const TCase& Case : {TCase{smOn, 0, "iCount = 0", 0}, TCase{smOn, -3, "iCount = -3", -3},
                            TCase{smOff, 5, "iCount IS NULL", -1}}) {
    TSample Sample;
    Sample.iMode = Case.iMode;
    Sample.iCount = Case.iCount;
    // The delete routine is empty: each object here is new, so it is inserted and nothing is
    // deleted.
    Write_Row(Counted_Row(), Sample, [](int32_t) {});
    EXPECT_EQ(Count(std::string(Case.sStored) + " AND ID_T_Sample = " + std::to_string(Sample.ID)), 1) << Case.sStored;
    auto Query = Create_Query();
    Query->Set_SQL(Counted_Row().Select() + " WHERE ID_T_Sample = " + std::to_string(Sample.ID));
    Query->Open();
    TSample Read_Back;
    Counted_Row().Read(*Query, Read_Back);
    EXPECT_EQ(Read_Back.iCount, Case.iRead) << Case.sStored;
  }
}

// The last argument of Write_Row receives the row's key after the row is written and shares its
// transaction.
TEST_P(Row_Descriptions, What_A_Write_Carries_Besides_Its_Row_Shares_Its_Transaction_And_Gets_Its_Key) {
  std::vector<int32_t> Keys;
  // A second row that refers to the first: written with the key it got.
  const auto Child = [&Keys](int32_t AKey) {
    Keys.push_back(AKey);
    Execute("INSERT INTO T_Sample (sLabel, ID_Other) VALUES ('child', " + std::to_string(AKey) + ")");
  };
  TSample Sample;
  // A new object, so an insertion; Child inserts a row pointing at the new key.
  Write_Row(Sample_Row(), Sample, [](int32_t) {}, Child);
  ASSERT_GT(Sample.ID, 0);
  const std::string sChildren = "sLabel = 'child' AND ID_Other = " + std::to_string(Sample.ID);
  EXPECT_EQ(Count(sChildren), 1);
  for (TDB_Action iAction : {dbaModif, dbaNone}) {
    Sample.iAction = iAction;
    Write_Row(Sample_Row(), Sample, [](int32_t) {}, Child);
  }
  Sample.iAction = dbaDel;
  // The delete routine does nothing, so the row itself stays in the table; it is the one row the
  // final count finds with a NULL ID_Other.
  Write_Row(Sample_Row(), Sample, [](int32_t) {}, Child);
  EXPECT_EQ(Keys, std::vector<int32_t>(3, Sample.ID)) << "after an insertion, an update and no action; not a deletion";

  TSample Failed;
  // The follower throws after the insertion. The error propagates, the object keeps ID 0 and
  // dbaAdd, and its row is rolled back.
  EXPECT_THROW(Write_Row(Sample_Row(), Failed, [](int32_t) {}, [](int32_t) { throw std::runtime_error("child"); }),
               std::runtime_error);
  EXPECT_EQ(Failed.ID, 0);
  EXPECT_EQ(Failed.iAction, dbaAdd);
  EXPECT_EQ(Count("ID_Other IS NULL"), 1) << "the failed row is rolled back, the first one stays";
}

// A class keeping a column otherwise than it is stored: a tab stored as a
// word; and a label kept as stored, untrimmed.
struct TComputed_Sample : public TID_Object {
  std::string sSeparator;
  std::string sLabel;
  int32_t iCount = 0;
};
// A stored "TAB" becomes a tab character; any other stored text is kept unchanged.
void Read_Separator(TComputed_Sample& A, const TADOField& AField) {
  A.sSeparator = AField.AsString() == "TAB" ? "\t" : AField.AsString();
}
// The inverse of Read_Separator, so that a tab survives a write and a read.
std::string Stored_Separator(const TComputed_Sample& A) { return A.sSeparator == "\t" ? "TAB" : A.sSeparator; }

const TRow_Description<TComputed_Sample>& Computed_Row() {
  using T = TComputed_Sample;
  // The sLabel column is read through the field and bound from the getter. The sLabel member goes
  // to the sOther column, read without trimming.
  static const TRow_Description<T> Row("T_Sample", {Column_Of<Read_Separator, Stored_Separator>("sLabel", ckText),
                                                    Column_As_Stored<&T::sLabel>("sOther"),
                                                    Column<&T::iCount>("iCount", ckInteger)});
  return Row;
}

TEST_P(Row_Descriptions, A_Column_Of_Is_Read_From_The_Field_And_Bound_From_Its_Getter) {
  // The fixture's table has no sOther column, so this test adds it.
  Execute("ALTER TABLE T_Sample ADD sOther varchar(255) NULL");
  TComputed_Sample Sample;
  Sample.sSeparator = "\t";
  Sample.sLabel = "a ";
  Sample.iCount = 4;
  Sample.iAction = dbaAdd;
  auto Write = [](TComputed_Sample& A) { Write_Row(Computed_Row(), A, [](int32_t) {}); };
  Write(Sample);
  ASSERT_GT(Sample.ID, 0);
  EXPECT_EQ(Count("sLabel = 'TAB' AND iCount = 4"), 1);

  auto Read_Back = [&] {
    auto Query = Create_Query();
    Query->Set_SQL(Computed_Row().Select() + " WHERE ID_T_Sample = :pID");
    Set_Param_Integer(*Query, "pID", Sample.ID, false);
    Query->Open();
    TComputed_Sample Read;
    Computed_Row().Read(*Query, Read);
    return Read;
  };
  TComputed_Sample Read = Read_Back();
  EXPECT_EQ(Read.sSeparator, "\t");
  // The trailing space survives here, unlike a ckText column declared through Column.
  EXPECT_EQ(Read.sLabel, "a ") << "kept as stored";
  EXPECT_EQ(Read.iCount, 4);

  Read.sSeparator = ";";
  Read.iAction = dbaModif;
  // An update binds the column from the getter again, so the new separator ";" is stored as it is.
  Write(Read);
  EXPECT_EQ(Count("sLabel = ';' AND iCount = 4"), 1);
  EXPECT_EQ(Read_Back().sSeparator, ";");
}

// Rows told apart by a fixed column (iFixed), not by their key.
const TRow_Description<TSample>& Pair_Row() {
  using T = TSample;
  // iFixed is written only on insertion and is the column Store_Row_By_Fixed_Columns looks rows up
  // by.
  static const TRow_Description<T> Row("T_Sample", {Column<&T::iFixed>("iFixed", ckInteger, nrOf_Kind, cwOn_Insert),
                                                    Column<&T::iCount>("iCount", ckInteger)});
  return Row;
}

TEST_P(Row_Descriptions, A_Row_Told_Apart_By_Its_Fixed_Columns_Is_Updated_Or_Inserted_When_Missing) {
  TSample Sample;
  Sample.iFixed = 3;
  const struct {
    TDB_Action Action;
    int32_t iCount;
    TDB_Action Done;
    const char* sRows;  // what T_Sample holds afterwards
  } Cases[] = {
      {dbaModif, 1, dbaAdd, "3:1"},    // none yet: inserted
      {dbaModif, 2, dbaModif, "3:2"},  // the row of iFixed 3 is updated
      {dbaNone, 5, dbaNone, "3:2"},    // nothing written
      {dbaDel, 5, dbaDel, "3:2"},      // a deletion is the caller's
      {dbaAdd, 4, dbaAdd, "3:2 3:4"},  // an insertion never looks first
  };
  // The same object is used for all cases, so each case starts from the table the previous one
  // left. Ordering by iCount puts 3:2 before 3:4.
  for (const auto& Case : Cases) {
    Sample.iCount = Case.iCount;
    EXPECT_EQ(Store_Row_By_Fixed_Columns(Pair_Row(), Sample, Case.Action), Case.Done) << Case.sRows;
    auto Query = Create_Query();
    Query->Set_SQL("SELECT iFixed, iCount FROM T_Sample ORDER BY iCount");
    std::string sRows;
    for (Query->Open(); !Query->Eof(); Query->Next())
      sRows += (sRows.empty() ? "" : " ") + std::to_string(Query->Fields(0).AsInteger()) + ":" +
               std::to_string(Query->Fields(1).AsInteger());
    EXPECT_EQ(sRows, Case.sRows);
  }
}

// A row written within a larger write: the statements alone, a column bound
// from what the write passes rather than from its member, nothing reaching
// the object, and an update that says whether it found its row.
TEST_P(Row_Descriptions, A_Row_Applied_Within_A_Write_Takes_Passed_Values_And_Leaves_The_Object_To_The_Caller) {
  TSample Sample;
  Sample.sLabel = "vanne";
  Sample.ID_Other = 4;
  Sample.iFixed = 1;
  // The binder sets pID_Other from AOther, not from the member, and sets piFixed only on
  // insertion. By the test's expectation, a passed 0 is stored as NULL.
  auto Passed = [](int32_t AOther) {
    return [AOther](TADOQuery& AQuery, bool AInsert) {
      Set_Param_Integer(AQuery, "pID_Other", AOther, true);
      if (AInsert) Set_Param_Integer(AQuery, "piFixed", 20, false);
    };
  };
  // Any call of the delete routine in the add and modify steps fails the test.
  auto No_Delete = [](int32_t) { FAIL() << "only dbaDel deletes"; };
  // The key is returned, but the object is left untouched: its ID stays 0 and its action stays
  // dbaAdd.
  const int32_t iID = Apply_Row_Action(Sample_Row(), Sample, dbaAdd, No_Delete, Passed(0));
  ASSERT_GT(iID, 0);
  EXPECT_EQ(Sample.ID, 0);
  EXPECT_EQ(Sample.iAction, dbaAdd);
  EXPECT_EQ(Count("sLabel = 'vanne' AND ID_Other IS NULL AND iFixed = 20"), 1) << "the passed values, NULL by the rule";

  // The caller copies the returned key into the object itself before the update.
  Sample.ID = iID;
  Sample.sLabel = "clapet";
  EXPECT_EQ(Apply_Row_Action(Sample_Row(), Sample, dbaModif, No_Delete, Passed(8)), iID);
  EXPECT_EQ(Count("sLabel = 'clapet' AND ID_Other = 8 AND iFixed = 20"), 1);
  Sample.sLabel = "robinet";
  // Returns the number of rows the update changed: 1 here, and 0 below for a key with no row.
  EXPECT_EQ(Update_Described_Row(Sample_Row(), Sample, [](TADOQuery&) {}), 1);
  Sample.ID = iID + 1;
  EXPECT_EQ(Update_Described_Row(Sample_Row(), Sample, [](TADOQuery&) {}), 0) << "no row of that key";

  Sample.ID = iID;
  // A deletion hands the key to the routine and returns it.
  EXPECT_EQ(Apply_Row_Action(Sample_Row(), Sample, dbaDel, [this](int32_t AID) { Deleted.push_back(AID); }), iID);
  EXPECT_EQ(Deleted, std::vector<int32_t>{iID});
}

// Copies that follow their source (ID_Other) on iCount and iMode; the label
// is each row's own.
const TRow_Description<TSample>& Copied_Row() {
  using T = TSample;
  // iCount is shared, iMode is always shared, and ID_Other is written only on insertion and links
  // a copy to its source.
  static const TRow_Description<T> Row(
      "T_Sample", {Column<&T::sLabel>("sLabel", ckText), Column<&T::iCount>("iCount", ckInteger, nrOf_Kind, cwShared),
                   Column<&T::iMode>("iMode", ckInteger, nrOf_Kind, cwAlways_Shared),
                   Column<&T::ID_Other>("ID_Other", ckInteger, nrNot_Positive, cwOn_Insert)});
  return Row;
}

TEST_P(Row_Descriptions, Shared_Columns_Are_Updated_By_Their_Own_Statement_Under_The_Wider_Where) {
  TSample Source;
  Source.sLabel = "source";
  Write_Row(Copied_Row(), Source, [](int32_t) {});
  ASSERT_GT(Source.ID, 0);
  const std::string sSource = std::to_string(Source.ID);
  // A copy pointing at the source, and an unrelated row that no update below must touch.
  Execute("INSERT INTO T_Sample (sLabel, iCount, iMode, ID_Other) VALUES ('copy', 0, 0, " + sSource + ")");
  Execute("INSERT INTO T_Sample (sLabel, iCount, iMode) VALUES ('other', 0, 0)");

  Source.sLabel = "renamed";
  Source.iCount = 7;
  Source.iMode = smOn;
  Source.iAction = dbaModif;
  // By the checks, the update by key writes the label and the always-shared iMode, but not iCount,
  // which is shared only.
  Write_Row(Copied_Row(), Source, [](int32_t) {});
  EXPECT_EQ(Count("sLabel = 'renamed' AND iCount = 0 AND iMode = 3"), 1) << "by key: no shared-only column";

  // :pID appears twice and is bound to the source's key, so the WHERE takes in the source and its
  // copy.
  const std::string sWider = "ID_T_Sample = :pID OR ID_Other = :pID";
  // Sets the shared columns on both rows and returns the count of rows changed.
  EXPECT_EQ(Update_Shared_Columns(Copied_Row(), Source, sWider), 2);
  EXPECT_EQ(Count("iCount = 7 AND iMode = 3 AND (sLabel = 'renamed' OR sLabel = 'copy')"), 2);
  EXPECT_EQ(Count("sLabel = 'other' AND iCount = 0 AND iMode = 0"), 1) << "outside the WHERE";
  // A description with no shared column updates nothing and returns 0.
  EXPECT_EQ(Update_Shared_Columns(Sample_Row(), Source, sWider), 0) << "no shared column";
}

// Instantiates Row_Descriptions for each backend.
LUMDEN_ON_BOTH_BACKENDS(Row_Descriptions);

// Needs no database: the description is used through its TRow_Layout base.
TEST(Row_Layouts, Positions_Follow_The_Select_List_And_Fixed_Columns_Stay_Out_Of_The_Update) {
  const TRow_Layout& Row = Sample_Row();
  // Nine entries: the key followed by the eight declared columns.
  EXPECT_EQ(Row.Count(), 9);
  EXPECT_EQ(Row.Position("ID_T_Sample"), 0);
  EXPECT_EQ(Row.Position("sLabel"), 1);
  // The lookup ignores letter case.
  EXPECT_EQ(Row.Position("ifixed"), 8);
  EXPECT_EQ(Row.Position("sMissing"), -1);
  // The alias is put before each column name.
  EXPECT_EQ(Row.Select_List("S").substr(0, 30), "S.ID_T_Sample, S.sLabel, S.iCo");
  EXPECT_EQ(Row.Update().find("iFixed"), std::string::npos);

  using T = TSample;
  // A description whose only column is written on insertion has nothing to put in an UPDATE.
  const TRow_Description<T> Fixed("T_Sample", {Column<&T::iFixed>("iFixed", ckInteger, nrOf_Kind, cwOn_Insert)});
  EXPECT_EQ(Fixed.Update(), "") << "nothing to update";
}

TEST(Row_Layouts, A_Column_Without_A_Name_Or_Named_Twice_Or_As_The_Key_Is_Refused) {
  // By case: no columns at all, an empty name, a null name, one name given twice in different
  // letter case, the key's own name, and the name "id".
  const std::vector<std::vector<TColumn_Spec>> Cases = {
      {},
      {{"", ckText, nrOf_Kind, cwAlways}},
      {{nullptr, ckText, nrOf_Kind, cwAlways}},
      {{"sLabel", ckText, nrOf_Kind, cwAlways}, {"SLABEL", ckText, nrOf_Kind, cwAlways}},
      {{"ID_T_Sample", ckInteger, nrOf_Kind, cwAlways}},
      {{"id", ckInteger, nrOf_Kind, cwAlways}},  // its parameter would be the key's
  };
  // The size is streamed into the failure message to tell the cases apart.
  for (const auto& Columns : Cases) EXPECT_THROW(TRow_Layout("T_Sample", Columns), EDev) << Columns.size();
}
}  // namespace
