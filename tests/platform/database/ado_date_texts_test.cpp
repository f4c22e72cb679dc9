// Date texts read on the embedded file and on MariaDB: however many digits a
// text's fraction of a second has, it stays in its second.
#include <gtest/gtest.h>

#include <string>

#include "platform/database/ado_query.h"
#include "support/date_seconds.h"
#include "support/dates_table.h"

namespace {

class ADO_Date_Texts : public TDates_Table {};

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
