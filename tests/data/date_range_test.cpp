// Dates at the ends of years 1 to 9999, on the embedded file and on MariaDB,
// from one table of cases with the seconds written out by hand: a date that a
// query binds, the administrator's own expiration date as a host writes it on
// a new installation, and a date value. Each reads back as its case's second
// or is refused (the query before the statement runs, the writers with code
// 10) leaving what was stored; NaN and the infinities are no date. The
// administrator still logs in after each of them.
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "data/objects/object_lifecycle.h"
#include "data_fixture.h"
#include "foundation/installation_fixture.h"
#include "foundation/login/login.h"
#include "foundation/login/login_state.h"
#include "lumden/data_reader.h"
#include "lumden/error_codes.h"
#include "lumden/write_data.h"
#include "platform/database/ado_query.h"
#include "platform/exception.h"
#include "platform/text/date_parse.h"
#include "platform/text/date_time.h"
#include "structure/cache/structure_cache.h"
#include "structure/users/users.h"
#include "support/administrator_steps.h"
#include "support/date_seconds.h"
#include "support/dates_table.h"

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
// 2030-06-15 12:00:00, what is stored before each case.
constexpr double kBefore = 47649.5;
constexpr char kBefore_Second[] = "2030-06-15 12:00:00";
constexpr char kLast_Second[] = "9999-12-31 23:59:59";

struct TDate_Case {
  const char* sName;
  double fValue;
  // The second a bound date or a user's date keeps (the nearest, never past
  // the range's last), "none", or nullptr: refused.
  const char* sStored;
  // The second a date value, kept as its number, names and is shown as.
  const char* sShown;
};

const TDate_Case kCases[] = {
    {"first second", kFirst_Day, "0001-01-01 00:00:00", "0001-01-01 00:00:00"},
    {"first second and 0.4 s", kFirst_Day - Seconds(0.4), "0001-01-01 00:00:00", "0001-01-01 00:00:00"},
    {"0.5 s before the first second", kFirst_Day - 1 - Seconds(86399.5), nullptr, nullptr},
    // Before 1899-12-30 the nearest second is still the later one past the half.
    {"first day's last second and 0.7 s", kFirst_Day - Seconds(86399.7), "0001-01-02 00:00:00",
     "0001-01-01 23:59:59"},
    {"1899-12-29 23:59:59.6", -1 - Seconds(86399.6), "1899-12-30 00:00:00", "1899-12-29 23:59:59"},
    {"2024-01-01 23:59:59.5", k2024 + Seconds(86399.5), "2024-01-02 00:00:00", "2024-01-01 23:59:59"},
    {"last second", kLast_Day + Seconds(86399), kLast_Second, kLast_Second},
    {"last second and 0.5 s", kLast_Day + Seconds(86399.5), kLast_Second, kLast_Second},
    {"last second and 0.99999 s", 2958465.99999999, kLast_Second, kLast_Second},
    {"last second and 0.9999 s", kLast_Day + Seconds(86399.9999), kLast_Second, kLast_Second},
    {"10000-01-01", kLast_Day + 1, nullptr, nullptr},
    {"3e6", 3e6, nullptr, nullptr},
    {"-7e5", -7e5, nullptr, nullptr},
    {"NaN", kNaN, "none", "none"},
    {"infinity", kInf, "none", "none"},
    {"minus infinity", -kInf, "none", "none"},
};

// The query's own parameter, on a database of the test's own.
class ADO_Date_Range : public TDates_Table {
 protected:
  void SetUp() override {
    TDates_Table::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Connection->Execute("INSERT INTO T_Dates (ID_T, dDate) VALUES (1, '2030-06-15 12:00:00')");
  }

  // The stored date: its second, or "none"; the database's own text of it agrees.
  std::string Stored() const {
    TADOQuery Select(Connection.get());
    Select.Set_SQL("SELECT dDate FROM T_Dates WHERE ID_T = 1");
    Select.Open();
    if (Select.Fields(0).IsNull()) return "none";
    const std::string sSecond = Second_Of(Select.Fields(0).AsDateTime());
    EXPECT_EQ(Database_Text(1), sSecond);
    return sSecond;
  }
};

TEST_P(ADO_Date_Range, A_Bound_Date_Reads_Back_As_Its_Second_Or_Is_Refused) {
  for (const TDate_Case& Case : kCases) {
    SCOPED_TRACE(Case.sName);
    Connection->Execute("UPDATE T_Dates SET dDate = '2030-06-15 12:00:00' WHERE ID_T = 1");
    TADOQuery Update(Connection.get());
    Update.Set_SQL("UPDATE T_Dates SET dDate = :pDate WHERE ID_T = 1");
    if (!Case.sStored) {
      EXPECT_THROW(Update.Set_DateTime("pDate", Case.fValue), EConvertError);
      // A parameter refused holds no value: the statement cannot run with an older one.
      EXPECT_THROW(Update.ExecSQL(), EDatabaseError);
      EXPECT_EQ(Stored(), kBefore_Second);
      continue;
    }
    Update.Set_DateTime("pDate", Case.fValue);
    EXPECT_EQ(Update.ExecSQL(), 1);
    EXPECT_EQ(Stored(), Case.sStored);
  }
}

LUMDEN_ON_BOTH_BACKENDS(ADO_Date_Range);

// What a host writes on a new installation.
class Date_Range : public TOn_Both_Backends<Installation> {
 protected:
  void SetUp() override {
    Installation::SetUp();
    if (IsSkipped()) return;
    Load_Data_Layers();
    Start_Library_On(sDir);
    ASSERT_EQ(Log_In(), 0);
  }
  void TearDown() override {
    Installation::TearDown();
    Unload_Data_As_The_Library();
  }

  int32_t Log_In() {
    std::string sMessage;
    const int32_t iCode = Log_In_As_Administrator(sAdmin_Password, sMessage);
    EXPECT_EQ(iCode, 0) << sMessage;
    return iCode;
  }

  // The administrator's expiration date as a host sets it: 0, or the code raised.
  static int Write_Expiration(double AValue) {
    std::unique_ptr<TRM_User> pUser(Create_User(1));
    pUser->Set_Account_Expiration_Date(AValue);
    pUser->Set_Action(dbaModif);
    return Code_Of([&] { pUser->Write(); });
  }
  static std::string Stored_Expiration() {
    const std::string sStored = Second_Of(Get_User_Expiration_Date(1));
    std::unique_ptr<TRM_User> pUser(Create_User(1));
    EXPECT_EQ(Second_Of(pUser->Get_Account_Expiration_Date()), sStored);
    return sStored;
  }

  // An object with a tracked date-and-time attribute.
  void Make_Object() {
    iType = New_Administered_Type("Pompe");
    iWhen = New_Type_Attribute(iType, "Mise en service", 81, true);
    Load_Structure();
    std::unique_ptr<TS_Object> pObject(Create_Object_In_DB("P-100", 0, iType, 0, false, -1, otNone, false, -3));
    iObject = pObject->ID;
  }
  // The stored date value: its number (NaN when none) and its text as shown.
  double Stored_Value(std::string& AShown) const {
    std::unique_ptr<TObjectList> pValues(
        Create_OL_Data_From_Object(Get_OT_OL_Attribute(iType), iObject, false, armLeft_Link));
    TD_Data* pValue = Get_Data(pValues.get(), iWhen, iObject, true);
    AShown = pValue ? pValue->ToString(true, false, nullptr) : "";
    return pValue ? Get_Data_fValue(pValues.get(), iWhen, iObject, true, kNaN) : kNaN;
  }

  int32_t iType = 0, iWhen = 0, iObject = 0;
};

TEST_P(Date_Range, The_Administrators_Expiration_Date_Reads_Back_Or_Is_Refused_And_He_Logs_In) {
  for (const TDate_Case& Case : kCases) {
    SCOPED_TRACE(Case.sName);
    ASSERT_EQ(Write_Expiration(kBefore), 0);
    const int iCode = Write_Expiration(Case.fValue);
    if (Case.sStored) {
      EXPECT_EQ(iCode, 0);
      EXPECT_EQ(Stored_Expiration(), Case.sStored);
    } else {
      EXPECT_EQ(iCode, iEC_EDate_Out_Of_Range);
      EXPECT_EQ(Stored_Expiration(), kBefore_Second);
    }
    // A new session reads the row again.
    Deactivate_Active_User();
    ASSERT_EQ(Log_In(), 0);
  }
}

TEST_P(Date_Range, A_Date_Value_Reads_Back_With_A_Text_That_Reads_Back_Or_Is_Refused) {
  Make_Object();
  for (const TDate_Case& Case : kCases) {
    SCOPED_TRACE(Case.sName);
    Write_Data_Numerical(iWhen, iObject, kBefore);
    const int iCode = Code_Of([&] { Write_Data_Numerical(iWhen, iObject, Case.fValue); });
    std::string sShown;
    const double fStored = Stored_Value(sShown);
    if (!Case.sShown) {
      EXPECT_EQ(iCode, iEC_EDate_Out_Of_Range);
      EXPECT_EQ(fStored, kBefore);
      continue;
    }
    EXPECT_EQ(iCode, 0);
    if (!std::isfinite(Case.fValue)) {
      EXPECT_TRUE(std::isnan(fStored)) << fStored;
      continue;
    }
    EXPECT_EQ(fStored, Case.fValue);  // a number, kept as it is
    // The text a host shows and exports names the value's second, and the
    // platform's reader takes it back.
    TDateTime fShown = kNaN;
    EXPECT_TRUE(TryStrToDateTime(sShown, fShown)) << sShown;
    EXPECT_EQ(Second_Of(fShown), Case.sShown) << sShown;
  }
  Deactivate_Active_User();
  EXPECT_EQ(Log_In(), 0);
}

LUMDEN_ON_BOTH_BACKENDS(Date_Range);

}  // namespace
