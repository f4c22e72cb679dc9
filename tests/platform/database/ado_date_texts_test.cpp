// Dates as the databases hold them, read by one rule on the embedded file
// (its date columns hold texts) and on MariaDB (DATETIME): a day of years 1
// to 9999 is itself; a year past 9999 or before 1, as older writers of this
// library left them in embedded files and as MariaDB keeps year 0, is the
// range's end, which the next write stores; a date that names no day is
// refused with its text, never read as another day. And however many digits
// a text's fraction of a second has, it stays in its second.
#include <gtest/gtest.h>

#include <string>

#include "platform/database/ado_query.h"
#include "platform/exception.h"
#include "support/date_seconds.h"
#include "support/dates_table.h"

namespace {

constexpr char kRefused[] = "refused";
constexpr char kFirst_Second[] = "0001-01-01 00:00:00";
constexpr char kLast_Second[] = "9999-12-31 23:59:59";

class ADO_Date_Texts : public TDates_Table {};

// What a field of the date reads as: its second, "none", or "refused" with
// the message of a text that names no date.
std::string Read_Date(const TADOField& AField, int* AMilliseconds = nullptr) {
  if (AField.IsNull()) return "none";
  try {
    return Second_Of(AField.AsDateTime(), AMilliseconds);
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'" + AField.AsString() + "' is not a valid date and time");
    return kRefused;
  }
}

struct TStored_Case {
  const char* sText;     // as the database holds it
  const char* sRead;     // the second it reads as, or kRefused
  const char* sMariaDB;  // what MariaDB's DATETIME reads as; nullptr where it cannot hold the text
};

const TStored_Case kStored_Cases[] = {
    // Older writers of this library, for 9999-12-31 23:59:59.999, 3e6 and -7e5.
    {"10000-01-01 00:00:00", kLast_Second, nullptr},
    {"10113-09-19 00:00:00", kLast_Second, nullptr},
    {"-17-06-18 00:00:00", kFirst_Second, nullptr},
    // Any such year, of up to nine digits, with the day that year has.
    {"10000-02-29 12:30:00", kLast_Second, nullptr},
    {"999999999-12-31 23:59:59.5", kLast_Second, nullptr},
    {"-0001-01-01 00:00:00", kFirst_Second, nullptr},
    {"0000-12-31 23:59:59", kFirst_Second, kFirst_Second},
    {"0000-01-01 00:00:00", kFirst_Second, kFirst_Second},
    {"0000-03-01 12:00:00", kFirst_Second, kFirst_Second},
    // The Gregorian rule makes year 0 a leap year; MariaDB refuses its February 29.
    {"0000-02-29 00:00:00", kFirst_Second, nullptr},
    // A day that no month has, in any year.
    {"2024-00-10 00:00:00", kRefused, kRefused},
    {"2024-05-00 08:30:00", kRefused, kRefused},
    {"0000-00-10 00:00:00", kRefused, kRefused},
    {"0000-05-00 00:00:00", kRefused, kRefused},
    {"10000-00-10 00:00:00", kRefused, nullptr},
    {"10001-02-29 00:00:00", kRefused, nullptr},
    {"-17-13-01 00:00:00", kRefused, nullptr},
    {"10000-01-01 24:00:00", kRefused, nullptr},
    {"1000000000-01-01 00:00:00", kRefused, nullptr},
    // MariaDB's all-zero date is no date; as a text it names none.
    {"0000-00-00 00:00:00", kRefused, "none"},
    // The range's own ends.
    {"0001-01-01 00:00:00", kFirst_Second, kFirst_Second},
    {"9999-12-31 23:59:59", kLast_Second, kLast_Second},
};

TEST_P(ADO_Date_Texts, A_Stored_Date_Reads_By_One_Rule_And_The_Next_Write_Keeps_The_Range) {
  int iID = 0;
  for (const TStored_Case& Case : kStored_Cases) {
    SCOPED_TRACE(Case.sText);
    // As a text, on both kinds.
    TADOQuery Select(Connection.get());
    Select.Set_SQL("SELECT :pText");
    Select.Set_String("pText", Case.sText);
    Select.Open();
    EXPECT_EQ(Read_Date(Select.Fields(0)), Case.sRead);

    // As the date column holds it.
    const char* sExpected = On_MariaDB() ? Case.sMariaDB : Case.sRead;
    if (!sExpected) continue;
    ++iID;
    Connection->Execute("INSERT INTO T_Dates (ID_T, dDate) VALUES (" + std::to_string(iID) + ", '" + Case.sText +
                        "')");
    Select.Set_SQL("SELECT dDate FROM T_Dates WHERE ID_T = " + std::to_string(iID));
    Select.Open();
    int iMilliseconds = -1;
    EXPECT_EQ(Read_Date(Select.Fields(0), &iMilliseconds), sExpected);
    if (std::string(sExpected) == kRefused) {
      // Shown as the database holds it, never as another day.
      EXPECT_EQ(Select.Fields(0).AsString(), Case.sText);
      continue;
    }
    if (Select.Fields(0).IsNull()) continue;
    EXPECT_EQ(iMilliseconds, 0);
    // What was read is written back as the range's own text.
    const TDateTime fRead = Select.Fields(0).AsDateTime();
    TADOQuery Update(Connection.get());
    Update.Set_SQL("UPDATE T_Dates SET dDate = :pDate WHERE ID_T = " + std::to_string(iID));
    Update.Set_DateTime("pDate", fRead);
    EXPECT_EQ(Update.ExecSQL(), 1);
    EXPECT_EQ(Database_Text(iID), sExpected);
  }
}

struct TFraction_Case {
  const char* sText;
  const char* sSecond;  // the second it reads as
  int iMilliseconds;
};

// However many digits the fraction has, the second, the minute, the hour and
// the day stay the text's; the fraction is kept to the millisecond.
const TFraction_Case kFraction_Cases[] = {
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

TEST_P(ADO_Date_Texts, A_Fraction_Of_A_Second_Stays_In_Its_Second) {
  for (const TFraction_Case& Case : kFraction_Cases) {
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

LUMDEN_ON_BOTH_BACKENDS(ADO_Date_Texts);

}  // namespace
