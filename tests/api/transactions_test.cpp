// The exported transaction and link-table functions, through the built library.
#include <gtest/gtest.h>

#include "lumden/lumden.h"
#include "lumden/transactions.h"

namespace {

TEST(Exported_Transactions, Refuse_A_Table_That_Is_Not_A_Temporary_Table_Of_The_Session) {
  // None of the three names may be accepted, including one carrying extra SQL text.
  for (const std::string sName : {"Entite", "Lien; DROP TABLE Entite", "tmpObject_0_1"}) {
    try {
      Fill_Link_Table_From_Object_Table(sName, 1, false, 0, true);
      // Reached only when no exception was thrown. Any exception other than ECoded_Error escapes
      // the try and fails the test.
      ADD_FAILURE() << sName;
    } catch (const ECoded_Error& Error) {
      // Each refusal must carry code 3328.
      EXPECT_EQ(Error.iError_Code, 3328) << sName;
    }
  }
}

TEST(Exported_Transactions, Without_Connections_Raise_Database_Errors) {
  // No connection has been opened in this test, so each call must throw EDatabaseError.
  EXPECT_THROW(LUMDEN_BeginTrans(), EDatabaseError);
  EXPECT_THROW(LUMDEN_BeginTrans_Archived_Files(), EDatabaseError);
  EXPECT_THROW(Get_LUMDEN_StrFieldMaxSize(), EDatabaseError);
}

}  // namespace
