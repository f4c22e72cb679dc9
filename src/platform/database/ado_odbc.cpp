#include "platform/database/ado_odbc.h"

#include <sqlext.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/database/ado_values.h"
#include "platform/exception.h"
#include "platform/database/odbc_diagnostics.h"

namespace {

// Rows fetched by one call when every column fits a buffer, and the most
// bytes a block may take.
constexpr SQLULEN iBlock_Rows = 256;
constexpr SQLULEN iBlock_Bytes = 1 << 20;
// Texts longer than this (or of unknown length) are read piece by piece.
constexpr SQLULEN iMax_Bound_Chars = 4000;
// Binary values go to and come from the driver in pieces of this size.
constexpr size_t iBlob_Piece = 1 << 16;

struct TBound_Param {
  SQLLEN iIndicator = 0;
  SQL_TIMESTAMP_STRUCT Timestamp{};
  long long iValue = 0;
  double fValue = 0;
};

struct TColumn {
  TADO_Value_Kind iKind = TADO_Value_Kind::vkText;
  SQLSMALLINT iC_Type = SQL_C_CHAR;
  SQLLEN iWidth = 0;           // bytes of one value in Data
  std::vector<char> Data;      // one value per row of the block
  std::vector<SQLLEN> Indicators;
  std::string sLong_Text;      // the value read piece by piece (unbound columns; the bytes of a binary one)
};

// The kinds as the driver describes the columns: dates, decimal and floating
// numbers, integers, and texts for everything else.
TADO_Value_Kind Kind_Of_SQL_Type(SQLSMALLINT AType) {
  switch (AType) {
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP: return TADO_Value_Kind::vkDate;
    case SQL_DOUBLE:
    case SQL_DECIMAL:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_NUMERIC: return TADO_Value_Kind::vkFloat;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT: return TADO_Value_Kind::vkInteger;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return TADO_Value_Kind::vkBlob;
    default: return TADO_Value_Kind::vkText;
  }
}

}  // namespace

// The prepared statements of finished queries on one connection, newest
// last. Bounded: the oldest goes first. A kept statement has no cursor open,
// no parameter or column bound and the driver's default attributes.
struct TODBC_Idle_Statements {
  static constexpr size_t iCapacity = 64;
  SQLHDBC hDbc = SQL_NULL_HDBC;
  std::deque<std::pair<std::string, SQLHSTMT>> Idle;
  bool bClosed = false;
  bool bLost_At_Transaction_End = true;
  int64_t iNb_Prepared = 0;

  SQLHSTMT Take(const std::string& ASQL) {
    for (auto it = Idle.rbegin(); it != Idle.rend(); ++it)
      if (it->first == ASQL) {
        const SQLHSTMT h = it->second;
        Idle.erase(std::next(it).base());
        return h;
      }
    return SQL_NULL_HSTMT;
  }
  void Give(std::string ASQL, SQLHSTMT AStmt) {
    if (bClosed) {
      SQLFreeHandle(SQL_HANDLE_STMT, AStmt);
      return;
    }
    if (Idle.size() >= iCapacity) {
      SQLFreeHandle(SQL_HANDLE_STMT, Idle.front().second);
      Idle.pop_front();
    }
    Idle.emplace_back(std::move(ASQL), AStmt);
  }
  void Free_All() {
    for (auto& [sSQL, h] : Idle) SQLFreeHandle(SQL_HANDLE_STMT, h);
    Idle.clear();
  }
};

namespace {

class TODBC_Statement final : public TADO_Statement {
 public:
  TODBC_Statement(std::shared_ptr<TODBC_Idle_Statements> AIdle, const std::string& ASQL)
      : Idle(std::move(AIdle)), sSQL(ASQL) {
    hStmt = Idle->Take(ASQL);
    if (hStmt != SQL_NULL_HSTMT) return;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, Idle->hDbc, &hStmt)))
      throw EDatabaseError(ODBC_Diagnostics(SQL_HANDLE_DBC, Idle->hDbc));
    ++Idle->iNb_Prepared;
    if (!SQL_SUCCEEDED(SQLPrepare(hStmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(ASQL.c_str())),
                                  static_cast<SQLINTEGER>(ASQL.size())))) {
      // The destructor does not run for a statement that failed to be made.
      const std::string sMessage = ODBC_Diagnostics(SQL_HANDLE_STMT, hStmt);
      SQLFreeHandle(SQL_HANDLE_STMT, hStmt);
      hStmt = SQL_NULL_HSTMT;
      throw EDatabaseError(sMessage);
    }
  }
  ~TODBC_Statement() override {
    if (hStmt == SQL_NULL_HSTMT) return;
    // A statement that failed once is not trusted again: the next query of
    // its text prepares its own.
    if (bFailed || !Reset_For_Next_Query())
      SQLFreeHandle(SQL_HANDLE_STMT, hStmt);
    else
      Idle->Give(std::move(sSQL), hStmt);
  }
  TODBC_Statement(const TODBC_Statement&) = delete;
  TODBC_Statement& operator=(const TODBC_Statement&) = delete;

  bool Execute(const std::vector<TADO_Param*>& AParams, bool AFor_Rows) override {
    try {
      return Run(AParams, AFor_Rows);
    } catch (...) {
      bFailed = true;
      throw;
    }
  }

  bool Fetch() override {
    try {
      return Fetch_Next();
    } catch (...) {
      bFailed = true;
      throw;
    }
  }

  void Close() override {
    if (bCursor) SQLFreeStmt(hStmt, SQL_CLOSE);
    bCursor = false;
    iRow = 0;
    iFetched = 0;
  }

  void Set_Timeout(int ASeconds) override {
    const auto iSeconds = static_cast<SQLULEN>(ASeconds > 0 ? ASeconds : 0);
    if (!SQL_SUCCEEDED(SQLSetStmtAttr(hStmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(iSeconds), 0)))
      Fail();
    iTimeout = iSeconds;
  }

  int64_t Affected_Rows() const override { return iAffected; }
  const std::vector<std::string>& Column_Names() const override { return Names; }

  TADO_Value_Kind Kind(int AColumn) const override {
    const TColumn& C = Columns[AColumn];
    return Indicator(C) == SQL_NULL_DATA ? TADO_Value_Kind::vkNull : C.iKind;
  }
  int64_t Integer(int AColumn) const override { return Value<long long>(Columns[AColumn]); }
  double Float(int AColumn) const override { return Value<double>(Columns[AColumn]); }
  std::string_view Text(int AColumn) const override {
    const TColumn& C = Columns[AColumn];
    if (C.iKind == TADO_Value_Kind::vkDate) return Date_Text(C);
    if (!bBlock) return C.sLong_Text;
    const SQLLEN iLength = Indicator(C);
    if (iLength == SQL_NULL_DATA) return {};
    return {C.Data.data() + iRow * C.iWidth, static_cast<size_t>(std::min<SQLLEN>(iLength, C.iWidth - 1))};
  }
  // The date by the rule of the embedded file's texts; fields that name no
  // day (MariaDB keeps 2024-00-10) read as no date, their text apart.
  bool Date(int AColumn, TDateTime& AValue) const override {
    const auto T = Value<SQL_TIMESTAMP_STRUCT>(Columns[AColumn]);
    return Fields_To_DateTime(T.year, T.month, T.day, T.hour, T.minute, T.second, 0, AValue);
  }

 private:
  // A date's fields as the database holds them, as text: what a date that
  // reads as no date is shown as, and named by in errors.
  std::string_view Date_Text(const TColumn& C) const {
    if (Indicator(C) == SQL_NULL_DATA) return {};
    const auto T = Value<SQL_TIMESTAMP_STRUCT>(C);
    sDate_Text = Fields_Text(T.year, T.month, T.day, T.hour, T.minute, T.second);
    return sDate_Text;
  }

  // What this query set on the handle goes, so that the next query of the
  // text finds it as freshly prepared: no cursor, no buffer of this object
  // known to the driver, no time-out.
  bool Reset_For_Next_Query() {
    if (bCursor && !SQL_SUCCEEDED(SQLFreeStmt(hStmt, SQL_CLOSE))) return false;
    bCursor = false;
    if (!Columns.empty() && !SQL_SUCCEEDED(SQLFreeStmt(hStmt, SQL_UNBIND))) return false;
    if (!Bound.empty() && !SQL_SUCCEEDED(SQLFreeStmt(hStmt, SQL_RESET_PARAMS))) return false;
    if (bDescribed &&
        (!SQL_SUCCEEDED(SQLSetStmtAttr(hStmt, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0)) ||
         !SQL_SUCCEEDED(SQLSetStmtAttr(hStmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN{1}), 0))))
      return false;
    return iTimeout == 0 ||
           SQL_SUCCEEDED(SQLSetStmtAttr(hStmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN{0}), 0));
  }

  bool Run(const std::vector<TADO_Param*>& AParams, bool AFor_Rows) {
    Close();
    // The buffers of the last run's columns go: the driver must not write there.
    if (!Columns.empty()) SQLFreeStmt(hStmt, SQL_UNBIND);
    Columns.clear();
    Names.clear();
    Bind_Params(AParams);
    SQLRETURN iExecuted = SQLExecute(hStmt);
    if (iExecuted == SQL_NEED_DATA) iExecuted = Put_Files(AParams);
    if (!SQL_SUCCEEDED(iExecuted) && iExecuted != SQL_NO_DATA) Fail();
    bCursor = true;
    SQLLEN iRows = 0;
    SQLRowCount(hStmt, &iRows);
    iAffected = std::max<SQLLEN>(0, iRows);
    SQLSMALLINT iCount = 0;
    SQLNumResultCols(hStmt, &iCount);
    const bool bOutput = std::any_of(AParams.begin(), AParams.end(), [](const TADO_Param* P) { return P->bOutput; });
    if (bOutput) {
      Read_Outputs(AParams);
      return false;
    }
    if (!AFor_Rows || iCount == 0) {
      Close();
      return false;
    }
    Describe(iCount);
    iRow = 0;
    iFetched = 0;
    return Fetch_Block();
  }

  bool Fetch_Next() {
    if (!bCursor) return false;
    if (bBlock && ++iRow < iFetched) return true;
    return Fetch_Block();
  }

  [[noreturn]] void Fail() {
    bFailed = true;
    throw EDatabaseError(ODBC_Diagnostics(SQL_HANDLE_STMT, hStmt));
  }

  SQLLEN Indicator(const TColumn& C) const { return C.Indicators[bBlock ? iRow : 0]; }

  template <class T>
  T Value(const TColumn& C) const {
    T Result;
    std::memcpy(&Result, C.Data.data() + (bBlock ? iRow : 0) * C.iWidth, sizeof(T));
    return Result;
  }

  void Bind_Params(const std::vector<TADO_Param*>& AParams) {
    Bound.assign(AParams.size(), TBound_Param{});
    for (size_t k = 0; k < AParams.size(); ++k) {
      TADO_Param& P = *AParams[k];
      TBound_Param& B = Bound[k];
      const SQLUSMALLINT iNumber = static_cast<SQLUSMALLINT>(k + 1);
      B.iIndicator = P.bNull ? SQL_NULL_DATA : 0;
      SQLRETURN iResult = SQL_SUCCESS;
      if (P.bOutput) {
        B.iIndicator = 0;
        iResult = SQLBindParameter(hStmt, iNumber, SQL_PARAM_OUTPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &B.iValue, 0,
                                   &B.iIndicator);
      } else {
        switch (P.iKind) {
          case TParam_Kind::pkString:
            if (!P.bNull) B.iIndicator = static_cast<SQLLEN>(P.sValue.size());
            iResult = SQLBindParameter(hStmt, iNumber, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                       std::max<SQLULEN>(1, P.sValue.size()), 0, const_cast<char*>(P.sValue.data()),
                                       static_cast<SQLLEN>(P.sValue.size()), &B.iIndicator);
            break;
          case TParam_Kind::pkNone:
          case TParam_Kind::pkInteger:
            B.iValue = P.iValue;
            iResult = SQLBindParameter(hStmt, iNumber, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &B.iValue,
                                       0, &B.iIndicator);
            break;
          case TParam_Kind::pkFloat:
            B.fValue = P.fValue;
            iResult = SQLBindParameter(hStmt, iNumber, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &B.fValue, 0,
                                       &B.iIndicator);
            break;
          case TParam_Kind::pkBlobFile: {
            if (P.bNull) {
              iResult = SQLBindParameter(hStmt, iNumber, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY, 1, 0,
                                         nullptr, 0, &B.iIndicator);
              break;
            }
            // The file goes to the driver while the statement runs (Put_Files):
            // its parameter carries its index as the token the driver gives back.
            std::error_code Error;
            const auto iSize = std::filesystem::file_size(P.sValue, Error);
            if (Error) throw EOSError("The file \"" + P.sValue + "\" cannot be read: " + Error.message());
            B.iIndicator = SQL_LEN_DATA_AT_EXEC(static_cast<SQLLEN>(iSize));
            iResult = SQLBindParameter(hStmt, iNumber, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY,
                                       std::max<SQLULEN>(1, iSize), 0,
                                       reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(k + 1)), 0, &B.iIndicator);
            break;
          }
          case TParam_Kind::pkDateTime:
            B.Timestamp.year = static_cast<SQLSMALLINT>(P.tValue.tm_year + 1900);
            B.Timestamp.month = static_cast<SQLUSMALLINT>(P.tValue.tm_mon + 1);
            B.Timestamp.day = static_cast<SQLUSMALLINT>(P.tValue.tm_mday);
            B.Timestamp.hour = static_cast<SQLUSMALLINT>(P.tValue.tm_hour);
            B.Timestamp.minute = static_cast<SQLUSMALLINT>(P.tValue.tm_min);
            B.Timestamp.second = static_cast<SQLUSMALLINT>(P.tValue.tm_sec);
            iResult = SQLBindParameter(hStmt, iNumber, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19,
                                       0, &B.Timestamp, 0, &B.iIndicator);
            break;
        }
      }
      if (!SQL_SUCCEEDED(iResult)) Fail();
    }
  }

  // The files of the run's binary parameters, each read piece by piece as the
  // driver asks for it; the result is the statement's once the last is sent.
  SQLRETURN Put_Files(const std::vector<TADO_Param*>& AParams) {
    std::vector<char> Piece(iBlob_Piece);
    SQLPOINTER pToken = nullptr;
    SQLRETURN iResult;
    while ((iResult = SQLParamData(hStmt, &pToken)) == SQL_NEED_DATA) {
      const size_t k = static_cast<size_t>(reinterpret_cast<uintptr_t>(pToken)) - 1;
      if (k >= AParams.size()) Cancel("The driver asked for a parameter that the statement has not.");
      const std::string& sPath = AParams[k]->sValue;
      std::ifstream File(sPath, std::ios::binary);
      if (!File) Cancel("The file \"" + sPath + "\" cannot be read.");
      bool bSent = false;
      while (File) {
        File.read(Piece.data(), static_cast<std::streamsize>(Piece.size()));
        const std::streamsize iRead = File.gcount();
        if (iRead <= 0 && bSent) break;
        if (!SQL_SUCCEEDED(SQLPutData(hStmt, Piece.data(), static_cast<SQLLEN>(iRead)))) {
          const std::string sMessage = ODBC_Diagnostics(SQL_HANDLE_STMT, hStmt);
          SQLCancel(hStmt);
          throw EDatabaseError(sMessage);
        }
        bSent = true;
      }
      if (File.bad()) Cancel("The file \"" + sPath + "\" cannot be read.");
    }
    return iResult;
  }

  [[noreturn]] void Cancel(const std::string& AMessage) {
    SQLCancel(hStmt);
    throw EOSError(AMessage);
  }

  // Output values arrive once every result of the statement was read.
  void Read_Outputs(const std::vector<TADO_Param*>& AParams) {
    SQLRETURN iMore;
    while ((iMore = SQLMoreResults(hStmt)) == SQL_SUCCESS || iMore == SQL_SUCCESS_WITH_INFO) {
    }
    if (iMore == SQL_ERROR) Fail();
    Close();
    for (size_t k = 0; k < AParams.size(); ++k)
      if (AParams[k]->bOutput) AParams[k]->iOutput = Bound[k].iIndicator == SQL_NULL_DATA ? 0 : Bound[k].iValue;
  }

  void Describe(SQLSMALLINT ACount) {
    Columns.resize(ACount);
    Names.resize(ACount);
    bBlock = true;
    for (SQLSMALLINT i = 0; i < ACount; ++i) {
      SQLCHAR sName[512];
      SQLSMALLINT iName_Length = 0, iType = 0, iDigits = 0, iNullable = 0;
      SQLULEN iSize = 0;
      if (!SQL_SUCCEEDED(SQLDescribeCol(hStmt, static_cast<SQLUSMALLINT>(i + 1), sName, sizeof sName, &iName_Length,
                                        &iType, &iSize, &iDigits, &iNullable)))
        Fail();
      Names[i] = reinterpret_cast<char*>(sName);
      TColumn& C = Columns[i];
      C.iKind = Kind_Of_SQL_Type(iType);
      switch (C.iKind) {
        case TADO_Value_Kind::vkInteger: C.iC_Type = SQL_C_SBIGINT; C.iWidth = sizeof(long long); break;
        case TADO_Value_Kind::vkFloat: C.iC_Type = SQL_C_DOUBLE; C.iWidth = sizeof(double); break;
        case TADO_Value_Kind::vkDate: C.iC_Type = SQL_C_TYPE_TIMESTAMP; C.iWidth = sizeof(SQL_TIMESTAMP_STRUCT); break;
        case TADO_Value_Kind::vkBlob:
          // Binary values are read piece by piece, one row at a time.
          C.iC_Type = SQL_C_BINARY;
          C.iWidth = 1;
          bBlock = false;
          break;
        default:
          C.iC_Type = SQL_C_CHAR;
          if (iSize == 0 || iSize > iMax_Bound_Chars) bBlock = false;
          // Up to four bytes a character in UTF-8, and the closing NUL.
          C.iWidth = static_cast<SQLLEN>(std::min(iSize, iMax_Bound_Chars) * 4 + 1);
          break;
      }
    }
    // A long text is read piece by piece, one row at a time; otherwise every
    // column is bound and rows come a block at a time.
    SQLULEN iRow_Bytes = 1;
    for (const TColumn& C : Columns) iRow_Bytes += static_cast<SQLULEN>(C.iWidth);
    const SQLULEN iRows = bBlock ? std::clamp<SQLULEN>(iBlock_Bytes / iRow_Bytes, 1, iBlock_Rows) : 1;
    bDescribed = true;
    SQLSetStmtAttr(hStmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(iRows), 0);
    SQLSetStmtAttr(hStmt, SQL_ATTR_ROWS_FETCHED_PTR, &iFetched, 0);
    for (SQLSMALLINT i = 0; i < ACount; ++i) {
      TColumn& C = Columns[i];
      C.Data.assign(static_cast<size_t>(C.iWidth) * iRows, 0);
      C.Indicators.assign(iRows, 0);
      if (bBlock &&
          !SQL_SUCCEEDED(SQLBindCol(hStmt, static_cast<SQLUSMALLINT>(i + 1), C.iC_Type, C.Data.data(), C.iWidth,
                                    C.Indicators.data())))
        Fail();
    }
  }

  bool Fetch_Block() {
    iRow = 0;
    iFetched = 0;
    const SQLRETURN iResult = SQLFetch(hStmt);
    if (iResult == SQL_NO_DATA) {
      Close();
      return false;
    }
    if (!SQL_SUCCEEDED(iResult)) Fail();
    if (bBlock) {
      for (const TColumn& C : Columns)
        if (C.iKind == TADO_Value_Kind::vkText)
          for (SQLULEN r = 0; r < iFetched; ++r)
            if (C.Indicators[r] != SQL_NULL_DATA && (C.Indicators[r] == SQL_NO_TOTAL || C.Indicators[r] >= C.iWidth))
              throw EDatabaseError("A text is longer than its column says.");
      return iFetched > 0;
    }
    iFetched = 1;
    for (size_t i = 0; i < Columns.size(); ++i) Get_Data(static_cast<SQLUSMALLINT>(i + 1), Columns[i]);
    return true;
  }

  void Get_Data(SQLUSMALLINT ANumber, TColumn& C) {
    if (C.iKind == TADO_Value_Kind::vkBlob) return Get_Binary(ANumber, C);
    if (C.iKind != TADO_Value_Kind::vkText) {
      if (!SQL_SUCCEEDED(SQLGetData(hStmt, ANumber, C.iC_Type, C.Data.data(), C.iWidth, C.Indicators.data()))) Fail();
      return;
    }
    C.sLong_Text.clear();
    char sPiece[8192];
    for (;;) {
      SQLLEN iLength = 0;
      const SQLRETURN iResult = SQLGetData(hStmt, ANumber, SQL_C_CHAR, sPiece, sizeof sPiece, &iLength);
      if (iResult == SQL_NO_DATA) break;
      if (!SQL_SUCCEEDED(iResult)) Fail();
      C.Indicators[0] = iLength == SQL_NULL_DATA ? SQL_NULL_DATA : 0;
      if (iLength == SQL_NULL_DATA) break;
      // A piece that did not hold the rest of the text is full but for its NUL.
      const bool bMore = iResult == SQL_SUCCESS_WITH_INFO && (iLength == SQL_NO_TOTAL || iLength >= SQLLEN(sizeof sPiece));
      C.sLong_Text.append(sPiece, bMore ? sizeof sPiece - 1 : static_cast<size_t>(iLength));
      if (!bMore) break;
    }
  }

  void Get_Binary(SQLUSMALLINT ANumber, TColumn& C) {
    C.sLong_Text.clear();
    C.Indicators[0] = 0;
    Blob_Piece.resize(iBlob_Piece);
    for (;;) {
      SQLLEN iLength = 0;
      const SQLRETURN iResult = SQLGetData(hStmt, ANumber, SQL_C_BINARY, Blob_Piece.data(),
                                           static_cast<SQLLEN>(Blob_Piece.size()), &iLength);
      if (iResult == SQL_NO_DATA) break;
      if (!SQL_SUCCEEDED(iResult)) Fail();
      if (iLength == SQL_NULL_DATA) {
        C.Indicators[0] = SQL_NULL_DATA;
        break;
      }
      // The first piece says how long the whole value is: room for it at once.
      if (C.sLong_Text.empty() && iLength != SQL_NO_TOTAL && iLength > 0) C.sLong_Text.reserve(static_cast<size_t>(iLength));
      const bool bMore = iResult == SQL_SUCCESS_WITH_INFO && (iLength == SQL_NO_TOTAL || iLength > SQLLEN(Blob_Piece.size()));
      C.sLong_Text.append(Blob_Piece.data(), bMore ? Blob_Piece.size() : static_cast<size_t>(iLength));
      if (!bMore) break;
    }
  }

  std::shared_ptr<TODBC_Idle_Statements> Idle;
  std::string sSQL;
  SQLHSTMT hStmt = SQL_NULL_HSTMT;
  bool bFailed = false;
  bool bDescribed = false;  // row array attributes set
  SQLULEN iTimeout = 0;
  std::vector<char> Blob_Piece;
  mutable std::string sDate_Text;  // what Text last gave for a date
  bool bCursor = false;
  bool bBlock = true;
  SQLULEN iFetched = 0;
  SQLULEN iRow = 0;
  int64_t iAffected = 0;
  std::vector<TBound_Param> Bound;
  std::vector<TColumn> Columns;
  std::vector<std::string> Names;
};

}  // namespace

TODBC_Statements::TODBC_Statements(SQLHDBC AConnection) : Idle(std::make_shared<TODBC_Idle_Statements>()) {
  Idle->hDbc = AConnection;
  // A driver that says nothing is taken to delete them.
  SQLUSMALLINT iCommit = SQL_CB_DELETE, iRollback = SQL_CB_DELETE;
  if (!SQL_SUCCEEDED(SQLGetInfo(AConnection, SQL_CURSOR_COMMIT_BEHAVIOR, &iCommit, sizeof iCommit, nullptr)))
    iCommit = SQL_CB_DELETE;
  if (!SQL_SUCCEEDED(SQLGetInfo(AConnection, SQL_CURSOR_ROLLBACK_BEHAVIOR, &iRollback, sizeof iRollback, nullptr)))
    iRollback = SQL_CB_DELETE;
  Idle->bLost_At_Transaction_End = iCommit == SQL_CB_DELETE || iRollback == SQL_CB_DELETE;
}

TODBC_Statements::~TODBC_Statements() {
  Idle->Free_All();
  Idle->bClosed = true;
}

std::unique_ptr<TADO_Statement> TODBC_Statements::Prepare(const std::string& ASQL) {
  return std::make_unique<TODBC_Statement>(Idle, ASQL);
}

void TODBC_Statements::Transaction_Ended() {
  if (Idle->bLost_At_Transaction_End) Idle->Free_All();
}

int64_t TODBC_Statements::Nb_Prepared() const { return Idle->iNb_Prepared; }
