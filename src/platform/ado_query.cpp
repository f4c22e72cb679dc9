/*
 * Wraps a SOCI statement as a query that returns rows, with named parameters. SQL text using
 * ":name" parameters is rewritten into "?" placeholders, and parameters are then set by name with
 * a kind. Open prepares a row statement, executes it onto its first row and records column names
 * and types, Next fetches the following row, and TADOField converts the current row's values by
 * the column's SOCI type. ExecSQL runs statements that return no rows, and reuses the prepared
 * statement while the text, the connection generation and the parameter kinds stay the same.
 * Statements with output parameters go through raw ODBC instead.
 */
#include "platform/ado_query.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <soci/odbc/soci-odbc.h>
#include <soci/soci.h>
#include <sql.h>
#include <sqlext.h>

#include "platform/ado_connection.h"
#include "platform/odbc_diagnostics.h"
#include "platform/exception.h"
#include "platform/date_format.h"
#include "platform/date_time.h"
#include "platform/sys_utils.h"

namespace {

// Compares case-insensitively, byte by byte, after checking that the lengths match, so "ID" and
// "id" are the same name.
bool Same_Name(const std::string& A, const std::string& B) {
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool Is_Name_Char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Gives 0 when the date part does not encode. Seconds are capped at 59 so that a leap second of 60
// still yields a time.
double Tm_To_DateTime(const std::tm& ATm) {
  TDateTime fDate = 0, fTime = 0;
  if (!TryEncodeDate(ATm.tm_year + 1900, ATm.tm_mon + 1, ATm.tm_mday, fDate)) return 0;
  TryEncodeTime(ATm.tm_hour, ATm.tm_min, std::min(ATm.tm_sec, 59), 0, fTime);
  // Before 1899-12-30 the fraction still counts forward from midnight.
  return fDate >= 0 ? fDate + fTime : fDate - fTime;
}

std::tm DateTime_To_Tm(double ADateTime) {
  int y, mo, d, h, mi, sec, ms;
  // Seconds are what the databases keep here: round to the nearest one.
  DecodeDateTime(ADateTime + (ADateTime >= 0 ? 0.5 : -0.5) / 86400.0, y, mo, d, h, mi, sec, ms);
  std::tm Tm{};
  Tm.tm_year = y - 1900;
  Tm.tm_mon = mo - 1;
  Tm.tm_mday = d;
  Tm.tm_hour = h;
  Tm.tm_min = mi;
  Tm.tm_sec = sec;
  return Tm;
}

// Strips leading and trailing whitespace; an all-blank text gives "".
std::string Trim(const std::string& AText) {
  size_t a = 0, b = AText.size();
  while (a < b && std::isspace(static_cast<unsigned char>(AText[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(AText[b - 1]))) --b;
  return AText.substr(a, b - a);
}

// std::from_chars does not accept a leading '+', so it is skipped, and the whole trimmed text must
// be consumed: " 42 " gives 42, "+7" gives 7, and "12a" fails.
bool Text_To_Int64(const std::string& AText, int64_t& AValue) {
  const std::string s = Trim(AText);
  if (s.empty()) return false;
  const char* pBegin = s.data() + (s[0] == '+' ? 1 : 0);
  auto [pEnd, iErr] = std::from_chars(pBegin, s.data() + s.size(), AValue);
  return iErr == std::errc() && pEnd == s.data() + s.size();
}

// Commas become dots first, so "3,5" reads as 3.5, while "1,234.5" turns into "1.234.5" and fails.
bool Text_To_Double(const std::string& AText, double& AValue) {
  std::string s = Trim(AText);
  if (s.empty()) return false;
  std::replace(s.begin(), s.end(), ',', '.');
  const char* pBegin = s.data() + (s[0] == '+' ? 1 : 0);
  auto [pEnd, iErr] = std::from_chars(pBegin, s.data() + s.size(), AValue);
  return iErr == std::errc() && pEnd == s.data() + s.size();
}

// "yyyy-mm-dd", optionally followed by " hh:nn:ss" or "Thh:nn:ss[.zzz]":
// what SQLite files hold for dates.
bool Text_To_DateTime(const std::string& AText, double& AValue) {
  const std::string s = Trim(AText);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double sec = 0;
  char cSep = ' ';
  // sscanf returns how many fields it filled. It gives 3 for a date alone and 7 with a time, and
  // any count in between is rejected. The separator character is read but never checked, so ' '
  // and 'T' both pass, and %lf keeps fractional seconds.
  const int n = std::sscanf(s.c_str(), "%d-%d-%d%c%d:%d:%lf", &y, &mo, &d, &cSep, &h, &mi, &sec);
  if (n != 3 && n != 7) return false;
  TDateTime fDate = 0;
  if (!TryEncodeDate(y, mo, d, fDate)) return false;
  // For 14:30:00 this is (50400 + 1800) / 86400 = 0.6041666 of a day.
  const double fTime = (h * 3600.0 + mi * 60.0 + sec) / 86400.0;
  AValue = fDate >= 0 ? fDate + fTime : fDate - fTime;
  return true;
}

std::string Float_Text(double AValue) { return FloatToStr(AValue); }

// The platform's usual text of a date-time.
std::string Tm_Text(const std::tm& ATm) { return Format_DateTime("c", Tm_To_DateTime(ATm)); }

}  // namespace

// Holds one named parameter. Only the value field matching iKind is bound. iIndicator stays i_null
// until a setter gives a value. iOutput receives the driver's value after Exec_With_Output.
struct TADOQuery::TParam {
  std::string sName;
  TParam_Kind iKind = TParam_Kind::pkNone;
  bool bOutput = false;
  bool bUsed = false;  // the current text holds it
  std::string sValue;
  long long iValue = 0;
  double fValue = 0;
  std::tm tValue{};
  soci::indicator iIndicator = soci::i_null;
  int64_t iOutput = 0;
};

// Holds one prepared statement. Row receives the columns only when bFor_Rows is set. iGeneration
// records the connection's generation for the reuse check in Prepare. Types is filled by Open.
struct TADOQuery::TStatement {
  explicit TStatement(soci::session& ASession) : St(ASession) {}
  soci::statement St;
  soci::row Row;
  bool bFor_Rows = false;
  int iGeneration = 0;
  std::vector<TParam_Kind> Kinds;  // of each "?", as bound
  std::vector<soci::data_type> Types;  // of each field
};

// --- fields -----------------------------------------------------------------

bool TADOField::IsNull() const {
  // Check_Field throws when there is no current row. Every As* reader starts with IsNull, so each
  // read is checked again.
  rQuery->Check_Field(iIndex);
  return rQuery->Statement->Row.get_indicator(iIndex) == soci::i_null;
}

const std::string& TADOField::FieldName() const {
  rQuery->Check_Field(iIndex);
  return rQuery->Field_Names[iIndex];
}

// Builds the text from the column's SOCI type. Dates use the platform's "c" format, and blobs give
// "".
std::string TADOField::AsString() const {
  if (IsNull()) return "";
  const soci::row& R = rQuery->Statement->Row;
  switch (rQuery->Statement->Types[iIndex]) {
    case soci::dt_string:
    case soci::dt_xml: return R.get<std::string>(iIndex);
    case soci::dt_integer: return std::to_string(R.get<int>(iIndex));
    case soci::dt_long_long: return std::to_string(R.get<long long>(iIndex));
    case soci::dt_unsigned_long_long: return std::to_string(R.get<unsigned long long>(iIndex));
    case soci::dt_double: return Float_Text(R.get<double>(iIndex));
    case soci::dt_date: return Tm_Text(R.get<std::tm>(iIndex));
    case soci::dt_blob: break;
  }
  return "";
}

// Doubles are rounded with llround, so 2.5 gives 3. Dates give their whole day number. Other types
// fall back to their text, which is read as an integer first and then as a finite number, so "7.6"
// gives 8.
int64_t TADOField::AsInt64() const {
  if (IsNull()) return 0;
  const soci::row& R = rQuery->Statement->Row;
  switch (rQuery->Statement->Types[iIndex]) {
    case soci::dt_integer: return R.get<int>(iIndex);
    case soci::dt_long_long: return R.get<long long>(iIndex);
    case soci::dt_unsigned_long_long: return static_cast<int64_t>(R.get<unsigned long long>(iIndex));
    case soci::dt_double: return std::llround(R.get<double>(iIndex));
    case soci::dt_date: return static_cast<int64_t>(std::trunc(Tm_To_DateTime(R.get<std::tm>(iIndex))));
    default: break;
  }
  const std::string sText = AsString();
  int64_t iValue = 0;
  if (Text_To_Int64(sText, iValue)) return iValue;
  double fValue = 0;
  if (Text_To_Double(sText, fValue) && std::isfinite(fValue)) return std::llround(fValue);
  throw EConvertError("'" + sText + "' is not a valid integer value");
}

int TADOField::AsInteger() const { return static_cast<int>(AsInt64()); }

// A date gives its day count with the time as the fraction. A blob falls through to the text "",
// which fails to parse and so throws.
double TADOField::AsFloat() const {
  if (IsNull()) return 0;
  const soci::row& R = rQuery->Statement->Row;
  switch (rQuery->Statement->Types[iIndex]) {
    case soci::dt_double: return R.get<double>(iIndex);
    case soci::dt_integer: return R.get<int>(iIndex);
    case soci::dt_long_long: return static_cast<double>(R.get<long long>(iIndex));
    case soci::dt_unsigned_long_long: return static_cast<double>(R.get<unsigned long long>(iIndex));
    case soci::dt_date: return Tm_To_DateTime(R.get<std::tm>(iIndex));
    default: break;
  }
  const std::string sText = AsString();
  double fValue = 0;
  if (Text_To_Double(sText, fValue)) return fValue;
  throw EConvertError("'" + sText + "' is not a valid floating point value");
}

// Text is tried first as a date text and then as a plain day number, so "45000.5" is noon of day
// 45000.
TDateTime TADOField::AsDateTime() const {
  if (IsNull()) return 0;
  const soci::row& R = rQuery->Statement->Row;
  switch (rQuery->Statement->Types[iIndex]) {
    case soci::dt_date: return Tm_To_DateTime(R.get<std::tm>(iIndex));
    case soci::dt_string:
    case soci::dt_xml: {
      const std::string sText = R.get<std::string>(iIndex);
      double fValue = 0;
      if (Text_To_DateTime(sText, fValue) || Text_To_Double(sText, fValue)) return fValue;
      throw EConvertError("'" + sText + "' is not a valid date and time");
    }
    default: return AsFloat();
  }
}

bool TADOField::AsBoolean() const {
  if (IsNull()) return false;
  switch (rQuery->Statement->Types[iIndex]) {
    case soci::dt_string:
    case soci::dt_xml: {
      const std::string sText = Trim(rQuery->Statement->Row.get<std::string>(iIndex));
      if (Same_Name(sText, "true")) return true;
      if (Same_Name(sText, "false")) return false;
      double fValue = 0;
      if (Text_To_Double(sText, fValue)) return fValue != 0;
      throw EConvertError("'" + sText + "' is not a valid boolean value");
    }
    default: return AsFloat() != 0;
  }
}

// --- query ------------------------------------------------------------------

TADOQuery::TADOQuery(TADOConnection* AConnection) : rConnection(AConnection) {
  // A query always needs a connection, and it registers itself in the connection's Queries list.
  if (!rConnection) throw EDatabaseError("A query needs a connection.");
  rConnection->Queries.push_back(this);
}

// The query unregisters itself only while it still has a connection pointer.
TADOQuery::~TADOQuery() {
  Release_Statement();
  if (rConnection) {
    auto& Q = rConnection->Queries;
    Q.erase(std::remove(Q.begin(), Q.end(), this), Q.end());
  }
}

// Closes the query, drops any prepared statement and parses the new text. Parameters whose names
// survive keep their values.
void TADOQuery::Set_SQL(const std::string& ASQL) {
  Close();
  Release_Statement();
  sSQL = ASQL;
  Parse_SQL();
}

// Appends the line after a newline, or uses it alone when the text is empty.
void TADOQuery::Add_SQL(const std::string& ALine) {
  Set_SQL(sSQL.empty() ? ALine : sSQL + "\n" + ALine);
}

// ":name" outside quoted texts and brackets is a parameter; "::" and ":=" are not.
void TADOQuery::Parse_SQL() {
  // Rebuilds sBackend_SQL and Occurrences from scratch. bUsed is cleared first so that only the
  // names found in this pass survive.
  sBackend_SQL.clear();
  Occurrences.clear();
  for (auto& P : Params) P->bUsed = false;
  const std::string& s = sSQL;
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    const char c = s[i];
    // Quoted texts and bracketed names are copied verbatim, so ":x" inside a literal stays text.
    if (c == '\'' || c == '"' || c == '[' || c == '`') {
      const char cClose = c == '[' ? ']' : c;
      size_t j = i + 1;
      while (j < n && s[j] != cClose) ++j;
      // An unclosed quote runs to the end of the text instead of reading past it.
      j = std::min(j + 1, n);
      sBackend_SQL.append(s, i, j - i);
      i = j;
      continue;
    }
    // A "--" comment is copied through to the end of its line, so colons inside it are not
    // parameters.
    if (c == '-' && i + 1 < n && s[i + 1] == '-') {
      size_t j = s.find('\n', i);
      if (j == std::string::npos) j = n;
      sBackend_SQL.append(s, i, j - i);
      i = j;
      continue;
    }
    // A parameter is a colon followed by a letter or '_'. A colon before it rules it out, so a
    // "::type" cast is skipped, and ":=" never matches because '=' is not a letter.
    if (c == ':' && i + 1 < n && (std::isalpha(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '_') &&
        (i == 0 || s[i - 1] != ':')) {
      size_t j = i + 1;
      while (j < n && Is_Name_Char(s[j])) ++j;
      const std::string sName = s.substr(i + 1, j - i - 1);
      // Lookup ignores case, so a name repeated in the text shares one TParam. ":a ... :A" gives
      // two '?' placeholders bound to one value.
      int iIndex = -1;
      for (size_t k = 0; k < Params.size(); ++k)
        if (Same_Name(Params[k]->sName, sName)) iIndex = static_cast<int>(k);
      if (iIndex < 0) {
        auto P = std::make_unique<TParam>();
        P->sName = sName;
        Params.push_back(std::move(P));
        iIndex = static_cast<int>(Params.size()) - 1;
      }
      Params[iIndex]->bUsed = true;
      // Occurrences holds one entry per '?', in text order, each an index into Params.
      Occurrences.push_back(iIndex);
      sBackend_SQL += '?';
      i = j;
      continue;
    }
    sBackend_SQL += c;
    ++i;
  }
  // Values of names the text no longer holds are forgotten.
  std::vector<int> New_Index(Params.size(), -1);
  std::vector<std::unique_ptr<TParam>> Kept;
  for (size_t k = 0; k < Params.size(); ++k)
    if (Params[k]->bUsed) {
      New_Index[k] = static_cast<int>(Kept.size());
      Kept.push_back(std::move(Params[k]));
    }
  Params = std::move(Kept);
  for (int& iOcc : Occurrences) iOcc = New_Index[iOcc];
}

const TADOQuery::TParam* TADOQuery::Find_Param(const std::string& AName) const {
  // A name may be given with or without its leading colon.
  const std::string sName = !AName.empty() && AName[0] == ':' ? AName.substr(1) : AName;
  for (const auto& P : Params)
    if (Same_Name(P->sName, sName)) return P.get();
  return nullptr;
}

TADOQuery::TParam& TADOQuery::Param(const std::string& AName) {
  const TParam* P = Find_Param(AName);
  if (!P) throw EDatabaseError("Parameter \"" + AName + "\" not found.");
  // The const_cast is sound because Params owns its entries as non-const objects.
  return *const_cast<TParam*>(P);
}

bool TADOQuery::Has_Param(const std::string& AName) const { return Find_Param(AName) != nullptr; }

TParam_Kind TADOQuery::Param_Kind(const std::string& AName) const {
  const TParam* P = Find_Param(AName);
  return P ? P->iKind : TParam_Kind::pkNone;
}

bool TADOQuery::Param_Is_Null(const std::string& AName) const {
  const TParam* P = Find_Param(AName);
  // An unknown name also counts as null.
  return !P || P->iIndicator == soci::i_null;
}

// Gives "NULL" for an unknown name, a null value or a parameter without a kind.
std::string TADOQuery::Param_Text(const std::string& AName) const {
  const TParam* P = Find_Param(AName);
  if (!P || P->iIndicator == soci::i_null) return "NULL";
  switch (P->iKind) {
    case TParam_Kind::pkString: return P->sValue;
    case TParam_Kind::pkInteger: return std::to_string(P->iValue);
    case TParam_Kind::pkFloat: return Float_Text(P->fValue);
    case TParam_Kind::pkDateTime: return Tm_Text(P->tValue);
    case TParam_Kind::pkNone: break;
  }
  return "NULL";
}

void TADOQuery::Set_String(const std::string& AName, const std::string& AValue) {
  // Changing a parameter's kind makes Prepare build a new statement, because the bound kinds are
  // compared on reuse.
  TParam& P = Param(AName);
  P.iKind = TParam_Kind::pkString;
  P.sValue = AValue;
  P.iIndicator = soci::i_ok;
}

void TADOQuery::Set_Integer(const std::string& AName, int64_t AValue) {
  TParam& P = Param(AName);
  P.iKind = TParam_Kind::pkInteger;
  P.iValue = AValue;
  P.iIndicator = soci::i_ok;
}

void TADOQuery::Set_Float(const std::string& AName, double AValue) {
  TParam& P = Param(AName);
  P.iKind = TParam_Kind::pkFloat;
  P.fValue = AValue;
  // NaN and infinities are bound as NULL.
  P.iIndicator = std::isfinite(AValue) ? soci::i_ok : soci::i_null;
}

void TADOQuery::Set_DateTime(const std::string& AName, TDateTime AValue) {
  TParam& P = Param(AName);
  P.iKind = TParam_Kind::pkDateTime;
  // A non-finite value becomes NULL and leaves the previous tValue in place.
  if (std::isfinite(AValue)) {
    P.tValue = DateTime_To_Tm(AValue);
    P.iIndicator = soci::i_ok;
  } else {
    P.iIndicator = soci::i_null;
  }
}

void TADOQuery::Set_Null(const std::string& AName, TParam_Kind AKind) {
  TParam& P = Param(AName);
  // With no kind given, the NULL is typed as an integer, so Prepare still has a kind to bind.
  P.iKind = AKind == TParam_Kind::pkNone ? TParam_Kind::pkInteger : AKind;
  P.iIndicator = soci::i_null;
}

void TADOQuery::Declare_Output_Integer(const std::string& AName) {
  TParam& P = Param(AName);
  P.iKind = TParam_Kind::pkInteger;
  // Marking a parameter as output makes ExecSQL take the ODBC path.
  P.bOutput = true;
  P.iIndicator = soci::i_null;
}

// Gives 0 until an execution has set iOutput, and also when the driver returned NULL.
int64_t TADOQuery::Output_Integer(const std::string& AName) const {
  const TParam* P = Find_Param(AName);
  if (!P || !P->bOutput) throw EDatabaseError("Parameter \"" + AName + "\" is not an output parameter.");
  return P->iOutput;
}

void TADOQuery::Release_Statement() {
  Statement.reset();
  bActive = false;
  bHas_Row = false;
}

// The connection's handler gets the error first. If that handler returns, a plain EDatabaseError
// with the same message is thrown.
void TADOQuery::Raise(const std::exception& AError) {
  Release_Statement();
  if (rConnection) rConnection->Raise_Database_Error(AError);
  throw EDatabaseError(AError.what());
}

void TADOQuery::Prepare(bool AFor_Rows) {
  if (!rConnection) throw EDatabaseError("The connection of the query was freed.");
  if (Trim(sSQL).empty()) throw EDatabaseError("The query has no SQL text.");
  // Every placeholder needs a kind before binding; an unset parameter throws here.
  for (int iOcc : Occurrences) {
    const TParam& P = *Params[iOcc];
    if (P.iKind == TParam_Kind::pkNone)
      throw EDatabaseError("Parameter \"" + P.sName + "\" has no value.");
  }
  soci::session& Session = rConnection->Session();
  // A prepared statement is run again while the text and the kinds of its
  // parameters stay the same (many inserts in a row).
  if (Statement && !AFor_Rows && !Statement->bFor_Rows && Statement->iGeneration == rConnection->Generation()) {
    // soci::use binds references to the TParam fields, so a reused statement picks up the new
    // values on its next execute without being bound again.
    bool bSame = Statement->Kinds.size() == Occurrences.size();
    for (size_t k = 0; bSame && k < Occurrences.size(); ++k)
      bSame = Statement->Kinds[k] == Params[Occurrences[k]]->iKind;
    if (bSame) return;
  }
  Statement.reset();
  auto New_Statement = std::make_unique<TStatement>(Session);
  TStatement& S = *New_Statement;
  S.bFor_Rows = AFor_Rows;
  S.iGeneration = rConnection->Generation();
  // Binding into a soci::row lets the columns be described at run time.
  if (AFor_Rows) S.St.exchange(soci::into(S.Row));
  for (int iOcc : Occurrences) {
    TParam& P = *Params[iOcc];
    S.Kinds.push_back(P.iKind);
    switch (P.iKind) {
      case TParam_Kind::pkString: S.St.exchange(soci::use(P.sValue, P.iIndicator)); break;
      case TParam_Kind::pkInteger: S.St.exchange(soci::use(P.iValue, P.iIndicator)); break;
      case TParam_Kind::pkFloat: S.St.exchange(soci::use(P.fValue, P.iIndicator)); break;
      case TParam_Kind::pkDateTime: S.St.exchange(soci::use(P.tValue, P.iIndicator)); break;
      case TParam_Kind::pkNone: break;
    }
  }
  // SOCI needs this order: alloc, then prepare, then define_and_bind.
  S.St.alloc();
  S.St.prepare(sBackend_SQL);
  S.St.define_and_bind();
  // Statement is set only after every step succeeded, so a throw leaves the query without one.
  Statement = std::move(New_Statement);
}

void TADOQuery::Count_Statement() { ++rConnection->iNb_Statements; }

void TADOQuery::Open() {
  Close();
  try {
    Prepare(true);
    Count_Statement();
    // execute(true) also fetches the first row, and its result tells whether that row exists.
    bHas_Row = Statement->St.execute(true);
    bActive = true;
    const soci::row& R = Statement->Row;
    const size_t iCount = R.size();
    Field_Names.resize(iCount);
    Statement->Types.resize(iCount);
    for (size_t i = 0; i < iCount; ++i) {
      const soci::column_properties& Props = R.get_properties(i);
      Field_Names[i] = Props.get_name();
      Statement->Types[i] = Props.get_data_type();
    }
  } catch (const EDatabaseError&) {
    Release_Statement();
    throw;
  } catch (const std::exception& Error) {
    Raise(Error);
  }
}

int TADOQuery::ExecSQL() {
  Close();
  // Any placeholder bound to an output parameter sends the whole statement through ODBC.
  const bool bOutput = std::any_of(Occurrences.begin(), Occurrences.end(), [&](int i) { return Params[i]->bOutput; });
  if (bOutput) return Exec_With_Output();
  try {
    Prepare(false);
    Count_Statement();
    Statement->St.execute(true);
    // The affected-row count comes from SOCI and is narrowed to int.
    return static_cast<int>(Statement->St.get_affected_rows());
  } catch (const EDatabaseError&) {
    Release_Statement();
    throw;
  } catch (const std::exception& Error) {
    Raise(Error);
  }
}

namespace {

// Frees the ODBC statement handle on every exit, including the throws raised by Fail.
struct TODBC_Statement {
  SQLHSTMT hStmt = SQL_NULL_HSTMT;
  ~TODBC_Statement() {
    if (hStmt != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, hStmt);
  }
};

}  // namespace

// Output parameters are bound through ODBC itself (SOCI binds inputs only):
// the new key of "SET :pID = SCOPE_IDENTITY()" or "RETURNING ... INTO :pID".
int TADOQuery::Exec_With_Output() {
  // Output parameters work only on an ODBC connection, and every placeholder still needs a kind.
  if (!rConnection) throw EDatabaseError("The connection of the query was freed.");
  if (rConnection->Backend() != TDB_Backend::dbbODBC)
    throw EDatabaseError("Output parameters are not available on this connection.");
  for (int iOcc : Occurrences)
    if (Params[iOcc]->iKind == TParam_Kind::pkNone)
      throw EDatabaseError("Parameter \"" + Params[iOcc]->sName + "\" has no value.");
  soci::session& Session = rConnection->Session();
  // The backend's type information is not exported: its name tells instead.
  auto* pBackend = Session.get_backend_name() == "odbc"
                       ? static_cast<soci::odbc_session_backend*>(Session.get_backend())
                       : nullptr;
  if (!pBackend) throw EDatabaseError("Output parameters are not available on this connection.");
  // Any SOCI statement is dropped, because this run uses its own ODBC handle.
  Release_Statement();
  Count_Statement();
  auto Fail = [&](SQLSMALLINT AType, SQLHANDLE AHandle) {
    // The diagnostics are passed through the connection's Scrub before they become the error
    // message.
    throw EDatabaseError(rConnection->Scrub(ODBC_Diagnostics(AType, AHandle)));
  };
  TODBC_Statement Stmt;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, pBackend->hdbc_, &Stmt.hStmt)))
    Fail(SQL_HANDLE_DBC, pBackend->hdbc_);
  if (!SQL_SUCCEEDED(SQLPrepare(Stmt.hStmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sBackend_SQL.c_str())),
                                SQL_NTS)))
    Fail(SQL_HANDLE_STMT, Stmt.hStmt);
  // ODBC reads the bound buffers during SQLExecute, so they must outlive that call. Bound is sized
  // once before any binding and never grows, so the addresses handed to the driver stay valid.
  struct TBound {
    SQLLEN iIndicator = 0;
    SQL_TIMESTAMP_STRUCT Timestamp{};
    long long iValue = 0;
  };
  std::vector<TBound> Bound(Occurrences.size());
  for (size_t k = 0; k < Occurrences.size(); ++k) {
    TParam& P = *Params[Occurrences[k]];
    TBound& B = Bound[k];
    // ODBC numbers parameters from 1, so the first placeholder (k = 0) is number 1.
    const SQLUSMALLINT iNumber = static_cast<SQLUSMALLINT>(k + 1);
    const bool bNull = P.iIndicator == soci::i_null;
    B.iIndicator = bNull ? SQL_NULL_DATA : 0;
    SQLRETURN iResult = SQL_SUCCESS;
    if (P.bOutput) {
      // An output buffer starts non-null whatever its input indicator was.
      B.iIndicator = 0;
      iResult = SQLBindParameter(Stmt.hStmt, iNumber, SQL_PARAM_OUTPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &B.iValue, 0,
                                 &B.iIndicator);
    } else {
      switch (P.iKind) {
        case TParam_Kind::pkString:
          // The length is passed explicitly, so no terminator is needed. The column size is at
          // least 1, so an empty text binds with size 1 and length 0.
          if (!bNull) B.iIndicator = static_cast<SQLLEN>(P.sValue.size());
          iResult = SQLBindParameter(Stmt.hStmt, iNumber, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                     std::max<SQLULEN>(1, P.sValue.size()), 0, const_cast<char*>(P.sValue.data()),
                                     static_cast<SQLLEN>(P.sValue.size()), &B.iIndicator);
          break;
        case TParam_Kind::pkInteger:
          // The value is copied into B.iValue; floats, by contrast, bind P.fValue directly.
          B.iValue = P.iValue;
          iResult = SQLBindParameter(Stmt.hStmt, iNumber, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &B.iValue,
                                     0, &B.iIndicator);
          break;
        case TParam_Kind::pkFloat:
          iResult = SQLBindParameter(Stmt.hStmt, iNumber, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &P.fValue,
                                     0, &B.iIndicator);
          break;
        case TParam_Kind::pkDateTime:
          // The struct tm fields are shifted back to a calendar year and a month from 1. The
          // column size 19 matches "yyyy-mm-dd hh:nn:ss", with no fraction digits.
          B.Timestamp.year = static_cast<SQLSMALLINT>(P.tValue.tm_year + 1900);
          B.Timestamp.month = static_cast<SQLUSMALLINT>(P.tValue.tm_mon + 1);
          B.Timestamp.day = static_cast<SQLUSMALLINT>(P.tValue.tm_mday);
          B.Timestamp.hour = static_cast<SQLUSMALLINT>(P.tValue.tm_hour);
          B.Timestamp.minute = static_cast<SQLUSMALLINT>(P.tValue.tm_min);
          B.Timestamp.second = static_cast<SQLUSMALLINT>(P.tValue.tm_sec);
          iResult = SQLBindParameter(Stmt.hStmt, iNumber, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP,
                                     19, 0, &B.Timestamp, 0, &B.iIndicator);
          break;
        case TParam_Kind::pkNone: break;
      }
    }
    if (!SQL_SUCCEEDED(iResult)) Fail(SQL_HANDLE_STMT, Stmt.hStmt);
  }
  const SQLRETURN iExecuted = SQLExecute(Stmt.hStmt);
  // SQL_NO_DATA is accepted, as from a statement that touches no rows.
  if (!SQL_SUCCEEDED(iExecuted) && iExecuted != SQL_NO_DATA) Fail(SQL_HANDLE_STMT, Stmt.hStmt);
  SQLLEN iRows = 0;
  // The row count is read before SQLMoreResults moves on to later results.
  SQLRowCount(Stmt.hStmt, &iRows);
  // Output values arrive once every result of the statement was read.
  SQLRETURN iMore;
  while ((iMore = SQLMoreResults(Stmt.hStmt)) == SQL_SUCCESS || iMore == SQL_SUCCESS_WITH_INFO) {
  }
  if (iMore == SQL_ERROR) Fail(SQL_HANDLE_STMT, Stmt.hStmt);
  for (size_t k = 0; k < Occurrences.size(); ++k) {
    TParam& P = *Params[Occurrences[k]];
    // An output the driver left NULL is reported as 0.
    if (P.bOutput) P.iOutput = Bound[k].iIndicator == SQL_NULL_DATA ? 0 : Bound[k].iValue;
  }
  // A row count the driver reports as negative (unknown) becomes 0.
  return static_cast<int>(std::max<SQLLEN>(0, iRows));
}

void TADOQuery::Close() {
  // Only an open row set drops its statement. A prepared statement left by ExecSQL is never
  // active, so it survives Close and can be reused.
  if (bActive) Release_Statement();
  bActive = false;
  bHas_Row = false;
  Field_Names.clear();
}

void TADOQuery::Next() {
  if (Eof()) return;
  try {
    // fetch returns false past the last row, which clears the current row.
    bHas_Row = Statement->St.fetch();
  } catch (const std::exception& Error) {
    Raise(Error);
  }
}

void TADOQuery::Check_Field(int AIndex) const {
  // There is a current row only after Open found one and until Next moves past the last.
  if (!bActive || !bHas_Row) throw EDatabaseError("The query has no current row.");
  if (AIndex < 0 || AIndex >= FieldCount())
    throw EDatabaseError("Field index " + std::to_string(AIndex) + " out of range.");
}

TADOField TADOQuery::Fields(int AIndex) const {
  Check_Field(AIndex);
  // The field keeps the query pointer and index, so it reads whatever row is current when it is
  // used.
  return TADOField(this, AIndex);
}

// Names match case-insensitively, and the first match wins.
int TADOQuery::Field_Index(const std::string& AName) const {
  for (size_t i = 0; i < Field_Names.size(); ++i)
    if (Same_Name(Field_Names[i], AName)) return static_cast<int>(i);
  return -1;
}

TADOField TADOQuery::FieldByName(const std::string& AName) const {
  const int iIndex = Field_Index(AName);
  // An unknown name throws, while Field_Index returns -1 instead.
  if (iIndex < 0) throw EDatabaseError("Field \"" + AName + "\" not found.");
  return Fields(iIndex);
}
