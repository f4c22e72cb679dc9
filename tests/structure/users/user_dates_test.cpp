// A user's dates as another program writes them into the embedded file: a
// text that names no day and time, or a number beyond the days shown, is
// refused as an unreadable date is, never read as some other date. Only the
// embedded kind: the MariaDB kind's dates reach the library as the driver's
// date structures, which cannot hold such texts.
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "platform/exception.h"
#include "users_fixture.h"

namespace {

class User_Dates : public Users_On_Database {
 protected:
  // The expiration date of user 3 written by sqlite3 itself: the text with
  // its exact bytes (a NUL included), or a number of SQLite's own.
  void Write_Expiration(const std::variant<std::string, double>& AValue) {
    const std::string& sConnection = Database->Connection_String();
    const std::string sPath = sConnection.substr(sConnection.find("Data Source=") + 12);
    sqlite3* pDB = nullptr;
    ASSERT_EQ(sqlite3_open_v2(sPath.c_str(), &pDB, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* pStmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(pDB, "UPDATE RM_User SET fAccount_Expiration_Date = ?1 WHERE ID_RM_User = 3", -1,
                                 &pStmt, nullptr),
              SQLITE_OK);
    if (const auto* pText = std::get_if<std::string>(&AValue))
      sqlite3_bind_text(pStmt, 1, pText->data(), static_cast<int>(pText->size()), SQLITE_TRANSIENT);
    else
      sqlite3_bind_double(pStmt, 1, std::get<double>(AValue));
    EXPECT_EQ(sqlite3_step(pStmt), SQLITE_DONE);
    sqlite3_finalize(pStmt);
    sqlite3_close(pDB);
  }
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// 2024-01-05 is day 45296 (2023-03-15 is 45000, 296 days before it).
constexpr double fDay = 45296;
constexpr double Time(int AHour, int AMinute, double ASecond) {
  return (AHour * 3600 + AMinute * 60 + ASecond) / 86400;
}

struct TDate_Case {
  std::variant<std::string, double> Value;
  double fDays;  // NaN: refused
};

TEST_P(User_Dates, AnExpirationDateReadsOnlyWhenItNamesADayAndATime) {
  using namespace std::string_literals;
  Add_User_Row(3, "jdoe", "John Doe");
  const TDate_Case Cases[] = {
      // Valid forms.
      {"2024-01-05"s, fDay},
      {"2024-01-05 00:00:00"s, fDay},
      {"2024-01-05 23:59:59"s, fDay + Time(23, 59, 59)},
      {"2024-01-05T13:45:30"s, fDay + Time(13, 45, 30)},
      {"2024-01-05 13:45:30.25"s, fDay + Time(13, 45, 30.25)},
      {"2024-1-5 8:05:09"s, fDay + Time(8, 5, 9)},
      {"  2024-01-05 13:45:30 \t"s, fDay + Time(13, 45, 30)},
      {"1899-12-29 23:59:59"s, -1 - Time(23, 59, 59)},
      {"0001-01-01 12:00:00"s, -693593.5},
      {"9999-12-31 23:59:59"s, 2958465 + Time(23, 59, 59)},
      {45296.75, fDay + 0.75},  // a number of SQLite's own, as the column's affinity keeps it
      {-693593.5, -693593.5},
      {"45296.75"s, fDay + 0.75},  // the column's affinity makes it a number too
      // What names no day and time.
      {"not a date"s, NaN},
      {"2024-01-05 25:00:00"s, NaN},
      {"2024-01-05 99:99:99"s, NaN},
      {"2024-01-05 23:60:00"s, NaN},
      {"2024-01-05 12:00:61"s, NaN},
      {"2024-01-05 -1:00:00"s, NaN},
      {"2024-01-05 12:00:1e5"s, NaN},
      {"2024-01-05 12:00:inf"s, NaN},
      {"2024-01-05 13:45:30junk"s, NaN},
      {"2024-01-05 13:45:30+02:00"s, NaN},
      {"2024-01-05T13:45:30Z"s, NaN},
      {"2024-01-05\0 13:45:30"s, NaN},
      {"2024-01-05 13:45:30\0"s, NaN},
      {"1899-12-29 25:00:00"s, NaN},
      {"2024-01-05 13:45"s, NaN},
      {"inf"s, NaN},
      {"-inf"s, NaN},
      {"nan"s, NaN},
      {std::numeric_limits<double>::infinity(), NaN},
      {1e308, NaN},
      {-693594.0, NaN},
      {2958466.0, NaN},
  };
  for (const TDate_Case& Case : Cases) {
    std::string sShown;  // a NUL shown as \0
    if (const auto* pText = std::get_if<std::string>(&Case.Value)) {
      for (char c : *pText) sShown += c ? std::string(1, c) : "\\0";
      sShown = "\"" + sShown + "\"";
    } else {
      sShown = std::to_string(std::get<double>(Case.Value));
    }
    SCOPED_TRACE(sShown);
    Write_Expiration(Case.Value);
    if (std::isnan(Case.fDays))
      EXPECT_THROW(Get_User_Expiration_Date(3), EConvertError);
    else
      EXPECT_DOUBLE_EQ(Get_User_Expiration_Date(3), Case.fDays);
  }
}

INSTANTIATE_TEST_SUITE_P(Embedded, User_Dates, ::testing::Values(TTest_Backend::SQLite), Test_Backend_Name);

}  // namespace
