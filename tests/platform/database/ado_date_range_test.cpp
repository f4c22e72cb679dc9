// Dates at the ends of years 1 to 9999, on the embedded file and on MariaDB:
// what a query binds reads back as the same second or is refused before the
// statement runs, and a text's fraction of a second never moves it into
// another second.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "platform/database/ado_connection.h"
#include "platform/database/ado_query.h"
#include "platform/exception.h"
#include "platform/text/date_time.h"
#include "support/test_database.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// 0001-01-01, 9999-12-31 and 2024-01-01 as days since 1899-12-30.
constexpr double kFirst_Day = -693593;
constexpr double kLast_Day = 2958465;
constexpr double k2024 = 45292;
// A time of day in days; before 1899-12-30 it counts from the day's midnight
// too, so it is taken away from the day's number there.
constexpr double Seconds(double ASeconds) { return ASeconds / 86400; }

// The second a date-time names, "yyyy-mm-dd hh:nn:ss" (milliseconds apart).
std::string Second_Of(double ADateTime, int* AMilliseconds = nullptr) {
  int y, mo, d, h, mi, s, ms;
  DecodeDateTime(ADateTime, y, mo, d, h, mi, s, ms);
  if (AMilliseconds) *AMilliseconds = ms;
  char sText[40];
  std::snprintf(sText, sizeof sText, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
  return sText;
}

class ADO_Date_Range : public ::testing::TestWithParam<TTest_Backend> {
 protected:
  void SetUp() override {
    Database = std::make_unique<TTest_Database>(GetParam());
    LUMDEN_REQUIRE_DATABASE(*Database);
    Connection = Database->Open();
    Connection->Execute("CREATE TABLE T_Dates (ID_T int NOT NULL PRIMARY KEY, dDate datetime NULL)");
    Connection->Execute("INSERT INTO T_Dates (ID_T, dDate) VALUES (1, '2000-06-15 12:00:00')");
  }

  // The stored date: its second, or "NULL".
  std::string Stored() const {
    TADOQuery Select(Connection.get());
    Select.Set_SQL("SELECT dDate FROM T_Dates WHERE ID_T = 1");
    Select.Open();
    return Select.Fields(0).IsNull() ? "NULL" : Second_Of(Select.Fields(0).AsDateTime());
  }

  std::unique_ptr<TTest_Database> Database;
  std::unique_ptr<TADOConnection> Connection;
};

struct TBound_Case {
  const char* sName;
  double fValue;
  const char* sStored;  // the second read back, "NULL", or nullptr: refused
};

// Whole seconds are stored, the nearest one, but never a second past
// 9999-12-31 23:59:59; before 1899-12-30 the nearest second is still the
// later one when the time is past the half.
const TBound_Case kBound_Cases[] = {
    {"first second", kFirst_Day, "0001-01-01 00:00:00"},
    {"first second and 0.4 s", kFirst_Day - Seconds(0.4), "0001-01-01 00:00:00"},
    {"0.5 s before the first second", kFirst_Day - 1 - Seconds(86399.5), nullptr},
    {"first day's last second and 0.7 s", kFirst_Day - Seconds(86399.7), "0001-01-02 00:00:00"},
    {"1899-12-29 23:59:59.6", -1 - Seconds(86399.6), "1899-12-30 00:00:00"},
    {"2024-01-01 23:59:59.5", k2024 + Seconds(86399.5), "2024-01-02 00:00:00"},
    {"last second", kLast_Day + Seconds(86399), "9999-12-31 23:59:59"},
    {"last second and 0.5 s", kLast_Day + Seconds(86399.5), "9999-12-31 23:59:59"},
    {"last second and 0.99999 s", 2958465.99999999, "9999-12-31 23:59:59"},
    {"last second and 0.9999 s", kLast_Day + Seconds(86399.9999), "9999-12-31 23:59:59"},
    {"10000-01-01", kLast_Day + 1, nullptr},
    {"3e6", 3e6, nullptr},
    {"-7e5", -7e5, nullptr},
    {"NaN", kNaN, "NULL"},
    {"infinity", kInf, "NULL"},
    {"minus infinity", -kInf, "NULL"},
};

TEST_P(ADO_Date_Range, A_Bound_Date_Reads_Back_As_Its_Second_Or_Is_Refused) {
  for (const TBound_Case& Case : kBound_Cases) {
    SCOPED_TRACE(Case.sName);
    Connection->Execute("UPDATE T_Dates SET dDate = '2000-06-15 12:00:00' WHERE ID_T = 1");
    TADOQuery Update(Connection.get());
    Update.Set_SQL("UPDATE T_Dates SET dDate = :pDate WHERE ID_T = 1");
    if (!Case.sStored) {
      EXPECT_THROW(Update.Set_DateTime("pDate", Case.fValue), EConvertError);
      // A parameter refused holds no value: the statement cannot run with an older one.
      EXPECT_THROW(Update.ExecSQL(), EDatabaseError);
      EXPECT_EQ(Stored(), "2000-06-15 12:00:00");
      continue;
    }
    Update.Set_DateTime("pDate", Case.fValue);
    EXPECT_EQ(Update.ExecSQL(), 1);
    EXPECT_EQ(Stored(), Case.sStored);
  }
}

struct TText_Case {
  const char* sText;
  const char* sSecond;  // the second it reads as
  int iMilliseconds;
};

// However many digits the fraction has, the second, the minute, the hour and
// the day stay the text's; the fraction is kept to the millisecond.
const TText_Case kText_Cases[] = {
    {"2024-01-01 23:59:59.9999999999999999", "2024-01-01 23:59:59", 999},
    {"2024-01-01 12:34:59.99999999999999999999", "2024-01-01 12:34:59", 999},
    {"2024-01-01 10:00:00.9996", "2024-01-01 10:00:00", 999},
    {"2024-01-01 10:00:00.5", "2024-01-01 10:00:00", 500},
    {"2024-01-01 10:00:00.0004", "2024-01-01 10:00:00", 0},
    {"1899-12-29 23:59:59.99999999999999", "1899-12-29 23:59:59", 999},
    {"1899-12-30 23:59:59.99999999999999", "1899-12-30 23:59:59", 999},
    {"0001-01-01 23:59:59.99999999999999", "0001-01-01 23:59:59", 999},
    {"9999-12-31 23:59:59.99999999999999", "9999-12-31 23:59:59", 999},
    // The other forms of the grammar: a "t", blanks of any kind.
    {"2024-01-01t23:59:59.9999999", "2024-01-01 23:59:59", 999},
    {"\t2024-1-1\r\n\v\f23:59:59.9999999 \n", "2024-01-01 23:59:59", 999},
};

TEST_P(ADO_Date_Range, A_Fraction_Of_A_Second_Stays_In_Its_Second) {
  for (const TText_Case& Case : kText_Cases) {
    SCOPED_TRACE(Case.sText);
    TADOQuery Select(Connection.get());
    Select.Set_SQL("SELECT :pText");
    Select.Set_String("pText", Case.sText);
    Select.Open();
    int iMilliseconds = -1;
    EXPECT_EQ(Second_Of(Select.Fields(0).AsDateTime(), &iMilliseconds), Case.sSecond);
    EXPECT_EQ(iMilliseconds, Case.iMilliseconds);
  }
}

LUMDEN_ON_BOTH_BACKENDS(ADO_Date_Range);

}  // namespace
