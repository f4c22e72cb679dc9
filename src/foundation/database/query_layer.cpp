/*
 * Builds connection strings per database kind, opens connections and queries on the session's
 * connections, binds parameters by each kind's conventions, and runs statements while reporting to
 * an optional task log. Every connection made here gets the busy hook that raises EDB_Busy.
 * Open_ADO_Connection stores the kind in the connection's tag, which Connection_Kind reads later
 * to choose SQL per kind. The parameter setters turn non-finite numbers into defaults or typed
 * NULLs, and turn out-of-range dates into EDate_Out_Of_Range naming the parameter or its subject.
 * The table helpers open a log task, and Exec_SQL closes it as done or failed.
 */
#include "foundation/database/query_layer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "foundation/database/connection_errors.h"
#include "foundation/database/db_session.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/helpers/task_log.h"
#include "foundation/helpers/text_helpers.h"
#include "platform/database/ado_connection_string.h"
#include "platform/exception.h"

namespace {

std::string Upper_Ascii(std::string AText) {
  // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values.
  for (char& c : AText) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return AText;
}

std::string Item(const std::string& AName, const std::string& AValue) {
  return Make_Name_Value(AName, Quote_ADO_Value(AValue), "");
}

// The library's Exception type supplies its own message, and any other std::exception falls back
// to what().
std::string Exception_Text(const std::exception& AError) {
  if (const auto* pException = dynamic_cast<const Exception*>(&AError)) return pException->Message();
  return AError.what();
}

// The comment that closes an SQL task: the first keyword the text holds.
std::string Exec_Comment(const std::string& ASQL, int32_t ARows) {
  // The tests run in this order on the upper-cased text, so the first match wins. Example: "update
  // t set a=1" with 3 rows gives "3 updated row(s)", and any other statement gets an empty
  // comment.
  const std::string sUpper = Upper_Ascii(ASQL);
  const std::string sRows = std::to_string(ARows);
  if (sUpper.find("INSERT") != std::string::npos) return sRows + " inserted row(s)";
  if (sUpper.find("FOREIGN KEY") != std::string::npos) return "Foreign key added";
  if (sUpper.find("DELETE") != std::string::npos) return sRows + " deleted row(s)";
  if (sUpper.find("UPDATE") != std::string::npos) return sRows + " updated row(s)";
  return "";
}

// Every connection of the library: a database other processes keep busy
// past the wait raises the coded error that names it.
void Raise_Coded_Busy(TADOConnection& AConnection) {
  // The hook receives the database name and raises the coded EDB_Busy in place of a generic
  // failure.
  AConnection.Raise_Busy = [](const std::string& ADatabase) { throw EDB_Busy(ADatabase); };
}

}  // namespace

std::string Build_Connection_String(int32_t ADB_Type, const std::string& APath, const std::string& ADB_Name,
                                    const std::string& APassword, const std::string& ALogin) {
  // An unknown kind gives an empty string.
  switch (ADB_Type) {
    case dbtSQLServer:
    case dbtORACLE: {
      // SQL Server and Oracle share this item list and differ only in the provider. The catalog
      // item is added only when a database name is given.
      std::vector<std::string> Items = {
          ADB_Type == dbtSQLServer ? "Provider=SQLOLEDB.1" : "Provider=OraOLEDB.Oracle.1",
          "Persist Security Info=True", Item("Data Source", APath), Item("User ID", ALogin),
          Item("Password", APassword)};
      if (!ADB_Name.empty()) Items.push_back(Item("initial catalog", ADB_Name));
      return Join_Str(Items, ";", false);
    }
    case dbtACCESS:
      // The file path is APath followed directly by ADB_Name, so APath has to end with its own
      // separator. No login or password is sent.
      return Join_Str({"Provider=Microsoft.Jet.OLEDB.4.0", Item("Data Source", APath + ADB_Name)}, ";", false);
    case dbtMySQL:
      // Only the data source is used for this kind; the name, login and password are ignored.
      return Join_Str({"Provider=MSDASQL.1", "Persist Security Info=True", Item("Data Source", APath)}, ";", false);
    default:
      return "";
  }
}

void Test_Connection_String(const std::string& AConnection_String) {
  // This connection exists only for the test. Open raises on a bad string before Close is reached,
  // and the error goes to the caller.
  TADOConnection Connection;
  Raise_Coded_Busy(Connection);
  Connection.Open(AConnection_String);
  Connection.Close();
}

std::unique_ptr<TADOConnection> Open_ADO_Connection(const std::string& AConnection_String, int32_t ADB_Type) {
  auto Connection = std::make_unique<TADOConnection>();
  Raise_Coded_Busy(*Connection);
  Connection->Set_ConnectionString(AConnection_String);
  // The tag is the only record of the kind, so it is set before anything can call Connection_Kind
  // on this connection.
  Connection->Tag = ADB_Type;
  // The connection opens at once, so a bad string raises here and no connection is returned.
  Connection->Open();
  return Connection;
}

std::unique_ptr<TADOQuery> New_ADO_Query(TADOConnection& AConnection, int ACursor_Location) {
  // A connection left closed, such as the archived-files one after its outermost transaction ends,
  // is connected before the query is built on it.
  AConnection.Ensure_Connected();
  auto Query = std::make_unique<TADOQuery>(&AConnection);
  Query->CursorLocation = ACursor_Location;
  return Query;
}

std::unique_ptr<TADOQuery> Create_Query(int ACursor_Location) {
  return New_ADO_Query(Get_Main_Connection(), ACursor_Location);
}

std::unique_ptr<TADOQuery> Create_Query_Archived_Files(int ACursor_Location) {
  return New_ADO_Query(Get_Archived_Files_Connection(), ACursor_Location);
}

// The longest string field per kind. Any other kind gives 0.
int32_t Get_StrField_Max_Size(int32_t ADB_Type) {
  switch (ADB_Type) {
    case dbtSQLServer:
    case dbtACCESS: return 4000;
    case dbtORACLE: return 2000;
    default: return 0;
  }
}

int32_t Get_Main_StrField_Max_Size() { return Get_StrField_Max_Size(Connection_Kind(Get_Main_Connection())); }

void Set_Param_String(TADOQuery& AQuery, const std::string& AName, const std::string& AValue) {
  AQuery.Set_String(AName, AValue);
}

// Example: with ANull_If_Not_Positive, 0 or -5 bind an integer NULL and 7 binds 7. Without it, 0
// binds 0.
void Set_Param_Integer(TADOQuery& AQuery, const std::string& AName, int32_t AValue, bool ANull_If_Not_Positive) {
  if (ANull_If_Not_Positive && AValue <= 0)
    AQuery.Set_Null(AName, TParam_Kind::pkInteger);
  else
    AQuery.Set_Integer(AName, AValue);
}

void Set_Param_Float(TADOQuery& AQuery, const std::string& AName, double AValue, double ADefault) {
  // A NaN or infinite value takes ADefault. A default that is also not finite, such as NaN, binds
  // a float NULL.
  const double fValue = std::isfinite(AValue) ? AValue : ADefault;
  if (std::isfinite(fValue))
    AQuery.Set_Float(AName, fValue);
  else
    AQuery.Set_Null(AName, TParam_Kind::pkFloat);
}

void Set_Param_DateTime(TADOQuery& AQuery, const std::string& AName, TDateTime AValue, TDateTime ADefault) {
  const double fValue = std::isfinite(AValue) ? AValue : ADefault;
  if (!std::isfinite(fValue)) {
    AQuery.Set_Null(AName, TParam_Kind::pkDateTime);
    return;
  }
  // The query refuses what lies outside the range (a name it does not hold
  // is an EDatabaseError, not this).
  try {
    // Only EConvertError is mapped. It carries the value actually sent, so a non-finite AValue
    // reports the default.
    AQuery.Set_DateTime(AName, fValue);
  } catch (const EConvertError&) {
    throw EDate_Out_Of_Range(fValue, AName);
  }
}

void Set_Param_Date_Number(TADOQuery& AQuery, const std::string& AName, TDateTime AValue) {
  // The range is checked here because the date goes out as a plain number, which the float setter
  // would accept anyway. A non-finite date passes the check and becomes NULL through the NaN
  // default.
  if (std::isfinite(AValue) && !Is_In_Date_Range(AValue)) throw EDate_Out_Of_Range(AValue, AName);
  Set_Param_Float(AQuery, AName, AValue, std::numeric_limits<double>::quiet_NaN());
}

void Set_Param_DateTime(TADOQuery& AQuery, const std::string& AName, TDateTime AValue, TDateTime ADefault,
                        const TDate_Subject& ASubject) {
  try {
    // The inner error names the parameter. It is raised again naming the subject, with the same
    // value the inner call tried.
    Set_Param_DateTime(AQuery, AName, AValue, ADefault);
  } catch (const EDate_Out_Of_Range&) {
    throw EDate_Out_Of_Range(std::isfinite(AValue) ? AValue : ADefault, ASubject.Holder, ASubject.sName);
  }
}

void Set_Param_Date_Number(TADOQuery& AQuery, const std::string& AName, TDateTime AValue,
                           const TDate_Subject& ASubject) {
  try {
    Set_Param_Date_Number(AQuery, AName, AValue);
  } catch (const EDate_Out_Of_Range&) {
    throw EDate_Out_Of_Range(AValue, ASubject.Holder, ASubject.sName);
  }
}

void Set_Param_Boolean(TADOQuery& AQuery, const std::string& AName, bool AValue) {
  // The ACCESS kind stores true as -1 and other kinds store it as 1. A query with no connection is
  // treated as not ACCESS.
  const bool bAccess = AQuery.Connection() && Connection_Kind(*AQuery.Connection()) == dbtACCESS;
  AQuery.Set_Integer(AName, AValue ? (bAccess ? -1 : 1) : 0);
}

int32_t Exec_SQL(TADOQuery& AQuery, TLog* ALog, bool ARaise) {
  try {
    const int32_t iRows = AQuery.ExecSQL();
    // A log without an open task has nothing to close (closing its root raises).
    if (ALog && ALog->Owns_Active_Task()) ALog->Set_Task_Ok(Exec_Comment(AQuery.SQL(), iRows));
    return iRows;
  } catch (const std::exception& Error) {
    // The first argument is true exactly when the error is swallowed. The call then returns 0
    // rows.
    if (ALog) ALog->Set_Task_Error(!ARaise, Exception_Text(Error));
    if (ARaise) throw;
    return 0;
  }
}

int32_t Exec_Insert_Get_ID(TADOQuery& AQuery, const std::string& ATable_Name) {
  TADOConnection* pConnection = AQuery.Connection();
  if (!pConnection) throw EDatabaseError("The query has no connection.");
  switch (Connection_Kind(*pConnection)) {
    case dbtSQLServer:
    case dbtORACLE: {
      // SQL Server reads the identity generated in this scope. Oracle returns the key column, ID_
      // plus the table name, into the output parameter. Both clauses are appended to the query's
      // text.
      if (Connection_Kind(*pConnection) == dbtSQLServer)
        AQuery.Add_SQL(" SET :pID = SCOPE_IDENTITY() ");
      else
        AQuery.Add_SQL(" RETURNING ID_" + ATable_Name + " INTO :pID ");
      AQuery.Declare_Output_Integer("pID");
      AQuery.ExecSQL();
      return static_cast<int32_t>(AQuery.Output_Integer("pID"));
    }
    default: {
      if (pConnection->Returns_Inserted_Keys()) {
        // MariaDB: the key comes back with the insertion, one round trip
        // instead of two. The clause is added once, so a query run again
        // (a value statement kept by its text) stays prepared; on a line of
        // its own, as the other kinds' clauses, after any closing comment.
        const std::string sReturning = "\nRETURNING ID_" + ATable_Name;
        // Example: for table T the first call appends "\nRETURNING ID_T". A later run finds that
        // suffix and leaves the text as it is.
        if (!AQuery.SQL().ends_with(sReturning)) AQuery.Set_SQL(AQuery.SQL() + sReturning);
        AQuery.Open();
        // No returned row gives 0, the same result as the other paths give when nothing was
        // inserted.
        const int32_t iID = AQuery.Eof() ? 0 : AQuery.Fields(0).AsInteger();
        AQuery.Close();
        return iID;
      }
      // The embedded file and the MySQL kind: the key this session inserted
      // last (never another session's row, which a Max() could return).
      if (AQuery.ExecSQL() <= 0) return 0;
      return static_cast<int32_t>(pConnection->Last_Insert_ID());
    }
  }
}

int32_t Clear_Table(const std::string& ATable_Name, TADOConnection& AConnection, TLog* ALog, bool ARaise) {
  // Exec_SQL closes this task as a success or an error.
  if (ALog) ALog->Add_Task("\"" + ATable_Name + "\": clearing the table");
  TADOQuery Query(&AConnection);
  Query.Set_SQL("DELETE FROM " + ATable_Name);
  return Exec_SQL(Query, ALog, ARaise);
}

int32_t Delete_Row(const std::string& ATable_Name, int32_t AID, TADOConnection& AConnection, bool ARaise,
                   TLog* ALog) {
  if (ALog) ALog->Add_Task("\"" + ATable_Name + "\": removing a row thanks its primary key");
  TADOQuery Query(&AConnection);
  // The key column is ID_ followed by the table name. Only the table name goes into the text; the
  // key is bound.
  Query.Set_SQL("DELETE FROM " + ATable_Name + " WHERE ID_" + ATable_Name + " =:pID_PK");
  // With false, a key of 0 or below is bound as it is, not as NULL.
  Set_Param_Integer(Query, "pID_PK", AID, false);
  return Exec_SQL(Query, ALog, ARaise);
}

void Drop_Table(const std::string& ATable_Name, TADOConnection& AConnection, TLog* ALog,
                bool ADrop_Oracle_Sequence, bool ARaise) {
  if (ALog) ALog->Add_Task("\"" + ATable_Name + "\": deleting the table");
  const bool bOracle = Connection_Kind(AConnection) == dbtORACLE;
  TADOQuery Query(&AConnection);
  if (bOracle && ADrop_Oracle_Sequence) {
    // Inside the catch, this tells a failed DROP SEQUENCE apart from a failed trigger read.
    bool bSequence_Task_Open = false;
    try {
      // The table name is bound, not written into the text.
      Query.Set_SQL(
          "SELECT TRIGGER_NAME, TRIGGER_BODY FROM USER_TRIGGERS WHERE TABLE_NAME = :pTable_Name AND "
          "TRIGGERING_EVENT = 'INSERT' ");
      Query.Set_String("pTable_Name", Upper_Ascii(ATable_Name));
      Query.Open();
      std::string sSequence;
      // Only the first INSERT trigger returned is read.
      if (!Query.Eof()) {
        const std::string sBody = Query.Fields(1).AsString();
        // A trigger that takes no number from a sequence names none.
        const size_t iNextval = Upper_Ascii(sBody).find(".NEXTVAL");
        // Example: the body "BEGIN SELECT seq_t.NEXTVAL INTO :new.id FROM dual; END;" leaves
        // "BEGIN SELECT seq_t" before .NEXTVAL. The text after SELECT, trimmed, is "seq_t".
        // Without .NEXTVAL the prefix is empty and no name is found.
        const std::string sBefore = sBody.substr(0, iNextval == std::string::npos ? 0 : iNextval);
        const size_t iSelect = Upper_Ascii(sBefore).find("SELECT");
        if (iSelect != std::string::npos) {
          // 6 is the length of "SELECT".
          sSequence = sBefore.substr(iSelect + 6);
          sSequence.erase(0, sSequence.find_first_not_of(" \t\r\n"));
          sSequence.erase(sSequence.find_last_not_of(" \t\r\n") + 1);
        }
      }
      // The trigger query is closed before DROP SEQUENCE runs on the same connection.
      Query.Close();
      if (!sSequence.empty()) {
        if (ALog) ALog->Add_Task("Deleting the sequence associated to the primary key");
        bSequence_Task_Open = true;
        AConnection.Execute("DROP SEQUENCE " + sSequence);
        bSequence_Task_Open = false;
        if (ALog) ALog->Set_Task_Ok();
      }
    } catch (const std::exception& Error) {
      if (ALog && ALog->Owns_Active_Task()) ALog->Set_Task_Error(!ARaise, Exception_Text(Error));
      if (ARaise) throw;
      // The trigger could not be read: the table's task took the error.
      if (!bSequence_Task_Open) return;
      // Only the sequence failed: the table is dropped all the same, which
      // closes the table's task still open.
    }
  }
  // On Oracle, CASCADE CONSTRAINTS drops the foreign keys that point at the table, and PURGE
  // bypasses the recycle bin. Other kinds use the plain statement.
  Query.Set_SQL(bOracle ? "DROP TABLE " + ATable_Name + " CASCADE CONSTRAINTS PURGE" : "DROP TABLE " + ATable_Name);
  // The row count is not needed here. Exec_SQL closes the table's task.
  Exec_SQL(Query, ALog, ARaise);
}
