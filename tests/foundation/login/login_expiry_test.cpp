// The expiry rules of accounts and passwords, on given days.
#include <gtest/gtest.h>

#include "foundation/database/connection_errors.h"
#include "foundation/login/login.h"
#include "platform/text/date_time.h"

namespace {

// One row of the table: the user's identifier, account expiration, password validity in months and
// last password change, the day it is checked on, and the expected outcome.
struct TExpiry_Case {
  const char* sName;
  int32_t iUser;
  TDateTime fExpiration;
  int32_t iValidity_Months;
  TDateTime fLast_Change;
  TDateTime fToday;
  int32_t iResult;  // 0, 281, or the code raised
};

// Only the five fields set here come from the row. A returned value and the code of a raised
// ECoded_Error both come back as one integer, so a single comparison covers both.
int32_t Result_Of(const TExpiry_Case& ACase) {
  TLogin_User User;
  User.ID = ACase.iUser;
  User.fAccount_Expiration_Date = ACase.fExpiration;
  User.iDuration_Password_Validity = ACase.iValidity_Months;
  User.fLast_Change_Password_Date = ACase.fLast_Change;
  try {
    return Check_Expiry(User, ACase.fToday);
  } catch (const ECoded_Error& e) {
    return e.iError_Code;
  }
}

TEST(Login_Expiry, AccountsAndPasswords) {
  // Checked at 14:30, so time of day matters. An expiration at fDay, or at fDay + 0.9, still
  // passes, but fDay - 0.1 on the evening before gives 265. The account therefore stays open up to
  // its expiration day. User 1 is exempt even 100 days late.
  const TDateTime fToday = EncodeDateTime(2027, 6, 15, 14, 30, 0, 0);
  const TDateTime fDay = EncodeDate(2027, 6, 15);
  // Password limit traces: 2027-03-15 18:00 plus 3 months is 06-15, reached at 14:30 today, so
  // 266. 03-25 gives 06-25, 10 days ahead, so 281. 03-30 gives 06-30, 15 days ahead, still 281.
  // 04-01 gives 07-01, 16 days ahead, so 0. 03-31 clamps to 06-30, so 281.
  const TExpiry_Case Cases[] = {
      {"ExpiresToday", 2, fDay, 0, NaN, fToday, 0},
      {"ExpiresLaterToday", 2, fDay + 0.9, 0, NaN, fToday, 0},
      {"ExpiredYesterday", 2, fDay - 1, 0, NaN, fToday, 265},
      {"ExpiredYesterdayEvening", 2, fDay - 0.1, 0, NaN, fToday, 265},
      {"NoExpirationDate", 2, NaN, 0, NaN, fToday, 0},
      {"TheAdministratorNeverExpires", 1, fDay - 100, 0, NaN, fToday, 0},
      {"ChangedExactlyThreeMonthsAgo", 2, NaN, 3, EncodeDateTime(2027, 3, 15, 18, 0, 0, 0), fToday, 266},
      {"LimitTenDaysAhead", 2, NaN, 3, EncodeDate(2027, 3, 25), fToday, 281},
      {"LimitFifteenDaysAhead", 2, NaN, 3, EncodeDate(2027, 3, 30), fToday, 281},
      {"LimitSixteenDaysAhead", 2, NaN, 3, EncodeDate(2027, 4, 1), fToday, 0},
      {"LimitClampedToJune30", 2, NaN, 3, EncodeDate(2027, 3, 31), fToday, 281},
      {"NoValidity", 2, NaN, 0, EncodeDate(2020, 1, 1), fToday, 0},
      {"NeverChanged", 2, NaN, 3, NaN, fToday, 0},
      // January 31 + 1 month is the end of February.
      {"MonthEndClampedToFebruary28", 2, NaN, 1, EncodeDate(2027, 1, 31), EncodeDate(2027, 2, 28), 266},
      {"DayBeforeTheClampedLimit", 2, NaN, 1, EncodeDate(2027, 1, 31), EncodeDate(2027, 2, 27), 281},
      {"LeapYearLimitIsFebruary29", 2, NaN, 1, EncodeDate(2028, 1, 31), EncodeDate(2028, 2, 28), 281},
      {"AcrossTheYear", 2, NaN, 2, EncodeDate(2027, 12, 31), EncodeDate(2028, 2, 29), 266},
      {"AccountBeforePassword", 2, fDay - 1, 3, EncodeDate(2027, 3, 15), fToday, 265},
      // A limit past 9999-12-31 is never reached, nor its warning, by anybody.
      {"LimitPastTheRange", 2, NaN, 1, EncodeDate(9999, 12, 1), fToday, 0},
      {"LimitPastTheRangeFromItsLastSecond", 1, NaN, 1, EncodeDateTime(9999, 12, 31, 23, 59, 59, 0), fToday, 0},
      {"LimitAYearPastTheRange", 2, NaN, 12, EncodeDate(9999, 12, 1), EncodeDate(9999, 12, 31), 0},
      {"LimitACenturyPastTheRange", 1, NaN, 1200, EncodeDate(9999, 12, 1), EncodeDate(9999, 12, 31), 0},
      {"LimitOnTheRangesLastDay", 2, NaN, 1, EncodeDate(9999, 11, 30), EncodeDate(9999, 12, 31), 266},
  };
  // Each failure names its row.
  for (const TExpiry_Case& Case : Cases) EXPECT_EQ(Result_Of(Case), Case.iResult) << Case.sName;
}

}  // namespace
