// The query of the data-access layer: what the library uses of an ADO query.
// SQL text with named parameters ":pName", typed parameter values (NULL
// included), Open for rows read forward, ExecSQL for rows affected, and the
// fields of the current row by name or by index.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/date_time.h"

class TADOConnection;
class TADOQuery;
class TADO_Statement;

// The kinds of value a parameter carries.
// pkBlobFile: the bytes of a file, read from the file while the statement
// runs (its path is the parameter's text).
enum class TParam_Kind { pkNone, pkString, pkInteger, pkFloat, pkDateTime, pkBlobFile };

// One field of the current row: a light handle, valid while the row is.
class TADOField {
 public:
  TADOField(const TADOQuery* AQuery, int AIndex) : rQuery(AQuery), iIndex(AIndex) {}
  bool IsNull() const;
  // Text of the value ("" for NULL); numbers use the process decimal separator.
  std::string AsString() const;
  // 0 for NULL; a text that is not a number raises EConvertError.
  int AsInteger() const;
  int64_t AsInt64() const;
  // 0 for NULL.
  double AsFloat() const;
  // Days since 1899-12-30 (the platform's date-time); 0 for NULL. A year
  // past 9999 or before 1 reads as the range's end (Fields_To_DateTime). A
  // text that names no existing day and time (Text_To_DateTime) nor a
  // number, a date that names no day (a month or day 0), or a number beyond
  // years 1 to 9999, raises EConvertError "'<text>' is not a valid date and
  // time".
  TDateTime AsDateTime() const;
  // False for NULL; a number is true when not 0.
  bool AsBoolean() const;
  // Writes the value's bytes to a new file at APath (replacing one there): a
  // binary column as it is stored, any other value as its text; NULL gives an
  // empty file. EOSError when the file cannot be written.
  void SaveToFile(const std::string& APath) const;
  const std::string& FieldName() const;
  int Index() const { return iIndex; }

 private:
  // The statement standing on the row (EDatabaseError without a row or field);
  // inline, as every read of a value starts here.
  inline const TADO_Statement& Row() const;
  const TADOQuery* rQuery;
  int iIndex;
};

class TADOQuery {
 public:
  explicit TADOQuery(TADOConnection* AConnection);
  ~TADOQuery();
  TADOQuery(const TADOQuery&) = delete;
  TADOQuery& operator=(const TADOQuery&) = delete;

  TADOConnection* Connection() const { return rConnection; }

  // Kept for callers that choose one; every query reads forward here.
  int CursorLocation = 0;
  // Seconds a statement may run before the database ends it (0: no limit).
  // ODBC drivers apply it; an SQLite file has no such limit.
  int CommandTimeout = 0;

  // The SQL text. Setting it closes the query; parameter values already set
  // are kept for the names that the new text still uses.
  void Set_SQL(const std::string& ASQL);
  // Appends a line (ADO's SQL.Add).
  void Add_SQL(const std::string& ALine);
  const std::string& SQL() const { return sSQL; }
  void Clear_SQL() { Set_SQL(""); }

  // Parameter values by name (without the colon, any case). A name that the
  // SQL text does not hold raises EDatabaseError.
  void Set_String(const std::string& AName, const std::string& AValue);
  void Set_Integer(const std::string& AName, int64_t AValue);
  void Set_Float(const std::string& AName, double AValue);
  // NaN and the infinities are NULL. Stored to the nearest second, never
  // past 9999-12-31 23:59:59 (DateTime_To_Tm); a date-time outside years 1
  // to 9999 (Is_In_Date_Range) raises EConvertError and leaves the parameter
  // without a value.
  void Set_DateTime(const std::string& AName, TDateTime AValue);
  void Set_Null(const std::string& AName, TParam_Kind AKind);
  // The bytes of the file at APath as a binary value (ADO's LoadFromFile with
  // ftBlob). The file is read while the statement runs, piece by piece where
  // the backend allows it, never copied whole into memory first; a file that
  // cannot be read then raises EDatabaseError naming it, as any failed run.
  void Set_Blob_From_File(const std::string& AName, const std::string& APath);
  bool Has_Param(const std::string& AName) const;
  TParam_Kind Param_Kind(const std::string& AName) const;
  bool Param_Is_Null(const std::string& AName) const;
  // The value as text (for tests and logs): "NULL" or the value.
  std::string Param_Text(const std::string& AName) const;

  // An integer output parameter (the new key of an insert on SQL Server and
  // Oracle); read after ExecSQL with Output_Integer.
  void Declare_Output_Integer(const std::string& AName);
  int64_t Output_Integer(const std::string& AName) const;

  // Runs the text and stands on the first row (Eof when none).
  void Open();
  // Runs the text and returns the rows affected.
  int ExecSQL();
  void Close();
  bool Active() const { return bActive; }
  bool Eof() const { return !bActive || !bHas_Row; }
  void Next();

  int FieldCount() const { return static_cast<int>(Field_Names.size()); }
  TADOField Fields(int AIndex) const {
    Check_Field(AIndex);
    return TADOField(this, AIndex);
  }
  TADOField FieldByName(const std::string& AName) const;
  // -1 when the row has no such field.
  int Field_Index(const std::string& AName) const;

 private:
  friend class TADOConnection;
  friend class TADOField;
  struct TParam;
  struct TStatement;

  void Parse_SQL();
  TParam& Param(const std::string& AName);
  const TParam* Find_Param(const std::string& AName) const;
  void Prepare();
  // Opens a closed connection before a run: what opening raises is the
  // connection's error already, which the run's conversion would lose.
  void Connect();
  void Release_Statement();
  void Count_Statement();
  // Every read of a field checks first (inline: it runs for each value read).
  void Check_Field(int AIndex) const {
    if (!bActive || !bHas_Row || AIndex < 0 || AIndex >= FieldCount()) Raise_Field_Error(AIndex);
  }
  [[noreturn]] void Raise_Field_Error(int AIndex) const;
  [[noreturn]] void Raise(const std::exception& AError);

  TADOConnection* rConnection;
  std::string sSQL;
  std::string sBackend_SQL;               // ":pName" turned into "?"
  bool bBlank_SQL = true;                 // the text holds nothing but blanks
  std::vector<int> Occurrences;           // parameter index of each "?"
  std::vector<std::unique_ptr<TParam>> Params;
  std::unique_ptr<TStatement> Statement;
  TADO_Statement* pBackend = nullptr;     // Statement's backend, read by the fields without a detour
  std::vector<std::string> Field_Names;
  bool bActive = false;
  bool bHas_Row = false;
};

const TADO_Statement& TADOField::Row() const {
  rQuery->Check_Field(iIndex);
  return *rQuery->pBackend;
}
