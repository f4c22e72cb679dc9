// What a database backend gives the query: a statement prepared once and run
// again with new parameter values, and the typed values of its current row.
// Each backend (SQLite files, ODBC data sources) implements it; the query's
// fields convert between the kinds in one place.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/database/ado_query.h"
#include "platform/text/date_time.h"

// One parameter of a statement with its value.
struct TADO_Param {
  std::string sName;
  TParam_Kind iKind = TParam_Kind::pkNone;
  bool bOutput = false;
  bool bUsed = false;  // the current text holds it
  bool bNull = true;
  std::string sValue;
  int64_t iValue = 0;
  double fValue = 0;
  std::tm tValue{};
  int64_t iOutput = 0;  // an output parameter's value after the run
};

// The kind of one value of the current row, as the database holds it.
// vkBlob: the bytes of a binary column, read through Text.
enum class TADO_Value_Kind { vkNull, vkInteger, vkFloat, vkText, vkDate, vkBlob };

class TADO_Statement {
 public:
  virtual ~TADO_Statement() = default;
  // Binds one value per "?" of the text, in order, and runs the statement;
  // with AFor_Rows it stands on the first row and returns whether there is
  // one. EDatabaseError with the database's own message on failure.
  virtual bool Execute(const std::vector<TADO_Param*>& AParams, bool AFor_Rows) = 0;
  // The next row; false at the end.
  virtual bool Fetch() = 0;
  // Ends reading: the statement stays prepared for another run.
  virtual void Close() = 0;
  // The seconds the next runs may take (0: no limit); backends without such a
  // limit ignore it.
  virtual void Set_Timeout(int ASeconds) { (void)ASeconds; }
  virtual int64_t Affected_Rows() const = 0;
  // The columns of the last run.
  virtual const std::vector<std::string>& Column_Names() const = 0;

  // The current row's values. Kind comes first for each value; Integer,
  // Float and Text are then read for the kind it gave. Date reads by
  // Fields_To_DateTime's rule (ado_values.h) on every kind, and gives false
  // for a date that names no day or a text that is not a date; Text then
  // gives the value as the database holds it.
  virtual TADO_Value_Kind Kind(int AColumn) const = 0;
  virtual int64_t Integer(int AColumn) const = 0;
  virtual double Float(int AColumn) const = 0;
  virtual std::string_view Text(int AColumn) const = 0;
  virtual bool Date(int AColumn, TDateTime& AValue) const = 0;
};
