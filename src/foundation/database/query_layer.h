// Connection strings of every database kind, the query factories of the two
// session connections, the parameter setters with their NULL rules, and the
// statements that every database Part runs (with task-log lines).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/database/db_type.h"
#include "foundation/helpers/coded_error.h"
#include "platform/database/ado_connection.h"
#include "platform/database/ado_query.h"

class TLog;

// The ADO connection string of a kind: the path is the server, the data
// source or the folder (with its trailing delimiter) of an Access file whose
// name is the database name. Values that hold ";" or quotes are quoted.
std::string Build_Connection_String(int32_t ADB_Type, const std::string& APath, const std::string& ADB_Name,
                                    const std::string& APassword, const std::string& ALogin);
// Opens and closes a connection; EDatabaseError on failure (EDB_Busy, 308,
// for a database other processes keep busy past the wait).
void Test_Connection_String(const std::string& AConnection_String);
// A new open connection tagged with its kind. Every failure of a statement on
// it that other processes keep the database busy for, past the wait, raises
// EDB_Busy (308) naming the database.
std::unique_ptr<TADOConnection> Open_ADO_Connection(const std::string& AConnection_String, int32_t ADB_Type);
// A new query on the connection (opened when closed); the caller owns it.
std::unique_ptr<TADOQuery> New_ADO_Query(TADOConnection& AConnection, int ACursor_Location = 0);
std::unique_ptr<TADOQuery> Create_Query(int ACursor_Location = 0);
std::unique_ptr<TADOQuery> Create_Query_Archived_Files(int ACursor_Location = 0);

int32_t Get_StrField_Max_Size(int32_t ADB_Type);
int32_t Get_Main_StrField_Max_Size();

// Parameters are named ":p" plus the column name in the SQL text.
void Set_Param_String(TADOQuery& AQuery, const std::string& AName, const std::string& AValue);
// NULL when the value is 0 or negative and ANull_If_Not_Positive is set.
void Set_Param_Integer(TADOQuery& AQuery, const std::string& AName, int32_t AValue, bool ANull_If_Not_Positive);
// NaN or infinite values write the default, and NULL when it is NaN or infinite too.
void Set_Param_Float(TADOQuery& AQuery, const std::string& AName, double AValue, double ADefault);
// A date-time, by the rule of Set_Param_Float, to the nearest second but
// never past 9999-12-31 23:59:59. A date-time to bind outside years 1 to 9999
// (Is_In_Date_Range) raises EDate_Out_Of_Range (10) and leaves the parameter
// without a value, so the statement cannot run.
void Set_Param_DateTime(TADOQuery& AQuery, const std::string& AName, TDateTime AValue, TDateTime ADefault);
// A date-time kept as a number (a float column), as it stands; NaN and the
// infinities are NULL. Outside years 1 to 9999, EDate_Out_Of_Range (10) before
// anything is bound.
void Set_Param_Date_Number(TADOQuery& AQuery, const std::string& AName, TDateTime AValue);
// The refusals above name the parameter and give the date as a number, for a
// caller that binds dates itself. A date a user gave is bound with what it is
// for: its refusal (still EDate_Out_Of_Range, 10) names the attribute or the
// field a user knows and the end of the range the date passed.
struct TDate_Subject {
  TDate_Holder Holder;
  // The attribute's name; a field's French label (marked with Tr_Noop),
  // translated when the refusal is raised.
  std::string sName;
};
void Set_Param_DateTime(TADOQuery& AQuery, const std::string& AName, TDateTime AValue, TDateTime ADefault,
                        const TDate_Subject& ASubject);
void Set_Param_Date_Number(TADOQuery& AQuery, const std::string& AName, TDateTime AValue,
                           const TDate_Subject& ASubject);
// An integer: true is -1 on an Access connection and 1 elsewhere, false 0.
void Set_Param_Boolean(TADOQuery& AQuery, const std::string& AName, bool AValue);

// Runs the query's SQL and returns the rows affected. With a log, closes its
// active task with a comment from the SQL text, or as an error with the
// message on failure. Without ARaise a failure returns 0.
int32_t Exec_SQL(TADOQuery& AQuery, TLog* ALog, bool ARaise);
// Runs a prepared INSERT into ATable_Name (key column "ID_" + name) and
// returns the new row's key; 0 when no row was inserted. Where the server
// returns keys with the insertion, the query's text gains that clause.
int32_t Exec_Insert_Get_ID(TADOQuery& AQuery, const std::string& ATable_Name);

int32_t Clear_Table(const std::string& ATable_Name, TADOConnection& AConnection, TLog* ALog, bool ARaise);
int32_t Delete_Row(const std::string& ATable_Name, int32_t AID, TADOConnection& AConnection, bool ARaise,
                   TLog* ALog);
void Drop_Table(const std::string& ATable_Name, TADOConnection& AConnection, TLog* ALog,
                bool ADrop_Oracle_Sequence, bool ARaise);
