/*
 * Turns a query's SQL text with ":name" parameters into the backend's text with one "?" per
 * occurrence, caches those parses for the whole process, and keeps typed parameter values across
 * text changes for the names that remain. Prepare builds a backend statement whose bound list
 * points at the parameter objects, and reuses it until the text changes or the connection's
 * generation moves on. Open and ExecSQL each close, connect, prepare, count and run. Any failure
 * goes through Raise, which drops the statement and lets the connection convert the error first.
 * Each query adds itself to its connection's list when built and removes itself when destroyed.
 */
#include "platform/database/ado_query.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>
#include <string_view>

#include "platform/database/ado_connection.h"
#include "platform/database/ado_query_statement.h"
#include "platform/database/ado_values.h"
#include "platform/exception.h"
#include "platform/platform_state.h"
#include "platform/sys_utils.h"

namespace {
// Parameter and field names are ASCII identifiers.
char Lower_ASCII(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII case is ignored and lengths must match, so "pID" matches "pid" but not "pIdx".
bool Same_Name(std::string_view A, std::string_view B) {
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [](char a, char b) { return Lower_ASCII(a) == Lower_ASCII(b); });
}

// Digits are allowed after the first character only; the first is tested separately in Parse.
bool Is_Name_Char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// An empty text counts as blank (all_of over nothing is true), so after Clear_SQL, Prepare refuses
// to run.
bool Is_Blank(const std::string& AText) {
  return std::all_of(AText.begin(), AText.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

// A null connection is refused before registering, so the list never holds a query without one.
TADOQuery::TADOQuery(TADOConnection* AConnection) : rConnection(AConnection) {
  if (!rConnection) throw EDatabaseError("A query needs a connection.");
  rConnection->Queries.push_back(this);
}

TADOQuery::~TADOQuery() {
  Release_Statement();
  // The connection is tested again because Prepare treats a null one as freed after construction.
  if (rConnection) {
    auto& Q = rConnection->Queries;
    Q.erase(std::remove(Q.begin(), Q.end(), this), Q.end());
  }
}

// The old statement is dropped before the text changes: its bound list points into Params, which
// Parse_SQL rebuilds.
void TADOQuery::Set_SQL(const std::string& ASQL) {
  Close();
  Release_Statement();
  sSQL = ASQL;
  Parse_SQL();
}

void TADOQuery::Add_SQL(const std::string& ALine) {
  // Lines are joined with "\n", so "SELECT a" then "FROM t" gives "SELECT a\nFROM t", and a "--"
  // line ends at the newline instead of swallowing the next line.
  Set_SQL(sSQL.empty() ? ALine : sSQL + "\n" + ALine);
}

// What a text's parsing gives: the backend's text with "?" for each
// parameter, the parameters' names (each once, in the order of their first
// occurrence) and the name of each "?".
struct TParsed_SQL {
  std::string sBackend_SQL;
  bool bBlank = true;
  std::vector<std::string> Names;
  // Indexes into Names. For "a=:p OR b=:P", Names is {"p"} and Occurrences is {0,0}.
  std::vector<int> Occurrences;
};

namespace {
// ":name" outside quoted texts and brackets is a parameter; "::" and ":=" are not.
TParsed_SQL Parse(const std::string& s) {
  TParsed_SQL Parsed;
  Parsed.bBlank = Is_Blank(s);
  Parsed.sBackend_SQL.reserve(s.size());
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    // Text that holds no parameter goes over in one piece.
    const size_t iStop = s.find_first_of("'\"[`-:", i);
    if (iStop == std::string::npos) {
      Parsed.sBackend_SQL.append(s, i, n - i);
      break;
    }
    Parsed.sBackend_SQL.append(s, i, iStop - i);
    i = iStop;
    const char c = s[i];
    // A quoted text or bracketed name is copied whole; an unclosed one runs to the end (j is
    // clamped to n), so no colon inside becomes a parameter.
    if (c == '\'' || c == '"' || c == '[' || c == '`') {
      const char cClose = c == '[' ? ']' : c;
      size_t j = i + 1;
      while (j < n && s[j] != cClose) ++j;
      j = std::min(j + 1, n);
      Parsed.sBackend_SQL.append(s, i, j - i);
      i = j;
      continue;
    }
    // A "--" comment is copied up to the newline; a single '-' falls through and is copied alone.
    if (c == '-' && i + 1 < n && s[i + 1] == '-') {
      size_t j = s.find('\n', i);
      if (j == std::string::npos) j = n;
      Parsed.sBackend_SQL.append(s, i, j - i);
      i = j;
      continue;
    }
    // For "x::int", the first ':' is followed by ':' and the second is preceded by one, so both
    // are copied; ":=" and ":1" fail the letter test.
    if (c == ':' && i + 1 < n && (std::isalpha(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '_') &&
        (i == 0 || s[i - 1] != ':')) {
      size_t j = i + 1;
      while (j < n && Is_Name_Char(s[j])) ++j;
      const std::string_view sName(s.data() + i + 1, j - i - 1);
      int iIndex = -1;
      // A repeated name reuses its index, so one value feeds every "?" of that name.
      for (size_t k = 0; k < Parsed.Names.size() && iIndex < 0; ++k)
        if (Same_Name(Parsed.Names[k], sName)) iIndex = static_cast<int>(k);
      if (iIndex < 0) {
        Parsed.Names.emplace_back(sName);
        iIndex = static_cast<int>(Parsed.Names.size()) - 1;
      }
      Parsed.Occurrences.push_back(iIndex);
      Parsed.sBackend_SQL += '?';
      i = j;
      continue;
    }
    // A stop character that starts nothing is copied alone, and the search resumes after it.
    Parsed.sBackend_SQL += c;
    ++i;
  }
  return Parsed;
}

// The texts parsed already (the platform's state): the library runs the same
// few hundred texts again and again (one per creation, per value written...),
// and parsing one costs as much as running a small statement. Bounded:
// emptied when full; texts built with values in them are seldom seen twice,
// so only short ones are kept.
constexpr size_t iMax_Parsed_Texts = 1024;
constexpr size_t iMax_Parsed_Text = 4096;

// The lock is not held while parsing, so two threads may parse one text; emplace keeps the first
// entry, and both results are equal. A shared pointer keeps a result alive through a later clear.
std::shared_ptr<const TParsed_SQL> Parsed_Text(const std::string& ASQL) {
  TPlatform_State& State = Platform_State();
  {
    std::lock_guard Lock(State.Parsed_SQL_Mutex);
    auto It = State.Parsed_SQL.find(ASQL);
    if (It != State.Parsed_SQL.end()) return It->second;
  }
  auto Parsed = std::make_shared<const TParsed_SQL>(Parse(ASQL));
  if (ASQL.size() <= iMax_Parsed_Text) {
    std::lock_guard Lock(State.Parsed_SQL_Mutex);
    // A full map is emptied at once rather than evicting entries one by one.
    if (State.Parsed_SQL.size() >= iMax_Parsed_Texts) State.Parsed_SQL.clear();
    State.Parsed_SQL.emplace(ASQL, Parsed);
  }
  return Parsed;
}

}  // namespace

// Old parameters are moved out one by one, which leaves nulls in Params; hence the null test in
// the loop. A name only the old text held is dropped with its value.
void TADOQuery::Parse_SQL() {
  const std::shared_ptr<const TParsed_SQL> Parsed = Parsed_Text(sSQL);
  sBackend_SQL = Parsed->sBackend_SQL;
  bBlank_SQL = Parsed->bBlank;
  Occurrences = Parsed->Occurrences;
  // The values of names the new text still holds are kept; the others are forgotten.
  std::vector<std::unique_ptr<TParam>> Kept;
  Kept.reserve(Parsed->Names.size());
  for (const std::string& sName : Parsed->Names) {
    std::unique_ptr<TParam> P;
    for (auto& Old : Params)
      if (Old && Same_Name(Old->sName, sName)) {
        P = std::move(Old);
        break;
      }
    if (!P) {
      P = std::make_unique<TParam>();
      P->sName = sName;
    }
    P->bUsed = true;
    Kept.push_back(std::move(P));
  }
  Params = std::move(Kept);
}

const TADOQuery::TParam* TADOQuery::Find_Param(const std::string& AName) const {
  // A leading colon is stripped, so ":pID" and "pID" find the same parameter.
  const std::string_view sName = !AName.empty() && AName[0] == ':' ? std::string_view(AName).substr(1) : AName;
  // Callers mostly spell the name as the text does: an exact match first,
  // cheaper than the comparison without case (run at each value bound).
  for (const auto& P : Params)
    if (P->sName == sName) return P.get();
  for (const auto& P : Params)
    if (Same_Name(P->sName, sName)) return P.get();
  return nullptr;
}

TADOQuery::TParam& TADOQuery::Param(const std::string& AName) {
  const TParam* P = Find_Param(AName);
  if (!P) throw EDatabaseError("Parameter \"" + AName + "\" not found.");
  return *const_cast<TParam*>(P);
}

bool TADOQuery::Has_Param(const std::string& AName) const { return Find_Param(AName) != nullptr; }

TParam_Kind TADOQuery::Param_Kind(const std::string& AName) const {
  const TParam* P = Find_Param(AName);
  return P ? P->iKind : TParam_Kind::pkNone;
}

bool TADOQuery::Param_Is_Null(const std::string& AName) const {
  const TParam* P = Find_Param(AName);
  return !P || P->bNull;
}

std::string TADOQuery::Param_Text(const std::string& AName) const {
  const TParam* P = Find_Param(AName);
  // A missing or NULL parameter reads "NULL"; a blob shows its path in angle brackets.
  if (!P || P->bNull) return "NULL";
  switch (P->iKind) {
    case TParam_Kind::pkString: return P->sValue;
    case TParam_Kind::pkInteger: return std::to_string(P->iValue);
    case TParam_Kind::pkFloat: return FloatToStr(P->fValue);
    case TParam_Kind::pkDateTime: return Tm_Text(P->tValue);
    case TParam_Kind::pkBlobFile: return "<" + P->sValue + ">";
    case TParam_Kind::pkNone: break;
  }
  return "NULL";
}

void TADOQuery::Set_String(const std::string& AName, const std::string& AValue) {
  TParam& P = Param(AName);
  P.iKind = TParam_Kind::pkString;
  P.sValue = AValue;
  P.bNull = false;
}

void TADOQuery::Set_Integer(const std::string& AName, int64_t AValue) {
  TParam& P = Param(AName);
  P.iKind = TParam_Kind::pkInteger;
  P.iValue = AValue;
  P.bNull = false;
}

void TADOQuery::Set_Float(const std::string& AName, double AValue) {
  TParam& P = Param(AName);
  P.iKind = TParam_Kind::pkFloat;
  P.fValue = AValue;
  // A NaN or infinity keeps the float kind but binds as NULL.
  P.bNull = !std::isfinite(AValue);
}

void TADOQuery::Set_DateTime(const std::string& AName, TDateTime AValue) {
  TParam& P = Param(AName);
  if (!std::isfinite(AValue)) {
    P.iKind = TParam_Kind::pkDateTime;
    P.bNull = true;
    return;
  }
  // A refused date leaves the parameter without a value, so that no run
  // takes the one it held before.
  P.iKind = TParam_Kind::pkNone;
  // If this conversion throws, the kind stays pkNone, which Prepare rejects with "has no value".
  P.tValue = DateTime_To_Tm(AValue);
  P.iKind = TParam_Kind::pkDateTime;
  P.bNull = false;
}

void TADOQuery::Set_Null(const std::string& AName, TParam_Kind AKind) {
  TParam& P = Param(AName);
  // pkNone would mean "no value" to Prepare, so a NULL without a kind gets the integer kind and
  // still runs.
  P.iKind = AKind == TParam_Kind::pkNone ? TParam_Kind::pkInteger : AKind;
  P.bNull = true;
}

void TADOQuery::Set_Blob_From_File(const std::string& AName, const std::string& APath) {
  TParam& P = Param(AName);
  P.iKind = TParam_Kind::pkBlobFile;
  P.sValue = APath;
  P.bNull = false;
}

void TADOQuery::Declare_Output_Integer(const std::string& AName) {
  // NULL with the integer kind lets Prepare accept the parameter before any value is set.
  TParam& P = Param(AName);
  P.iKind = TParam_Kind::pkInteger;
  P.bOutput = true;
  P.bNull = true;
}

int64_t TADOQuery::Output_Integer(const std::string& AName) const {
  const TParam* P = Find_Param(AName);
  if (!P || !P->bOutput) throw EDatabaseError("Parameter \"" + AName + "\" is not an output parameter.");
  return P->iOutput;
}

void TADOQuery::Release_Statement() {
  Statement.reset();
  // The fields read pBackend directly, so it is cleared together with the statement.
  pBackend = nullptr;
  bActive = false;
  bHas_Row = false;
}

void TADOQuery::Raise(const std::exception& AError) {
  Release_Statement();
  // The connection converts the error first; the generic error is thrown only if that call
  // returns.
  if (rConnection) rConnection->Raise_Database_Error(AError);
  throw EDatabaseError(AError.what());
}

// The statement is prepared once and run again while the text stays the same
// (many inserts in a row, the same read again).
void TADOQuery::Prepare() {
  if (!rConnection) throw EDatabaseError("The connection of the query was freed.");
  if (bBlank_SQL) throw EDatabaseError("The query has no SQL text.");
  // Every occurrence needs a kind: with ":a, :a" and a unset, the run fails naming "a" before any
  // connection is made.
  for (int iOcc : Occurrences) {
    const TParam& P = *Params[iOcc];
    if (P.iKind == TParam_Kind::pkNone)
      throw EDatabaseError("Parameter \"" + P.sName + "\" has no value.");
  }
  rConnection->Ensure_Connected();
  // A statement prepared on an earlier generation of the connection is rebuilt, and its bound list
  // is taken again from the current Params.
  if (!Statement || Statement->iGeneration != rConnection->Generation()) {
    Statement.reset();
    pBackend = nullptr;
    auto New_Statement = std::make_unique<TStatement>();
    New_Statement->Backend = rConnection->Prepare_Statement(sBackend_SQL);
    New_Statement->iGeneration = rConnection->Generation();
    for (int iOcc : Occurrences) New_Statement->Bound.push_back(Params[iOcc].get());
    Statement = std::move(New_Statement);
    pBackend = Statement->Backend.get();
  }
  // The time-out reaches the backend only when it differs from the last one given.
  if (Statement->iTimeout != CommandTimeout) {
    Statement->Backend->Set_Timeout(CommandTimeout);
    Statement->iTimeout = CommandTimeout;
  }
}

void TADOQuery::Count_Statement() { ++rConnection->iNb_Statements; }

void TADOQuery::Connect() {
  if (rConnection) rConnection->Ensure_Connected();
}

void TADOQuery::Open() {
  Close();
  // Connecting happens outside the try, so a connection error propagates unconverted.
  Connect();
  try {
    Prepare();
    Count_Statement();
    bHas_Row = Statement->Backend->Execute(Statement->Bound, true);
    bActive = true;
    Field_Names = Statement->Backend->Column_Names();
  } catch (const std::exception& Error) {
    Raise(Error);
  }
}

int TADOQuery::ExecSQL() {
  Close();
  // Output parameters are refused on every backend but ODBC, before connecting.
  const bool bOutput = std::any_of(Occurrences.begin(), Occurrences.end(), [&](int i) { return Params[i]->bOutput; });
  // Output parameters are what SQL Server and Oracle return new keys through.
  if (bOutput && (!rConnection || rConnection->Backend() != TDB_Backend::dbbODBC))
    throw EDatabaseError("Output parameters are not available on this connection.");
  Connect();
  try {
    Prepare();
    Count_Statement();
    Statement->Backend->Execute(Statement->Bound, false);
    // The backend's 64-bit count is narrowed to int.
    return static_cast<int>(Statement->Backend->Affected_Rows());
  } catch (const std::exception& Error) {
    Raise(Error);
  }
}

void TADOQuery::Close() {
  // The statement stays prepared for the next run.
  if (bActive && Statement) Statement->Backend->Close();
  bActive = false;
  bHas_Row = false;
  Field_Names.clear();
}

void TADOQuery::Next() {
  // At Eof this does nothing; after the last row, Fetch returns false and Eof becomes true.
  if (Eof()) return;
  try {
    bHas_Row = Statement->Backend->Fetch();
  } catch (const std::exception& Error) {
    Raise(Error);
  }
}

void TADOQuery::Raise_Field_Error(int AIndex) const {
  // Without a current row, the error says so, whatever the index.
  if (!bActive || !bHas_Row) throw EDatabaseError("The query has no current row.");
  throw EDatabaseError("Field index " + std::to_string(AIndex) + " out of range.");
}

int TADOQuery::Field_Index(const std::string& AName) const {
  // Matched without case in column order, so the first of two same-named columns wins.
  for (size_t i = 0; i < Field_Names.size(); ++i)
    if (Same_Name(Field_Names[i], AName)) return static_cast<int>(i);
  return -1;
}

TADOField TADOQuery::FieldByName(const std::string& AName) const {
  const int iIndex = Field_Index(AName);
  if (iIndex < 0) throw EDatabaseError("Field \"" + AName + "\" not found.");
  // Fields checks the row too, so a name found without a current row still raises.
  return Fields(iIndex);
}
