// The query layer on both backends: the same cases on the embedded SQLite
// file and on MariaDB through ODBC.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "platform/database/ado_connection.h"
#include "platform/database/ado_connection_string.h"
#include "platform/database/ado_query.h"
#include "platform/exception.h"
#include "platform/platform_state.h"
#include "support/test_database.h"

namespace {

class ADO_Query : public ::testing::TestWithParam<TTest_Backend> {
 protected:
  void SetUp() override {
    Database = std::make_unique<TTest_Database>(GetParam());
    LUMDEN_REQUIRE_DATABASE(*Database);
    Connection = Database->Open();
    Connection->Execute(
        "CREATE TABLE T_Values (ID_T int NOT NULL PRIMARY KEY, sText nvarchar(255) NULL, iNumber int NULL, "
        "fNumber float NULL, dDate datetime NULL)");
  }

  std::unique_ptr<TTest_Database> Database;
  std::unique_ptr<TADOConnection> Connection;
};

TEST_P(ADO_Query, Typed_Parameters_And_NULLs_Round_Trip_By_Name_And_Index) {
  TADOQuery Insert(Connection.get());
  Insert.Set_SQL("INSERT INTO T_Values (ID_T, sText, iNumber, fNumber, dDate) VALUES (:pID_T, :pText, :pNumber, "
                 ":pFloat, :pDate)");
  Insert.Set_Integer("pID_T", 1);
  Insert.Set_String("ptext", "Pompe \xC3\xA0 eau 'A'");  // names in any case
  Insert.Set_Integer("pNumber", -42);
  Insert.Set_Float("pFloat", 2.5);
  Insert.Set_DateTime("pDate", 45000.75);  // 2023-03-15 18:00
  EXPECT_EQ(Insert.ExecSQL(), 1);
  // The same statement again with NULLs of each kind and an empty text.
  Insert.Set_Integer("pID_T", 2);
  Insert.Set_String("pText", "");
  Insert.Set_Null("pNumber", TParam_Kind::pkInteger);
  Insert.Set_Float("pFloat", std::nan(""));
  Insert.Set_Null("pDate", TParam_Kind::pkDateTime);
  EXPECT_EQ(Insert.ExecSQL(), 1);

  TADOQuery Select(Connection.get());
  Select.Set_SQL("SELECT ID_T, sText, iNumber, fNumber, dDate FROM T_Values ORDER BY ID_T");
  Select.Open();
  ASSERT_FALSE(Select.Eof());
  EXPECT_EQ(Select.FieldCount(), 5);
  EXPECT_EQ(Select.FieldByName("id_t").AsInteger(), 1);
  EXPECT_EQ(Select.FieldByName("sText").AsString(), "Pompe \xC3\xA0 eau 'A'");
  EXPECT_EQ(Select.Fields(2).AsInteger(), -42);
  EXPECT_EQ(Select.Fields(2).AsString(), "-42");
  EXPECT_DOUBLE_EQ(Select.Fields(3).AsFloat(), 2.5);
  EXPECT_NEAR(Select.Fields(4).AsDateTime(), 45000.75, 1e-6);
  EXPECT_TRUE(Select.Fields(2).AsBoolean());
  Select.Next();
  ASSERT_FALSE(Select.Eof());
  EXPECT_FALSE(Select.Fields(1).IsNull());  // an empty text is not NULL
  EXPECT_EQ(Select.Fields(1).AsString(), "");
  for (int i = 2; i <= 4; ++i) EXPECT_TRUE(Select.Fields(i).IsNull()) << i;
  EXPECT_EQ(Select.Fields(2).AsInteger(), 0);
  EXPECT_FALSE(Select.Fields(3).AsBoolean());
  Select.Next();
  EXPECT_TRUE(Select.Eof());
}

TEST_P(ADO_Query, Rows_Affected_Count_Rows_Matched_And_Repeated_Names_Bind_Everywhere) {
  Connection->Execute("INSERT INTO T_Values (ID_T, iNumber) VALUES (1, 5)");
  Connection->Execute("INSERT INTO T_Values (ID_T, iNumber) VALUES (2, 5)");
  Connection->Execute("INSERT INTO T_Values (ID_T, iNumber) VALUES (3, 6)");
  TADOQuery Update(Connection.get());
  // Writing the value already there still counts the rows (found rows).
  Update.Set_SQL("UPDATE T_Values SET iNumber = :pValue WHERE iNumber = :pValue OR ID_T = :pID");
  Update.Set_Integer("pValue", 5);
  Update.Set_Integer("pID", 0);
  EXPECT_EQ(Update.ExecSQL(), 2);
  TADOQuery Delete(Connection.get());
  Delete.Set_SQL("DELETE FROM T_Values WHERE ID_T > :pID");
  Delete.Set_Integer("pID", 1);
  EXPECT_EQ(Delete.ExecSQL(), 2);
}

TEST_P(ADO_Query, Values_Survive_A_Longer_Text_And_Unknown_Names_Raise) {
  TADOQuery Query(Connection.get());
  Query.Set_SQL("INSERT INTO T_Values (ID_T, sText) VALUES (:pID_T, ':pNot_A_Param')");
  EXPECT_FALSE(Query.Has_Param("pNot_A_Param"));
  EXPECT_THROW(Query.Set_String("pOther", "x"), EDatabaseError);
  EXPECT_THROW(Query.ExecSQL(), EDatabaseError);  // pID_T has no value yet
  Query.Set_Integer("pID_T", 7);
  Query.Add_SQL("");  // appending keeps the values set
  EXPECT_EQ(Query.ExecSQL(), 1);
  Query.Set_SQL("SELECT sText FROM T_Values WHERE ID_T = :pID_T");
  Query.Open();
  ASSERT_FALSE(Query.Eof());
  EXPECT_EQ(Query.Fields(0).AsString(), ":pNot_A_Param");
  EXPECT_THROW(Query.FieldByName("Missing"), EDatabaseError);
  EXPECT_THROW(Query.Fields(1), EDatabaseError);
}

// The parses are the platform's state: its reset (the library's unload)
// empties them, and a query keeps what it took from a parse gone since.
TEST_P(ADO_Query, Parsed_Texts_Live_In_The_Platform_State_And_Go_With_Its_Reset) {
  const std::string sInsert = "INSERT INTO T_Values (ID_T, sText) VALUES (:pID_T, :pText)";
  TADOQuery Query(Connection.get());
  Query.Set_SQL(sInsert);
  EXPECT_EQ(Platform_State().Parsed_SQL.count(sInsert), 1u);
  Reset_Platform_State();
  EXPECT_TRUE(Platform_State().Parsed_SQL.empty());
  Query.Set_Integer("pID_T", 1);
  Query.Set_String("pText", "a");
  EXPECT_EQ(Query.ExecSQL(), 1);
  TADOQuery Again(Connection.get());
  Again.Set_SQL(sInsert);
  Again.Set_Integer("pID_T", 2);
  Again.Set_String("pText", "b");
  EXPECT_EQ(Again.ExecSQL(), 1);
  Query.Set_SQL("SELECT COUNT(*) FROM T_Values WHERE sText IN (:pA, :pB)");
  Query.Set_String("pA", "a");
  Query.Set_String("pB", "b");
  Query.Open();
  EXPECT_EQ(Query.Fields(0).AsInteger(), 2);
}

// Statements of finished queries stay prepared by their text: a query of a
// text run before prepares nothing, two queries of one text at once each
// have their own, a statement left with an open cursor or a failed run does
// not leak into the next query, and closing the connection lets them go.
TEST_P(ADO_Query, Finished_Queries_Leave_Their_Statements_Prepared_For_The_Next_Of_The_Same_Text) {
  const std::string sInsert = "INSERT INTO T_Values (ID_T, sText) VALUES (:pID_T, :pText)";
  const std::string sSelect = "SELECT ID_T, sText FROM T_Values WHERE ID_T >= :pMin ORDER BY ID_T";
  const auto Insert = [&](int AID, const std::string& AText) {
    TADOQuery Query(Connection.get());
    Query.Set_SQL(sInsert);
    Query.Set_Integer("pID_T", AID);
    Query.Set_String("pText", AText);
    return Query.ExecSQL();
  };
  const auto Open_Select = [&](TADOQuery& AQuery, int AMin) {
    AQuery.Set_SQL(sSelect);
    AQuery.Set_Integer("pMin", AMin);
    AQuery.Open();
  };
  const auto Rest = [](TADOQuery& AQuery) {
    std::string sRows;
    for (; !AQuery.Eof(); AQuery.Next()) sRows += AQuery.Fields(0).AsString() + AQuery.Fields(1).AsString() + " ";
    return sRows;
  };
  EXPECT_EQ(Insert(1, "a"), 1);
  const int64_t iPrepared = Connection->Nb_Prepared_Statements();
  EXPECT_EQ(Insert(2, "b"), 1);
  EXPECT_EQ(Insert(3, "c"), 1);
  EXPECT_EQ(Connection->Nb_Prepared_Statements(), iPrepared);
  {
    TADOQuery Outer(Connection.get());
    Open_Select(Outer, 1);
    ASSERT_FALSE(Outer.Eof());
    EXPECT_EQ(Outer.Fields(0).AsInteger(), 1);
    TADOQuery Inner(Connection.get());
    Open_Select(Inner, 2);
    EXPECT_EQ(Rest(Inner), "2b 3c ");
    Outer.Next();
    EXPECT_EQ(Rest(Outer), "2b 3c ");
  }
  EXPECT_EQ(Connection->Nb_Prepared_Statements(), iPrepared + 2);
  {
    TADOQuery Left_Open(Connection.get());
    Open_Select(Left_Open, 1);
    ASSERT_FALSE(Left_Open.Eof());
  }
  {
    TADOQuery Again(Connection.get());
    Open_Select(Again, 1);
    EXPECT_EQ(Rest(Again), "1a 2b 3c ");
  }
  EXPECT_EQ(Connection->Nb_Prepared_Statements(), iPrepared + 2);
  EXPECT_THROW(Insert(2, "duplicate"), EDatabaseError);
  EXPECT_EQ(Insert(4, "d"), 1);
  Connection->BeginTrans();
  EXPECT_EQ(Insert(5, "rolled back"), 1);
  Connection->RollbackTrans();
  Connection->BeginTrans();
  EXPECT_EQ(Insert(5, "e"), 1);
  Connection->CommitTrans();
  Connection->Close();
  Connection->Open();
  const int64_t iReopened = Connection->Nb_Prepared_Statements();
  {
    TADOQuery After_Reopen(Connection.get());
    Open_Select(After_Reopen, 3);
    EXPECT_EQ(Rest(After_Reopen), "3c 4d 5e ");
  }
  EXPECT_EQ(Connection->Nb_Prepared_Statements(), iReopened + 1);
}

TEST_P(ADO_Query, Database_Errors_Keep_The_Database_Message) {
  TADOQuery Query(Connection.get());
  Query.Set_SQL("SELECT * FROM No_Such_Table");
  try {
    Query.Open();
    FAIL() << "no error";
  } catch (const EDatabaseError& Error) {
    EXPECT_NE(Error.Message().find("No_Such_Table"), std::string::npos) << Error.Message();
  }
  // The connection stays usable.
  Query.Set_SQL("SELECT COUNT(*) FROM T_Values");
  Query.Open();
  EXPECT_EQ(Query.Fields(0).AsInteger(), 0);
}

TEST_P(ADO_Query, Rollback_Undoes_And_Commit_Keeps) {
  Connection->BeginTrans();
  Connection->Execute("INSERT INTO T_Values (ID_T) VALUES (1)");
  Connection->RollbackTrans();
  Connection->BeginTrans();
  Connection->Execute("INSERT INTO T_Values (ID_T) VALUES (2)");
  Connection->CommitTrans();
  TADOQuery Query(Connection.get());
  Query.Set_SQL("SELECT ID_T FROM T_Values");
  Query.Open();
  ASSERT_FALSE(Query.Eof());
  EXPECT_EQ(Query.Fields(0).AsInteger(), 2);
  Query.Next();
  EXPECT_TRUE(Query.Eof());
  EXPECT_EQ(Connection->Nb_Database_Transactions(), 2);
}

TEST_P(ADO_Query, Schema_Starts_At_Revision_4323_And_Keys_Come_From_The_Session) {
  TADOQuery Query(Connection.get());
  Query.Set_SQL("SELECT MAX(iDB_Revision) FROM DB_Revision ");
  Query.Open();
  EXPECT_EQ(Query.Fields(0).AsInteger(), 4323);
  Query.Set_SQL("INSERT INTO Entite (Nom) VALUES (:pNom)");
  Query.Set_String("pNom", "A");
  Query.ExecSQL();
  const int64_t iFirst = Connection->Last_Insert_ID();
  Query.ExecSQL();
  EXPECT_EQ(Connection->Last_Insert_ID(), iFirst + 1);
  // A deleted key is not given again.
  Connection->Execute("DELETE FROM Entite WHERE ID_Entite = " + std::to_string(iFirst + 1));
  Query.ExecSQL();
  EXPECT_EQ(Connection->Last_Insert_ID(), iFirst + 2);
}

TEST_P(ADO_Query, Closing_The_Connection_Frees_Statements_And_Reopens_On_Use) {
  TADOQuery Query(Connection.get());
  Query.Set_SQL("INSERT INTO T_Values (ID_T) VALUES (:pID)");
  Query.Set_Integer("pID", 1);
  Query.ExecSQL();
  Connection->Close();
  EXPECT_FALSE(Connection->Connected());
  Query.Set_Integer("pID", 2);
  EXPECT_EQ(Query.ExecSQL(), 1);
  EXPECT_TRUE(Connection->Connected());
}

// Output parameters are what SQL Server and Oracle return new keys through;
// here a MariaDB procedure's OUT argument stands in for them.
TEST_P(ADO_Query, Output_Parameters_Come_Back_Through_ODBC) {
  TADOQuery Query(Connection.get());
  if (GetParam() == TTest_Backend::SQLite) {
    Query.Set_SQL("INSERT INTO T_Values (ID_T) VALUES (:pID)");
    Query.Declare_Output_Integer("pID");
    EXPECT_THROW(Query.ExecSQL(), EDatabaseError);
    return;
  }
  Connection->Execute(
      "CREATE PROCEDURE P_New_Object (IN pName VARCHAR(255), IN pWhen DATETIME, IN pFactor DOUBLE, OUT pKey INT) "
      "BEGIN INSERT INTO Entite (Nom) VALUES (CONCAT(pName, '/', pFactor, '/', DATE_FORMAT(pWhen, '%Y-%m-%d'))); "
      "SET pKey = LAST_INSERT_ID(); END");
  Query.Set_SQL("{CALL P_New_Object(:pName, :pWhen, :pFactor, :pID)}");
  Query.Set_String("pName", "Vanne");
  Query.Set_DateTime("pWhen", 45000);
  Query.Set_Float("pFactor", 1.5);
  Query.Declare_Output_Integer("pID");
  Query.ExecSQL();
  const int64_t iKey = Query.Output_Integer("pID");
  EXPECT_GT(iKey, 0);
  Query.ExecSQL();
  EXPECT_EQ(Query.Output_Integer("pID"), iKey + 1);
  TADOQuery Check(Connection.get());
  Check.Set_SQL("SELECT Nom FROM Entite WHERE ID_Entite = :pID");
  Check.Set_Integer("pID", iKey);
  Check.Open();
  ASSERT_FALSE(Check.Eof());
  EXPECT_EQ(Check.Fields(0).AsString(), "Vanne/1.5/2023-03-15");
  Query.Set_SQL("{CALL No_Such_Procedure(:pID)}");
  EXPECT_THROW(Query.ExecSQL(), EDatabaseError);
}

// Values read back with the type the database holds them in: a key past 32
// bits whole, a computed number as a number, a NULL of an expression as NULL.
TEST_P(ADO_Query, Values_Keep_The_Type_The_Database_Holds) {
  Connection->Execute("CREATE TABLE T_Big (ID_Big bigint NOT NULL, fRatio float NULL)");
  TADOQuery Insert(Connection.get());
  Insert.Set_SQL("INSERT INTO T_Big (ID_Big, fRatio) VALUES (:pID, :pRatio)");
  const int64_t iBig = 1099511627776 + 7;  // 2^40 + 7
  Insert.Set_Integer("pID", iBig);
  Insert.Set_Float("pRatio", 0.25);
  EXPECT_EQ(Insert.ExecSQL(), 1);
  TADOQuery Select(Connection.get());
  Select.Set_SQL("SELECT ID_Big, fRatio * 10 AS fTen, COUNT(*) AS iCount, MAX(fRatio) AS fMax, NULL AS sNone FROM T_Big "
                 "GROUP BY ID_Big, fRatio");
  Select.Open();
  ASSERT_FALSE(Select.Eof());
  EXPECT_EQ(Select.FieldByName("ID_Big").AsInt64(), iBig);
  EXPECT_EQ(Select.FieldByName("ID_Big").AsString(), std::to_string(iBig));
  EXPECT_DOUBLE_EQ(Select.FieldByName("fTen").AsFloat(), 2.5);
  EXPECT_EQ(Select.FieldByName("iCount").AsString(), "1");
  EXPECT_DOUBLE_EQ(Select.FieldByName("fMax").AsFloat(), 0.25);
  EXPECT_TRUE(Select.FieldByName("sNone").IsNull());
  EXPECT_EQ(Select.FieldByName("sNone").AsString(), "");
  // The same prepared read again gives the same row.
  Select.Close();
  Select.Open();
  ASSERT_FALSE(Select.Eof());
  EXPECT_EQ(Select.Fields(0).AsInt64(), iBig);
}

TEST_P(ADO_Query, A_Command_Time_Out_Is_Taken_By_Each_Backend_And_Changed_Between_Runs) {
  TADOQuery Insert(Connection.get());
  Insert.Set_SQL("INSERT INTO T_Values (ID_T) VALUES (:pID_T)");
  for (int iTimeout : {10000, 0, 30}) {
    Insert.CommandTimeout = iTimeout;
    Insert.Set_Integer("pID_T", iTimeout + 1);
    EXPECT_EQ(Insert.ExecSQL(), 1) << iTimeout;
  }
  TADOQuery Select(Connection.get());
  Select.CommandTimeout = 10000;
  Select.Set_SQL("SELECT COUNT(*) FROM T_Values");
  Select.Open();
  EXPECT_EQ(Select.Fields(0).AsInteger(), 3);
}

LUMDEN_ON_BOTH_BACKENDS(ADO_Query);

// 32-bit readers refuse what does not fit rather than cut it; the limits
// themselves read, and AsInt64 reads everything.
TEST_P(ADO_Query, AsInteger_Refuses_Values_Outside_32_Bits_And_Reads_The_Limits) {
  struct {
    const char* sValue;
    bool bFits;
  } Cases[] = {{"2147483647", true}, {"-2147483648", true}, {"2147483648", false}, {"-2147483649", false}};
  for (const auto& Case : Cases) {
    TADOQuery Select(Connection.get());
    Select.Set_SQL(std::string("SELECT ") + Case.sValue);
    Select.Open();
    const int64_t iExpected = std::stoll(Case.sValue);
    EXPECT_EQ(Select.Fields(0).AsInt64(), iExpected) << Case.sValue;
    if (Case.bFits)
      EXPECT_EQ(Select.Fields(0).AsInteger(), iExpected) << Case.sValue;
    else
      EXPECT_THROW(Select.Fields(0).AsInteger(), EConvertError) << Case.sValue;
  }
}

// A date held as text reads as its day and time in each form found in the
// files (on SQLite also from a date column, which holds its dates as text);
// a text that is no date raises.
TEST_P(ADO_Query, Date_Texts_Read_As_Their_Day_And_Time_And_Other_Texts_Raise) {
  const double f18_30_15 = (18 * 3600 + 30 * 60 + 15) / 86400.0;
  struct {
    const char* sText;
    double fDays;
  } Dates[] = {{"2023-03-15", 45000},
               {"2023-03-15 18:30:15", 45000 + f18_30_15},
               {"2023-03-15T18:30:15", 45000 + f18_30_15},
               {" 2023-03-15 ", 45000},
               {"2024-02-29 06:00:00", 45351.25},
               {"1899-12-30", 0},
               {"1899-12-29 06:00:00", -1.25},
               {"2023-03-15 18:30:15.5", 45000 + f18_30_15 + 0.5 / 86400},
               {"2023-3-15  18:30:15", 45000 + f18_30_15},
               {"45000.75", 45000.75}};
  const bool bSQLite = GetParam() == TTest_Backend::SQLite;
  int iID = 0;
  for (const auto& Date : Dates) {
    TADOQuery Select(Connection.get());
    Select.Set_SQL(std::string("SELECT '") + Date.sText + "'");
    Select.Open();
    EXPECT_DOUBLE_EQ(Select.Fields(0).AsDateTime(), Date.fDays) << Date.sText;
    if (!bSQLite) continue;
    Connection->Execute("INSERT INTO T_Values (ID_T, dDate) VALUES (" + std::to_string(++iID) + ", '" + Date.sText + "')");
    Select.Set_SQL("SELECT dDate FROM T_Values WHERE ID_T = " + std::to_string(iID));
    Select.Open();
    EXPECT_DOUBLE_EQ(Select.Fields(0).AsDateTime(), Date.fDays) << Date.sText;
  }
  // Also a time past 23:59:59 or anything after the seconds: no other day is read instead.
  for (const char* sText : {"2023-02-29", "2023-13-01 10:00:00", "15/03/2023", "not a date", "2023-03-15 24:00:00",
                            "2023-03-15 12:60:00", "2023-03-15 12:00:60", "2023-03-15 18:30:15 junk",
                            "2023-03-15 18:30:15+02:00", "2023-03-15 18:30:1e1", "inf", "1e308"}) {
    TADOQuery Select(Connection.get());
    Select.Set_SQL(std::string("SELECT '") + sText + "'");
    Select.Open();
    EXPECT_THROW(Select.Fields(0).AsDateTime(), EConvertError) << sText;
  }
  // A number is a date within years 1 to 9999.
  for (const auto& [sNumber, bDate] : {std::pair{"45000.75", true}, {"-693593.5", true}, {"2958465.5", true},
                                       {"2958466", false}, {"-693594", false}, {"1e308", false}}) {
    TADOQuery Select(Connection.get());
    Select.Set_SQL(std::string("SELECT ") + sNumber);
    Select.Open();
    if (bDate)
      EXPECT_DOUBLE_EQ(Select.Fields(0).AsDateTime(), std::stod(sNumber)) << sNumber;
    else
      EXPECT_THROW(Select.Fields(0).AsDateTime(), EConvertError) << sNumber;
  }
}

TEST(ADO_Connection, A_Password_Never_Appears_In_The_Error) {
  const std::string sPassword = "Zq7-secret-Wx";
  std::vector<std::string> Strings = {
      "Provider=MSDASQL.1;Data Source=no_such_dsn_lumden;User ID=k;Password=" + sPassword,
      "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nonexistent/dir/x.db;Password=" + sPassword};
  if (const char* pDSN = Test_MySQL_DSN())
    Strings.push_back(std::string("Provider=MSDASQL.1;Data Source=") + pDSN + ";User ID=lumden;Password=" + sPassword);
  for (const std::string& sString : Strings) {
    TADOConnection Connection;
    try {
      Connection.Open(sString);
      ADD_FAILURE() << "opened " << sString;
    } catch (const EDatabaseError& Error) {
      EXPECT_EQ(Error.Message().find(sPassword), std::string::npos) << Error.Message();
      EXPECT_FALSE(Error.Message().empty());
    }
  }
}

// An Access file (or any other file) at the path is not taken for a database:
// opening reads the file, so a test of the connection tells the truth.
TEST(ADO_Connection, A_File_That_Is_Not_A_Database_Fails_To_Open) {
  const std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("lumden not a db " + std::to_string(getpid()));
  std::filesystem::create_directories(Folder);
  const std::string sPath = (Folder / "KORVAL.mdb").string();
  {
    std::ofstream File(sPath, std::ios::binary);
    File << "Standard Jet DB" << std::string(2048, '\x01');
  }
  TADOConnection Connection;
  EXPECT_THROW(Connection.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + sPath), EDatabaseError);
  EXPECT_FALSE(Connection.Connected());
  std::filesystem::remove_all(Folder);
}

// A file that another connection keeps locked past the wait: every kind of
// run fails with an error naming the file, or with the error the
// connection's owner raises in its place.
TEST(ADO_Connection, A_File_Kept_Busy_Names_The_File_Or_Raises_The_Owners_Error) {
  const TTest_Database Database(TTest_Backend::SQLite);
  const std::string sPath = Get_ADO_Item(Parse_ADO_Connection_String(Database.Connection_String()), "Data Source");
  auto Connection = Database.Open();
  Connection->Execute("PRAGMA busy_timeout = 0");  // what happens past the wait, without waiting
  auto Holder = Database.Open();
  Holder->Execute("BEGIN EXCLUSIVE");  // readers wait as well as writers
  struct TOwners_Error : Exception {
    using Exception::Exception;
  };
  struct {
    const char* sRun;
    std::function<void(TADOConnection&)> Run;
  } const Cases[] = {
      {"a query's rows",
       [](TADOConnection& AConnection) {
         TADOQuery Query(&AConnection);
         Query.Set_SQL("SELECT COUNT(*) FROM Entite");
         Query.Open();
       }},
      {"a query's statement",
       [](TADOConnection& AConnection) {
         TADOQuery Query(&AConnection);
         Query.Set_SQL("INSERT INTO Entite (Nom) VALUES ('x')");
         Query.ExecSQL();
       }},
      {"a transaction", [](TADOConnection& AConnection) { AConnection.BeginTrans(); }},
      {"a statement", [](TADOConnection& AConnection) { AConnection.Execute("DELETE FROM Entite"); }},
  };
  for (const auto& C : Cases) {
    Connection->Raise_Busy = nullptr;
    try {
      C.Run(*Connection);
      ADD_FAILURE() << C.sRun << ": no error";
    } catch (const EDatabase_Busy& Error) {
      EXPECT_EQ(Error.Database(), sPath) << C.sRun;
      EXPECT_NE(Error.Message().find("\"" + sPath + "\""), std::string::npos) << C.sRun << ": " << Error.Message();
      EXPECT_EQ(Error.Message().find("locked"), std::string::npos) << C.sRun << ": " << Error.Message();
    }
    Connection->Raise_Busy = [](const std::string& ADatabase) { throw TOwners_Error(ADatabase); };
    try {
      C.Run(*Connection);
      ADD_FAILURE() << C.sRun << ": no error";
    } catch (const TOwners_Error& Error) {
      EXPECT_EQ(Error.Message(), sPath) << C.sRun;
    }
  }
  Holder->Execute("ROLLBACK");
}

// The path names the file whole: quotes, "=" and ";" in it are characters of
// the name, never options of the database (such as opening read-only).
TEST(ADO_Connection, Every_Character_Of_An_Embedded_Path_Belongs_To_The_File_Name) {
  const std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("lumden odd paths " + std::to_string(getpid()));
  std::filesystem::create_directories(Folder);
  for (const std::string sName : {"a=b\" readonly=\"1", "x.db;mode=ro", "vfs=unix-none db=y"}) {
    const std::string sString =
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Quote_ADO_Value((Folder / sName).string());
    {
      TADOConnection Creator;
      Creator.Create_If_Missing = true;
      Creator.Open(sString);
      Creator.Execute("CREATE TABLE T (ID int)");
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(Folder / sName)) << sName;
    TADOConnection Connection;
    Connection.Open(sString);
    Connection.Execute("INSERT INTO T (ID) VALUES (1)");  // not opened read-only
    TADOQuery Query(&Connection);
    Query.Set_SQL("SELECT COUNT(*) FROM T");
    Query.Open();
    EXPECT_EQ(Query.Fields(0).AsInteger(), 1) << sName;
  }
  // No other file was made or opened beside them.
  EXPECT_FALSE(std::filesystem::exists(Folder / "a=b"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder), std::filesystem::directory_iterator()), 3);
  std::filesystem::remove_all(Folder);
}

}  // namespace
