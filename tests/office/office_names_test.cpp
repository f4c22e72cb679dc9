// Cell names both ways, and the office errors' codes and texts.
#include <gtest/gtest.h>

#include "foundation/office/office_automation.h"
#include "platform/sys_utils.h"

namespace {

// The row and the column, both counted from 1, that a cell name should parse to; 0 stands for a
// missing part.
struct TCell_Name_Case {
  const char* sName;
  int32_t iRow;
  int32_t iColumn;
};

TEST(OfficeCellNames, ParseGivesRowAndColumn) {
  // Column letters are read in base 26 without case: AB = 1 * 26 + 2 = 28, and XFD = 24 * 676 + 6
  // * 26 + 4 = 16384. "AB" has no row and "12" no column, so those parts are 0.
  const TCell_Name_Case Cases[] = {
      {"AB12", 12, 28}, {"ab12", 12, 28}, {"AB", 0, 28}, {"12", 12, 0}, {"A1", 1, 1}, {"", 0, 0}, {"XFD1048576", 1048576, 16384},
  };
  for (const auto& c : Cases) {
    // Starting at -1 shows that the parse sets both outputs, even when the result is 0.
    int32_t iRow = -1;
    int32_t iColumn = -1;
    Parse_XLS_Cell_Name(c.sName, iRow, iColumn);
    EXPECT_EQ(iRow, c.iRow) << c.sName;
    EXPECT_EQ(iColumn, c.iColumn) << c.sName;
  }
}

TEST(OfficeCellNames, NameOfRowAndColumnReadsBack) {
  EXPECT_EQ(Get_XLS_Cell_Name(12, 28), "AB12");
  EXPECT_EQ(Get_XLS_Cell_Name(1, 1), "A1");
  // Column 300 = 11 * 26 + 14, so its letters are K and N.
  EXPECT_EQ(Get_XLS_Cell_Name(70000, 300), "KN70000");
  int32_t iRow = 0;
  int32_t iColumn = 0;
  // Column 256 is 9 * 26 + 22, so its letters are IV; the name with row 65537 parses back to the
  // same numbers.
  Parse_XLS_Cell_Name(Get_XLS_Cell_Name(65537, 256), iRow, iColumn);
  EXPECT_EQ(iRow, 65537);
  EXPECT_EQ(iColumn, 256);
}

TEST(OfficeErrors, CodesAndTexts) {
  // Messages join a heading, a fixed text and the detail with the platform's line break.
  const std::string sBreak = sLineBreak;
  struct TCase {
    ECoded_Error Error;
    int32_t iCode;
    std::string sMessage;
  };
  // Excel errors use codes 48 to 53 and word errors start at 64; EMacro_Nb_Inputs_Not_Handled
  // shares 67 with EWord_No_Document_To_Save. Without a detail, as with EExcel(), only the heading
  // remains.
  const TCase Cases[] = {
      {EExcel(), 48, "Application Excel"},
      {EExcel("boom"), 48, "Application Excel" + sBreak + "boom"},
      {EXLS_Not_Openable("why"), 49,
       "Application Excel" + sBreak +
           "Une erreur s'est produite lors de la tentative d'ouverture de l'application Excel." + sBreak + "why"},
      {EXLS_WS_Not_Found("Data", "gone"), 50,
       "Application Excel" + sBreak + "La feuille \"Data\" n'a pu être trouvée dans le classeur actif." + sBreak +
           "gone"},
      {EXLS_WS_Not_Found(3, "gone"), 50,
       "Application Excel" + sBreak + "La feuille n°3 n'a pu être trouvée dans le classeur actif." + sBreak + "gone"},
      {EXLS_Macro_Not_Executed("Run_It", "bad"), 51,
       "Application Excel" + sBreak + "La macro \"Run_It\" n'a pas pu être exécutée." + sBreak + "bad"},
      {EXLS_No_WB_To_Save("/x.xlsx"), 52,
       "Application Excel" + sBreak + "Le classeur Excel à sauvegarder n'a pu être trouvé." + sBreak + "/x.xlsx"},
      {EXLS_No_WB_To_Close(), 53, "Application Excel" + sBreak + "Le classeur Excel à fermer n'a pu être trouvé."},
      {EWord(), 64, "Application word"},
      {EWord_Macro_Not_Executed("M", "bad"), 66,
       "Application word" + sBreak + "La macro \"M\" n'a pas pu être exécutée." + sBreak + "bad"},
      {EWord_No_Document_To_Save("/d.docx"), 67,
       "Application word" + sBreak + "Le document Word à sauvegarder n'a pu être trouvé." + sBreak + "/d.docx"},
      {EMacro_Nb_Inputs_Not_Handled(14), 67,
       "The macro execution functions do not handled so many inputs! (14 sent, 13 handled)."},
      {EWord_No_Document_To_Close(), 68, "Application word" + sBreak + "Le document Word à fermer n'a pu être trouvé."},
  };
  for (const auto& c : Cases) {
    EXPECT_EQ(c.Error.iError_Code, c.iCode) << c.sMessage;
    EXPECT_EQ(c.Error.Message(), c.sMessage);
  }
}

}  // namespace
