// Macros of workbooks and documents: inputs, results and failures.
#include <gtest/gtest.h>

#include "office_suite.h"

namespace {

// Each test writes a fresh Macros.fods into its own folder and opens it in the shared spreadsheet
// application, so cells a macro changes in one test are not seen by the next.
class OfficeMacros : public Office_Test {
 protected:
  void SetUp() override {
    Office_Test::SetUp();
    // When the base SetUp skipped the test, no workbook is opened, so Workbook stays empty and
    // TearDown does not try to close it.
    if (IsSkipped()) return;
    Workbook = Open_Workbook_Fixture("Macros.fods");
  }
  void TearDown() override {
    if (!Workbook.Is_Empty()) Close_XLS_Workbook(Workbook, false, false);
    Office_Test::TearDown();
  }
  Variant Workbook;
};

TEST_F(OfficeMacros, WorkbookMacroComputesFromItsInputs) {
  Variant Result;
  Execute_XLS_Macro(Shared_Excel(), "Macros.fods", "Weighted", Result, true, {TVarRec(4), TVarRec(2.5)});
  // Weighted returns a * 10 + b from the fixture's Basic: 4 * 10 + 2.5 = 42.5.
  EXPECT_DOUBLE_EQ(Result.As_Double(), 42.5);
  // Module and library may be named; the name is matched without case and
  // the workbook also by its name without extension.
  Execute_XLS_Macro(Shared_Excel(), "macros", "Standard.Module1.weighted", Result, true,
                    {TVarRec(Variant(1)), TVarRec("3")});
  // A Variant input and a text input still give the numeric result 1 * 10 + 3 = 13.
  EXPECT_DOUBLE_EQ(Result.As_Double(), 13);
  // A macro that works on its workbook, without inputs.
  Execute_XLS_Macro_No_Input(Shared_Excel(), Get_Office_Document_Name(Workbook), "Module1.Fill_Total", Result, true);
  // Fill_Total adds column A from the first row down while the cells hold numbers. The fixture has
  // only A1 = 2, so the total is 2, and it is also written into C1.
  EXPECT_DOUBLE_EQ(Result.As_Double(), 2);
  EXPECT_EQ(Get_XLS_Range_Value(Get_XLS_Worksheet(Shared_Excel(), "Data"), "C1"), Variant(2.0));
}

TEST_F(OfficeMacros, FailuresRaiseWithTheFlagElseGiveNull) {
  // Fourteen inputs, one more than the 13 that the message says are handled.
  TVarRecs v14(14, TVarRec(1));
  struct TCase {
    std::string sWorkbook;
    std::string sMacro;
    TVarRecs vInputs;
    std::string sMessage_Part;
  };
  const TCase Cases[] = {
      {"Macros.fods", "Weighted", v14, "(14 sent, 13 handled)"},
      {"Macros.fods", "Nowhere", {}, "Nowhere"},
      {"Macros.fods", "Fails", {}, "La macro \"Fails\""},
      {"Other.xlsx", "Weighted", {TVarRec(1), TVarRec(2)}, "Other.xlsx"},
  };
  for (const auto& c : Cases) {
    // Result starts at 5, so the later call without the flag is seen to overwrite it with null.
    Variant Result(5);
    try {
      Execute_XLS_Macro(Shared_Excel(), c.sWorkbook, c.sMacro, Result, true, c.vInputs);
      ADD_FAILURE() << c.sMacro << " did not fail";
    } catch (const EXLS_Macro_Not_Executed& e) {
      // Whatever the cause, the failure is raised as EXLS_Macro_Not_Executed with code 51, and its
      // message keeps a part that names the cause.
      EXPECT_EQ(e.iError_Code, 51);
      EXPECT_NE(e.Message().find(c.sMessage_Part), std::string::npos) << e.Message();
    }
    // With the flag false, the same failure raises nothing and leaves Result null.
    Execute_XLS_Macro(Shared_Excel(), c.sWorkbook, c.sMacro, Result, false, c.vInputs);
    EXPECT_TRUE(Result.Is_Null()) << c.sMacro;
  }
  Variant Result;
  // A workbook that is not open gives the default; an open one gives the macro's own result, 1 *
  // 10 + 2 = 12.
  Execute_XLS_Macro_Def(Shared_Excel(), "Closed.xls", "Weighted", Result, Variant(false), {TVarRec(1), TVarRec(2)});
  EXPECT_EQ(Result, Variant(false));
  Execute_XLS_Macro_Def(Shared_Excel(), "Macros.fods", "Weighted", Result, Variant(false), {TVarRec(1), TVarRec(2)});
  EXPECT_DOUBLE_EQ(Result.As_Double(), 12);
}

TEST_F(OfficeMacros, WordMacroRunsInItsDocument) {
  Write_Document_Fixture(Path("Letter.fodt"));
  Variant Document = Open_Word_Document(Shared_Word(), Path("Letter.fodt"));
  Variant Result;
  Execute_Word_Macro(Shared_Word(), "Decorate", {TVarRec("pump")}, Result, true);
  EXPECT_EQ(Result, Variant("[pump] 18"));  // with the length of the document's text "Price: 12 EUR only"
  // Office_Code_Of turns the raised error into its code, which is 66 for EWord_Macro_Not_Executed.
  EXPECT_EQ(Office_Code_Of([] {
              Variant r;
              Execute_Word_Macro(Shared_Word(), "Nowhere", {}, r, true);
            }),
            66);
  Close_Word_Document(Document, false, true);
}

}  // namespace
