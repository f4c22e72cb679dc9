// Connection strings, parameter rules, statements with their log lines, and
// nested transactions; the database cases run on SQLite and on MariaDB.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <functional>
#include <limits>

#include "support/session_on_database.h"
#include "foundation/database/connection_errors.h"
#include "foundation/database/db_session.h"
#include "foundation/database/all_or_nothing.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/helpers/task_log.h"
#include "platform/database/ado_connection_string.h"
#include "support/case_names.h"

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

struct TConnection_String_Case {
  const char* sName;
  int32_t iKind;
  std::string sPath, sDB_Name, sPassword, sLogin;
  std::string sExpected;
};

class Build_Connection_String_Cases : public ::testing::TestWithParam<TConnection_String_Case> {};

TEST_P(Build_Connection_String_Cases, Gives_The_ADO_String) {
  const auto& C = GetParam();
  EXPECT_EQ(Build_Connection_String(C.iKind, C.sPath, C.sDB_Name, C.sPassword, C.sLogin), C.sExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Build_Connection_String_Cases,
    ::testing::Values(
        TConnection_String_Case{"SQL_Server", dbtSQLServer, "srv\\SQL", "KORVAL", "pw", "sa",
                                "Provider=SQLOLEDB.1;Persist Security Info=True;Data Source=srv\\SQL;User ID=sa;"
                                "Password=pw;initial catalog=KORVAL"},
        // No database name: no catalog item; an empty password is still written.
        TConnection_String_Case{"SQL_Server_Without_A_Database", dbtSQLServer, "srv", "", "", "sa",
                                "Provider=SQLOLEDB.1;Persist Security Info=True;Data Source=srv;User ID=sa;Password="},
        // Folder and file joined without a separator.
        TConnection_String_Case{"Access_Folder_And_File", dbtACCESS, "/data/korval/", "KORVAL.mdb", "x", "y",
                                "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/korval/KORVAL.mdb"},
        TConnection_String_Case{"MySQL_Data_Source", dbtMySQL, "korval_dsn", "ignored", "x", "y",
                                "Provider=MSDASQL.1;Persist Security Info=True;Data Source=korval_dsn"},
        TConnection_String_Case{"Oracle", dbtORACLE, "ORCL", "", "pw", "k",
                                "Provider=OraOLEDB.Oracle.1;Persist Security Info=True;Data Source=ORCL;User ID=k;"
                                "Password=pw"},
        TConnection_String_Case{"Directory_Has_None", dbtDirectory, "a", "b", "c", "d", ""},
        TConnection_String_Case{"LDAP_Has_None", dbtLDAP, "a", "b", "c", "d", ""}),
    Case_Name<TConnection_String_Case>);

TEST(Build_Connection_String, A_Password_With_Separators_Reads_Back_Whole) {
  const std::string sPassword = "a;b\"c";
  const std::string s = Build_Connection_String(dbtSQLServer, "srv", "K", sPassword, "sa");
  const auto Items = Parse_ADO_Connection_String(s);
  EXPECT_EQ(Get_ADO_Item(Items, "Password"), sPassword);
  EXPECT_EQ(Get_ADO_Item(Items, "initial catalog"), "K");
}

TEST(Build_Connection_String, Values_Beginning_With_Equals_Read_Back_Whole) {
  const std::string s = Build_Connection_String(dbtSQLServer, "=srv", "=K", "=secret", "=sa");
  const auto Items = Parse_ADO_Connection_String(s);
  EXPECT_EQ(Get_ADO_Item(Items, "Password"), "=secret") << s;
  EXPECT_EQ(Get_ADO_Item(Items, "User ID"), "=sa") << s;
  EXPECT_EQ(Get_ADO_Item(Items, "Data Source"), "=srv") << s;
  EXPECT_EQ(Get_ADO_Item(Items, "initial catalog"), "=K") << s;
  // An embedded file whose folder begins with "=" is still the Data Source.
  const std::string sAccess = Build_Connection_String(dbtACCESS, "=data/", "KORVAL.mdb", "", "");
  EXPECT_EQ(Resolve_ADO_Connection_String(sAccess).sBackend_String, "=data/KORVAL.mdb") << sAccess;
}

TEST(Test_Connection_String, Failures_Of_Every_Kind_Never_Show_The_Password) {
  const std::string sPassword = "Zq7-secret-Wx";
  const std::string Strings[] = {
      Build_Connection_String(dbtSQLServer, "127.0.0.1,1", "KORVAL", sPassword, "sa"),  // nothing listens there
      Build_Connection_String(dbtORACLE, "ORCL", "", sPassword, "k"),  // no Oracle driver here
      Build_Connection_String(dbtMySQL, "no_such_dsn", "", sPassword, "k"),
      Build_Connection_String(dbtACCESS, "/nonexistent/folder/", "KORVAL.mdb", sPassword, "k")};
  for (const std::string& sString : Strings) {
    try {
      Test_Connection_String(sString);
      ADD_FAILURE() << "connected: " << sString;
    } catch (const EDatabaseError& Error) {
      EXPECT_EQ(Error.Message().find(sPassword), std::string::npos) << Error.Message();
      EXPECT_FALSE(Error.Message().empty());
    }
  }
}

TEST(Get_StrField_Max_Size, By_Kind) {
  EXPECT_EQ(Get_StrField_Max_Size(dbtSQLServer), 4000);
  EXPECT_EQ(Get_StrField_Max_Size(dbtACCESS), 4000);
  EXPECT_EQ(Get_StrField_Max_Size(dbtORACLE), 2000);
  EXPECT_EQ(Get_StrField_Max_Size(dbtMySQL), 0);
}

// The NULL rules of the setters, one row per case; "NULL" when NULL is written.
struct TParam_Case {
  const char* sName;
  std::function<void(TADOQuery&)> Set;
  int32_t iKind;  // the connection's kind
  std::string sExpected;
};

TEST(Set_Param, NULL_Rules) {
  const std::vector<TParam_Case> Cases = {
      {"integer 0 with the NULL flag", [](TADOQuery& Q) { Set_Param_Integer(Q, "pX", 0, true); }, dbtACCESS, "NULL"},
      {"integer -3 with the NULL flag", [](TADOQuery& Q) { Set_Param_Integer(Q, "pX", -3, true); }, dbtACCESS, "NULL"},
      {"integer 0 without the flag", [](TADOQuery& Q) { Set_Param_Integer(Q, "pX", 0, false); }, dbtACCESS, "0"},
      {"integer 7 with the flag", [](TADOQuery& Q) { Set_Param_Integer(Q, "pX", 7, true); }, dbtACCESS, "7"},
      {"float NaN, default NaN", [](TADOQuery& Q) { Set_Param_Float(Q, "pX", NaN, NaN); }, dbtACCESS, "NULL"},
      {"float NaN, default 0", [](TADOQuery& Q) { Set_Param_Float(Q, "pX", NaN, 0); }, dbtACCESS, "0"},
      {"float infinite, default infinite", [](TADOQuery& Q) { Set_Param_Float(Q, "pX", Inf, -Inf); }, dbtACCESS,
       "NULL"},
      {"float 1.5", [](TADOQuery& Q) { Set_Param_Float(Q, "pX", 1.5, NaN); }, dbtACCESS, "1.5"},
      {"date NaN, default NaN", [](TADOQuery& Q) { Set_Param_DateTime(Q, "pX", NaN, NaN); }, dbtACCESS, "NULL"},
      {"date NaN, default a day", [](TADOQuery& Q) { Set_Param_DateTime(Q, "pX", NaN, 45000); }, dbtACCESS,
       "15/03/2023"},
      {"boolean true on Access", [](TADOQuery& Q) { Set_Param_Boolean(Q, "pX", true); }, dbtACCESS, "-1"},
      {"boolean true on SQL Server", [](TADOQuery& Q) { Set_Param_Boolean(Q, "pX", true); }, dbtSQLServer, "1"},
      {"boolean false", [](TADOQuery& Q) { Set_Param_Boolean(Q, "pX", false); }, dbtACCESS, "0"},
      {"empty string", [](TADOQuery& Q) { Set_Param_String(Q, "pX", ""); }, dbtACCESS, ""},
  };
  for (const TParam_Case& C : Cases) {
    TADOConnection Connection;  // never opened: setting values needs no database
    Connection.Tag = C.iKind;
    TADOQuery Query(&Connection);
    Query.Set_SQL("UPDATE T SET X = :pX");
    C.Set(Query);
    EXPECT_EQ(Query.Param_Text("pX"), C.sExpected) << C.sName;
    EXPECT_EQ(Query.Param_Is_Null("pX"), C.sExpected == "NULL") << C.sName;
  }
}

// A date outside the range: a caller that binds it itself reads the
// parameter and the number; one that says what a user gave it for reads the
// attribute or the field and the end of the range passed, as a date.
TEST(Set_Param, A_Date_Outside_The_Range_Names_The_Parameter_Or_What_It_Was_Given_For) {
  const std::string sFirst =
      " est antérieure au 01/01/0001, premier jour que peut prendre une date : rien n'a été modifié.";
  const std::string sLast =
      " est postérieure au 31/12/9999, dernier jour que peut prendre une date : rien n'a été modifié.";
  const std::vector<TParam_Case> Cases = {
      {"a date-time, by its parameter", [](TADOQuery& Q) { Set_Param_DateTime(Q, "pX", 3e6, NaN); }, dbtACCESS,
       "La date 3000000 (pX) n'est pas comprise entre les années 1 et 9999 : rien n'a été enregistré."},
      {"a date number, by its parameter", [](TADOQuery& Q) { Set_Param_Date_Number(Q, "pX", -7e5); }, dbtACCESS,
       "La date -700000 (pX) n'est pas comprise entre les années 1 et 9999 : rien n'a été enregistré."},
      {"a field's date-time past the end",
       [](TADOQuery& Q) { Set_Param_DateTime(Q, "pX", 3e6, NaN, {dhField, "Date d'expiration du compte"}); },
       dbtACCESS, "La date du champ \"Date d'expiration du compte\"" + sLast},
      {"a field's default before the start",
       [](TADOQuery& Q) { Set_Param_DateTime(Q, "pX", NaN, -7e5, {dhField, "Date de dernière connexion"}); },
       dbtACCESS, "La date du champ \"Date de dernière connexion\"" + sFirst},
      {"an attribute's date number before the start",
       [](TADOQuery& Q) { Set_Param_Date_Number(Q, "pX", -693594.5, {dhAttribute, "Mise en service"}); }, dbtACCESS,
       "La date de la Caractéristique \"Mise en service\"" + sFirst},
      {"an attribute's date number past the end",
       [](TADOQuery& Q) { Set_Param_Date_Number(Q, "pX", 2958466, {dhAttribute, "Mise en service"}); }, dbtACCESS,
       "La date de la Caractéristique \"Mise en service\"" + sLast},
  };
  for (const TParam_Case& C : Cases) {
    SCOPED_TRACE(C.sName);
    TADOConnection Connection;  // never opened: setting values needs no database
    Connection.Tag = C.iKind;
    TADOQuery Query(&Connection);
    Query.Set_SQL("UPDATE T SET X = :pX");
    try {
      C.Set(Query);
      ADD_FAILURE() << "no error";
    } catch (const EDate_Out_Of_Range& E) {
      EXPECT_EQ(E.iError_Code, iEC_EDate_Out_Of_Range);
      EXPECT_EQ(E.Message(), C.sExpected);
    }
  }
}

// A log that keeps its lines.
class TLines_Log : public TLog {
 public:
  TLines_Log() : TLog(ldtNone, false) {}
  void Write_Line(const std::string& ALine) override {
    TLog::Write_Line(ALine);
    Lines.push_back(ALine);
  }
  std::string Last() const { return Lines.empty() ? "" : Lines.back(); }
  std::vector<std::string> Lines;
};

class Query_Layer : public ::testing::TestWithParam<TTest_Backend> {
 protected:
  void SetUp() override {
    Database = std::make_unique<TTest_Database>(GetParam());
    LUMDEN_REQUIRE_DATABASE(*Database);
    Open_Session_On(*Database);
  }
  void TearDown() override { Reset_DB_Session(); }

  int Count(const std::string& ATable) {
    auto Query = Create_Query();
    Query->Set_SQL("SELECT COUNT(*) FROM " + ATable);
    Query->Open();
    return Query->Fields(0).AsInteger();
  }
  int32_t Insert_Object(const std::string& AName) {
    auto Query = Create_Query();
    Query->Set_SQL("INSERT INTO Entite (Nom) VALUES (:pNom)");
    Set_Param_String(*Query, "pNom", AName);
    return Exec_Insert_Get_ID(*Query, "Entite");
  }

  std::unique_ptr<TTest_Database> Database;
};

TEST_P(Query_Layer, Insert_Get_ID_Returns_Each_New_Key_And_0_When_Nothing_Was_Inserted) {
  const int32_t iFirst = Insert_Object("A");
  EXPECT_GT(iFirst, 0);
  EXPECT_EQ(Insert_Object("B"), iFirst + 1);
  // A second connection inserting in between does not change what this one reads.
  auto Other = Database->Open();
  Other->Execute("INSERT INTO Entite (Nom) VALUES ('other')");
  auto Query = Create_Query();
  Query->Set_SQL("INSERT INTO Entite (Nom) SELECT Nom FROM Entite WHERE ID_Entite = :pID");
  Set_Param_Integer(*Query, "pID", iFirst, false);
  EXPECT_EQ(Exec_Insert_Get_ID(*Query, "Entite"), iFirst + 3);
  Set_Param_Integer(*Query, "pID", -1, false);
  EXPECT_EQ(Exec_Insert_Get_ID(*Query, "Entite"), 0);
}

// The new key, read in the insertion's own result where the server gives it
// (MariaDB) and afterwards otherwise: each is the key of the row just written,
// through one query run again as the value writes do, around a level rolled
// back to its savepoint, and the repeated text prepares nothing more.
TEST_P(Query_Layer, Insert_Get_ID_Gives_The_Rows_Own_Key_In_Either_Form) {
  TADOConnection& Main = Get_Main_Connection();
  Main.Ensure_Connected();
  const bool bServer_Form = Main.Returns_Inserted_Keys();
  EXPECT_EQ(bServer_Form, GetParam() == TTest_Backend::MariaDB);  // the servers run here are MariaDB 10.5 or later
  for (const bool bReturning : {true, false}) {
    if (bReturning && !bServer_Form) continue;
    SCOPED_TRACE(bReturning ? "returned by the insertion" : "read afterwards");
    Main.Set_Returns_Inserted_Keys(bReturning);
    EXPECT_EQ(Main.Returns_Inserted_Keys(), bReturning);
    auto Query = Create_Query();
    // A closing comment does not swallow what the key's form adds.
    Query->Set_SQL("INSERT INTO Entite (Nom) VALUES (:pNom) -- the name only");
    const auto Insert = [&](const std::string& AName) {
      Set_Param_String(*Query, "pNom", AName);
      const int32_t iID = Exec_Insert_Get_ID(*Query, "Entite");
      auto Check = Create_Query();
      Check->Set_SQL("SELECT Nom FROM Entite WHERE ID_Entite = :pID");
      Set_Param_Integer(*Check, "pID", iID, false);
      Check->Open();
      EXPECT_EQ(Check->Eof() ? std::string("no row") : Check->Fields(0).AsString(), AName);
      return iID;
    };
    const std::string sForm = bReturning ? "r" : "a";
    DB_BeginTrans();
    const int32_t iFirst = Insert(sForm + "1");
    const int64_t iPrepared = Main.Nb_Prepared_Statements();
    const int32_t iSecond = Insert(sForm + "2");
    EXPECT_GT(iSecond, iFirst);
    EXPECT_EQ(Insert(sForm + "3"), iSecond + 1);
    EXPECT_EQ(Main.Nb_Prepared_Statements(), iPrepared);
    DB_BeginTrans();
    Insert(sForm + "undone");
    DB_RollbackTrans();
    Insert(sForm + "4");
    DB_CommitTrans();
    EXPECT_EQ(Count("Entite WHERE Nom = '" + sForm + "undone'"), 0);
    EXPECT_EQ(Count("Entite WHERE Nom LIKE '" + sForm + "_'"), 4);
    // The clause went into the text once, however many runs.
    const std::string sText = Query->SQL();
    EXPECT_EQ(sText.find("RETURNING") != std::string::npos, bReturning) << sText;
    EXPECT_EQ(sText.find("RETURNING"), sText.rfind("RETURNING")) << sText;
  }
  Main.Set_Returns_Inserted_Keys(true);
  EXPECT_EQ(Main.Returns_Inserted_Keys(), bServer_Form);
}

TEST_P(Query_Layer, Nested_Begin_Begin_Rollback_Commit_Reaches_The_Database_Once) {
  TADOConnection& Main = Get_Main_Connection();
  const int iBefore = Main.Nb_Database_Transactions();
  DB_BeginTrans();
  Insert_Object("before");
  DB_BeginTrans();
  Insert_Object("inner");
  DB_RollbackTrans();  // inner: undoes its own work only
  EXPECT_TRUE(Main.InTransaction());
  Insert_Object("outer");
  DB_CommitTrans();
  EXPECT_FALSE(Main.InTransaction());
  EXPECT_EQ(Main.Nb_Database_Transactions() - iBefore, 1);
  EXPECT_EQ(DB_Session().iTrans_Depth, 0);
  EXPECT_EQ(Count("Entite"), 2);
  EXPECT_EQ(Count("Entite WHERE Nom = 'inner'"), 0);

  DB_BeginTrans();
  DB_BeginTrans();
  Insert_Object("lost");
  DB_CommitTrans();
  DB_RollbackTrans();
  EXPECT_EQ(Count("Entite"), 2);
}

// Levels inside levels: each rollback returns to its own savepoint, a
// committed inner level belongs to the level around it, and the names of the
// savepoints are free again for the next nesting.
TEST_P(Query_Layer, Each_Nested_Level_Rolls_Back_Its_Own_Work_Only) {
  DB_BeginTrans();
  Insert_Object("a");
  DB_BeginTrans();
  Insert_Object("b");
  DB_BeginTrans();
  Insert_Object("c");
  DB_CommitTrans();
  DB_BeginTrans();
  Insert_Object("d");
  DB_RollbackTrans();
  DB_CommitTrans();
  DB_BeginTrans();
  Insert_Object("e");
  DB_BeginTrans();
  Insert_Object("f");
  DB_CommitTrans();
  DB_RollbackTrans();  // takes its committed inner level with it
  DB_BeginTrans();
  Insert_Object("g");
  DB_CommitTrans();
  DB_CommitTrans();
  auto Query = Create_Query();
  Query->Set_SQL("SELECT Nom FROM Entite ORDER BY ID_Entite");
  std::string sNames;
  for (Query->Open(); !Query->Eof(); Query->Next()) sNames += Query->Fields(0).AsString();
  EXPECT_EQ(sNames, "abcg");
}

// An all-or-nothing level, outermost and inside a host's level: its inner
// levels keep their work when they commit; one rolled back (its failure
// caught) undoes the whole level at its commit, which raises, and the host's
// own work stays.
TEST_P(Query_Layer, An_All_Or_Nothing_Level_Keeps_Its_Inner_Levels_Or_Undoes_Itself_Whole) {
  for (const bool bInside_Host : {false, true}) {
    SCOPED_TRACE(bInside_Host ? "inside a host's level" : "outermost");
    Get_Main_Connection().Execute("DELETE FROM Entite");
    if (bInside_Host) {
      DB_BeginTrans();
      Insert_Object("host");
    }
    DB_BeginTrans_All_Or_Nothing();
    for (const char* sName : {"a", "b"}) {
      DB_BeginTrans();
      Insert_Object(sName);
      DB_CommitTrans();
    }
    DB_CommitTrans();
    EXPECT_EQ(Count("Entite WHERE Nom IN ('a', 'b')"), 2);

    DB_BeginTrans_All_Or_Nothing();
    DB_BeginTrans();
    Insert_Object("c");
    DB_CommitTrans();
    DB_BeginTrans();
    Insert_Object("d");
    DB_BeginTrans_All_Or_Nothing();  // inside the first: one more inner level
    Insert_Object("e");
    DB_CommitTrans();
    DB_RollbackTrans();  // its failure caught
    EXPECT_THROW(DB_CommitTrans(), EDatabaseError);
    EXPECT_EQ(DB_Session().iTrans_Depth, bInside_Host ? 1 : 0);
    EXPECT_EQ(Count("Entite WHERE Nom IN ('c', 'd', 'e')"), 0);

    // The next level takes its savepoints again.
    DB_BeginTrans();
    DB_BeginTrans();
    Insert_Object("f");
    DB_RollbackTrans();
    Insert_Object("g");
    DB_CommitTrans();
    if (bInside_Host) DB_CommitTrans();
    EXPECT_EQ(DB_Session().iTrans_Depth, 0);
    EXPECT_EQ(Count("Entite"), bInside_Host ? 4 : 3);
    EXPECT_EQ(Count("Entite WHERE Nom IN ('f', 'c', 'd', 'e')"), 0);
  }
}

// A failure that ends the whole transaction under an inner level (here an
// SQLite trigger's RAISE(ROLLBACK)) leaves no savepoint to return to: the
// inner rollback raises nothing of its own, and the outermost commit refuses
// instead of saving what came after.
TEST_P(Query_Layer, An_Inner_Failure_That_Ended_The_Transaction_Makes_The_Outer_Commit_Refuse) {
  if (GetParam() != TTest_Backend::SQLite) GTEST_SKIP() << "a trigger that ends the transaction is SQLite's";
  Get_Main_Connection().Execute("CREATE TRIGGER t_end AFTER INSERT ON Entite WHEN NEW.Nom = 'fatal' "
                                "BEGIN SELECT RAISE(ROLLBACK, 'ended'); END");
  DB_BeginTrans();
  Insert_Object("before");
  DB_BeginTrans();
  EXPECT_THROW(Insert_Object("fatal"), EDatabaseError);
  EXPECT_NO_THROW(DB_RollbackTrans());
  Insert_Object("after");
  EXPECT_THROW(DB_CommitTrans(), EDatabaseError);
  EXPECT_EQ(DB_Session().iTrans_Depth, 0);
  DB_BeginTrans();  // the next transaction starts afresh
  Insert_Object("next");
  DB_CommitTrans();
  EXPECT_EQ(Count("Entite WHERE Nom IN ('before', 'fatal', 'after')"), 0);
  EXPECT_EQ(Count("Entite WHERE Nom = 'next'"), 1);
}

// A commit or rollback without a transaction is refused and leaves the depth
// at 0: the next begin still starts a transaction that commits.
TEST_P(Query_Layer, Depth_Never_Goes_Below_0) {
  EXPECT_THROW(DB_CommitTrans(), EDatabaseError);
  EXPECT_THROW(DB_RollbackTrans(), EDatabaseError);
  EXPECT_EQ(DB_Session().iTrans_Depth, 0);
  DB_BeginTrans();
  EXPECT_TRUE(Get_Main_Connection().InTransaction());
  Insert_Object("kept");
  DB_CommitTrans();
  EXPECT_EQ(DB_Session().iTrans_Depth, 0);
  EXPECT_THROW(DB_RollbackTrans_Archived_Files(), EDatabaseError);
  EXPECT_EQ(DB_Session().iTrans_Depth_Archived_Files, 0);
  auto Other = Database->Open();
  TADOQuery Query(Other.get());
  Query.Set_SQL("SELECT COUNT(*) FROM Entite");
  Query.Open();
  EXPECT_EQ(Query.Fields(0).AsInteger(), 1);
}

// Another process that reads the file inside a transaction: it holds the
// file's shared lock, so no commit can write, until it is told to let go.
class TReader_Process {
 public:
  explicit TReader_Process(const std::string& APath) {
    int Ready[2], Release[2];
    if (pipe(Ready) != 0 || pipe(Release) != 0) return;
    iPid = fork();
    if (iPid == 0) {
      close(Ready[0]);
      close(Release[1]);
      sqlite3* pDB = nullptr;
      const bool bReading = sqlite3_open_v2(APath.c_str(), &pDB, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                            sqlite3_exec(pDB, "BEGIN; SELECT COUNT(*) FROM Entite;", nullptr, nullptr, nullptr) ==
                                SQLITE_OK;
      char c = bReading ? 'r' : 'x';
      if (write(Ready[1], &c, 1) == 1 && read(Release[0], &c, 1) >= 0)
        sqlite3_exec(pDB, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(pDB);
      _exit(0);
    }
    close(Ready[1]);
    close(Release[0]);
    iRelease = Release[1];
    char c = 0;
    bReading = read(Ready[0], &c, 1) == 1 && c == 'r';
    close(Ready[0]);
  }
  ~TReader_Process() { Let_Go(); }
  bool Reading() const { return bReading; }
  void Let_Go() {
    if (iRelease < 0) return;
    const char c = 'g';
    if (write(iRelease, &c, 1) != 1) kill(iPid, SIGKILL);
    close(iRelease);
    iRelease = -1;
    waitpid(iPid, nullptr, 0);
  }

 private:
  pid_t iPid = -1;
  int iRelease = -1;
  bool bReading = false;
};

// The coded error of a file kept busy past the wait: it names the file,
// never with SQLite's bare text.
void Expect_Busy_Error(const std::function<void()>& ACall, const std::string& APath) {
  try {
    ACall();
    ADD_FAILURE() << "no error";
  } catch (const EDB_Busy& Error) {
    EXPECT_EQ(Error.iError_Code, 308);
    EXPECT_NE(Error.Message().find("\"" + APath + "\""), std::string::npos) << Error.Message();
    EXPECT_EQ(Error.Message().find("locked"), std::string::npos) << Error.Message();
  }
}

// SQLite keeps the transaction open when COMMIT finds the file busy: the
// depth stays, the host can roll back or commit again, and nothing is
// reported written that the file does not hold.
TEST_P(Query_Layer, A_Commit_Refused_As_Busy_Can_Be_Rolled_Back_Or_Retried) {
  if (GetParam() != TTest_Backend::SQLite) GTEST_SKIP() << "a file held by another process is the embedded kind's";
  TADOConnection& Main = Get_Main_Connection();
  Main.Execute("PRAGMA busy_timeout = 50");  // the other process is not waited for long
  const std::string sPath = Get_ADO_Item(Parse_ADO_Connection_String(Database->Connection_String()), "Data Source");
  TReader_Process Reader(sPath);
  ASSERT_TRUE(Reader.Reading());

  DB_BeginTrans();
  Insert_Object("rolled back");
  Expect_Busy_Error([] { DB_CommitTrans(); }, sPath);
  EXPECT_EQ(DB_Session().iTrans_Depth, 1);
  EXPECT_TRUE(Main.InTransaction());
  DB_RollbackTrans();
  EXPECT_EQ(DB_Session().iTrans_Depth, 0);
  EXPECT_FALSE(Main.InTransaction());
  // Outside a transaction a write that cannot be stored fails too.
  Expect_Busy_Error([this] { Insert_Object("refused"); }, sPath);

  DB_BeginTrans();
  const int32_t iKept = Insert_Object("kept");
  Expect_Busy_Error([] { DB_CommitTrans(); }, sPath);
  Reader.Let_Go();
  DB_CommitTrans();  // the retry
  EXPECT_EQ(DB_Session().iTrans_Depth, 0);
  DB_BeginTrans();   // transactions go on as before
  Insert_Object("after");
  DB_CommitTrans();

  auto Other = Database->Open();
  TADOQuery Query(Other.get());
  Query.Set_SQL("SELECT ID_Entite, Nom FROM Entite ORDER BY ID_Entite");
  Query.Open();
  ASSERT_FALSE(Query.Eof());
  EXPECT_EQ(Query.Fields(0).AsInteger(), iKept);
  EXPECT_EQ(Query.Fields(1).AsString(), "kept");
  Query.Next();
  ASSERT_FALSE(Query.Eof());
  EXPECT_EQ(Query.Fields(1).AsString(), "after");
  Query.Next();
  EXPECT_TRUE(Query.Eof());
}

// When the database ended the whole transaction under an inner level (here
// a trigger's RAISE(ROLLBACK)), the transaction that carries the rest to the
// outermost end takes the file's write lock at once, as every transaction
// here: its writes wait for other writers instead of failing at once.
TEST_P(Query_Layer, The_Transaction_Opened_Again_After_A_Lost_Savepoint_Holds_The_Write_Lock) {
  if (GetParam() != TTest_Backend::SQLite) GTEST_SKIP() << "the embedded kind's file lock";
  TADOConnection& Main = Get_Main_Connection();
  Main.Execute("CREATE TABLE Refused (ID int)");
  Main.Execute("CREATE TRIGGER Refused_Insert BEFORE INSERT ON Refused BEGIN SELECT RAISE(ROLLBACK, 'refused'); END");
  DB_BeginTrans();
  Insert_Object("lost");
  DB_BeginTrans();
  EXPECT_THROW(Main.Execute("INSERT INTO Refused (ID) VALUES (1)"), EDatabaseError);
  DB_RollbackTrans();  // its savepoint went with the whole transaction

  auto Other = Database->Open();
  Other->Execute("PRAGMA busy_timeout = 0");
  bool bOther_Writes = false;
  try {
    Other->BeginTrans();
    bOther_Writes = true;
  } catch (const EDatabaseError&) {
    // The file's write lock is held.
  }
  EXPECT_FALSE(bOther_Writes);
  EXPECT_EQ(Count("Entite"), 0);
  EXPECT_NO_THROW(Insert_Object("after"));
  if (bOther_Writes) Other->RollbackTrans();
  EXPECT_THROW(DB_CommitTrans(), EDatabaseError);  // the outermost end rolls back and says so
  EXPECT_EQ(DB_Session().iTrans_Depth, 0);
  EXPECT_EQ(Count("Entite"), 0);
  Other->BeginTrans();  // the file is free again
  Other->RollbackTrans();
}

TEST_P(Query_Layer, Archived_Files_Connection_Closes_After_Its_Outermost_Commit_Unless_Access) {
  TADOConnection& Archive = Get_Archived_Files_Connection();
  DB_BeginTrans_Archived_Files();
  DB_BeginTrans_Archived_Files();
  DB_CommitTrans_Archived_Files();
  EXPECT_TRUE(Archive.Connected());
  DB_CommitTrans_Archived_Files();
  EXPECT_EQ(Archive.Connected(), Database->Kind() == dbtACCESS);
  DB_BeginTrans_Archived_Files();  // reopens
  EXPECT_TRUE(Archive.Connected());
  DB_RollbackTrans_Archived_Files();
}

// Two connections to one embedded file cannot both write while one holds a
// transaction: archived files kept there go through the main connection and
// its transaction. A server keeps them apart.
TEST_P(Query_Layer, Archived_Files_In_The_Embedded_Main_File_Share_Its_Transaction) {
  DB_BeginTrans();
  Insert_Object("main");
  DB_BeginTrans_Archived_Files();
  auto Query = Create_Query_Archived_Files();
  Query->Set_SQL("INSERT INTO Entite (Nom) VALUES ('archived')");
  EXPECT_EQ(Query->ExecSQL(), 1);
  DB_CommitTrans_Archived_Files();
  DB_RollbackTrans();
  EXPECT_EQ(Count("Entite"), Database->Kind() == dbtACCESS ? 0 : 1);
  EXPECT_EQ(DB_Session().iTrans_Depth, 0);
  EXPECT_EQ(DB_Session().iTrans_Depth_Archived_Files, 0);
}

TEST_P(Query_Layer, Statements_Close_Their_Log_Tasks_With_Row_Counts) {
  TLines_Log Log;
  Insert_Object("A");
  Insert_Object("B");
  const int32_t iKey = Insert_Object("C");
  EXPECT_EQ(Delete_Row("Entite", iKey, Get_Main_Connection(), true, &Log), 1);
  EXPECT_EQ(Log.Last(), "\"Entite\": removing a row thanks its primary key... [OK -> 1 deleted row(s)]");
  EXPECT_EQ(Clear_Table("Entite", Get_Main_Connection(), &Log, true), 2);
  EXPECT_EQ(Log.Last(), "\"Entite\": clearing the table... [OK -> 2 deleted row(s)]");

  auto Query = Create_Query();
  Query->Set_SQL("INSERT INTO Entite (Nom) SELECT 'copy' FROM DB_Revision");
  Log.Add_Task("Insert");
  EXPECT_EQ(Exec_SQL(*Query, &Log, true), 1);
  EXPECT_EQ(Log.Last(), "Insert... [OK -> 1 inserted row(s)]");
  Query->Set_SQL("DELETE FROM Entite");
  Exec_SQL(*Query, nullptr, true);
  Query->Set_SQL("UPDATE Entite SET Nom = 'x'");
  Log.Add_Task("Update");
  EXPECT_EQ(Exec_SQL(*Query, &Log, true), 0);
  EXPECT_EQ(Log.Last(), "Update... [OK -> 0 updated row(s)]");
  // No open task: nothing to close, and no error either.
  EXPECT_EQ(Exec_SQL(*Query, &Log, true), 0);
}

TEST_P(Query_Layer, A_Failed_Statement_Logs_The_Database_Message_And_Raises_Only_When_Asked) {
  TLines_Log Log;
  auto Query = Create_Query();
  Query->Set_SQL("DELETE FROM No_Such_Table");
  Log.Add_Task("Outer", true);
  Log.Add_Task("Inner");
  EXPECT_EQ(Exec_SQL(*Query, &Log, false), 0);
  EXPECT_NE(Log.Last().find("No_Such_Table"), std::string::npos) << Log.Last();
  EXPECT_TRUE(Log.Owns_Active_Task());  // the parents stay open
  Log.Add_Task("Again");
  EXPECT_THROW(Exec_SQL(*Query, &Log, true), EDatabaseError);
  EXPECT_FALSE(Log.Owns_Active_Task());  // every task up to the root closed
}

// With parameters bound, the database's own message still reaches the error
// and the log (on the ODBC kinds it was once lost behind a second error).
TEST_P(Query_Layer, A_Failed_Statement_With_Parameters_Keeps_The_Database_Message) {
  auto Query = Create_Query();
  struct {
    const char* sSQL;
    bool bRows;
  } const Cases[] = {{"INSERT INTO No_Such_Table (Nom) VALUES (:pNom)", false},
                     {"SELECT Nom FROM No_Such_Table WHERE Nom = :pNom", true}};
  for (const auto& C : Cases) {
    Query->Set_SQL(C.sSQL);
    Set_Param_String(*Query, "pNom", "x");
    TLines_Log Log;
    Log.Add_Task("Statement");
    try {
      if (C.bRows)
        Query->Open();
      else
        Exec_SQL(*Query, &Log, true);
      ADD_FAILURE() << "no error: " << C.sSQL;
    } catch (const EDatabaseError& Error) {
      EXPECT_NE(Error.Message().find("No_Such_Table"), std::string::npos) << Error.Message();
    }
    if (!C.bRows) {
      EXPECT_NE(Log.Last().find("No_Such_Table"), std::string::npos) << Log.Last();
    }
  }
}

TEST_P(Query_Layer, Drop_Table_Drops_And_Logs) {
  TLines_Log Log;
  Get_Main_Connection().Execute("CREATE TABLE T_Drop (ID int)");
  Drop_Table("T_Drop", Get_Main_Connection(), &Log, true, true);
  EXPECT_EQ(Log.Last(), "\"T_Drop\": deleting the table... [OK]");
  EXPECT_THROW(Drop_Table("T_Drop", Get_Main_Connection(), nullptr, false, true), EDatabaseError);
  EXPECT_NO_THROW(Drop_Table("T_Drop", Get_Main_Connection(), nullptr, false, false));
}

// The Oracle branch reads the key's sequence from the insert trigger; a
// stand-in USER_TRIGGERS table on a connection tagged Oracle shows which
// statements it runs (neither backend knows the Oracle forms themselves).
TEST_P(Query_Layer, Drop_Table_On_Oracle_Drops_Only_A_Sequence_Named_Before_NEXTVAL) {
  auto Oracle = Database->Open();
  Oracle->Tag = dbtORACLE;
  {
    TLines_Log Log;  // the triggers cannot be read: the table's task closes with the error
    Drop_Table("T_A", *Oracle, &Log, true, false);
    EXPECT_FALSE(Log.Owns_Active_Task());
  }
  Oracle->Execute(
      "CREATE TABLE USER_TRIGGERS (TRIGGER_NAME varchar(30), TRIGGER_BODY varchar(255), TABLE_NAME varchar(30), "
      "TRIGGERING_EVENT varchar(30))");
  Oracle->Execute(
      "INSERT INTO USER_TRIGGERS VALUES ('TRG_A', 'BEGIN SELECT SEQ_A.NEXTVAL INTO :new.ID_A FROM DUAL; END;', "
      "'T_A', 'INSERT')");
  // A trigger that takes no number from a sequence.
  Oracle->Execute(
      "INSERT INTO USER_TRIGGERS VALUES ('TRG_B', 'BEGIN SELECT 1 INTO :new.ID_B FROM DUAL; END;', 'T_B', 'INSERT')");
  struct {
    const char* sTable;
    bool bSequence;
  } const Cases[] = {{"T_A", true}, {"t_b", false}};
  for (const auto& C : Cases) {
    TLines_Log Log;
    Drop_Table(C.sTable, *Oracle, &Log, true, false);
    bool bSequence_Line = false;
    for (const std::string& sLine : Log.Lines)
      bSequence_Line |= sLine.rfind("Deleting the sequence associated to the primary key...", 0) == 0;
    EXPECT_EQ(bSequence_Line, C.bSequence) << C.sTable;
    // Not raising, a failed sequence drop (as here) still lets the table's
    // own drop run and close its task.
    EXPECT_EQ(Log.Last().rfind("\"" + std::string(C.sTable) + "\": deleting the table...", 0), 0u) << Log.Last();
    EXPECT_FALSE(Log.Owns_Active_Task()) << C.sTable;
  }
  TLines_Log Log;
  EXPECT_THROW(Drop_Table("T_A", *Oracle, &Log, true, true), EDatabaseError);
  EXPECT_FALSE(Log.Owns_Active_Task());
}

LUMDEN_ON_BOTH_BACKENDS(Query_Layer);

}  // namespace
