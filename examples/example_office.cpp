// The example host's office automation: a small workbook with one Basic
// macro, filled by the office suite, its macro run, then saved as .xlsx and
// as .pdf. Without the suite it says why and goes on.
#include <fstream>
#include <iostream>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"

namespace {
// A small workbook with one Basic macro that totals column A into C1.
void Write_Demo_Workbook(const std::string& APath) {
  // The stream is opened in binary mode so the workbook text below is written byte for byte, with
  // no line-ending translation.
  std::ofstream f(APath, std::ios::binary);
  // A flat OpenDocument spreadsheet with one empty sheet "Prices" and an embedded Basic module.
  // Its function adds the values in column B, rows 2 to 5 (zero-based rows 1 to 4), writes its
  // argument in A6 and the sum in B6, and returns the sum.
  f << R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:script="urn:oasis:names:tc:opendocument:xmlns:script:1.0"
 xmlns:ooo="http://openoffice.org/2004/office" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:scripts><office:script script:language="ooo:Basic"><ooo:libraries><ooo:library-embedded ooo:name="Standard">
<ooo:module ooo:name="Totals"><ooo:source-code>Function Total_Of_Prices(sLabel)
  Dim oSheet As Object, i As Long, t As Double
  oSheet = ThisComponent.Sheets.getByName("Prices")
  For i = 1 To 4
    t = t + oSheet.getCellByPosition(1, i).getValue()
  Next i
  oSheet.getCellByPosition(0, 5).setString(sLabel)
  oSheet.getCellByPosition(1, 5).setValue(t)
  Total_Of_Prices = t
End Function
</ooo:source-code></ooo:module></ooo:library-embedded></ooo:libraries></office:script></office:scripts>
<office:body><office:spreadsheet><table:table table:name="Prices"/></office:spreadsheet></office:body></office:document>
)";
}
}  // namespace

void Show_Office() {
  std::string sDir = Get_Dir_KORVAL_Temp(true);
  Write_Demo_Workbook(sDir + "Prices.fods");
  Variant Excel;
  try {
    // If the suite cannot be started, EExcel is caught and the function returns before any cell is
    // touched.
    Start_Excel(sDir + "Prices.fods", false, false, Excel);
  } catch (const EExcel& e) {
    std::cout << "\nOffice automation skipped (error " << e.iError_Code << "): " << e.Message() << "\n";
    return;
  }
  // On any failure, the suite is closed without saving and the exception is passed on.
  try {
    Variant Sheet = Get_XLS_Worksheet(Excel, "Prices");
    Set_XLS_Range_Text(Sheet, "A1", "Item", 0);
    Set_XLS_Range_Text(Sheet, "B1", "Price", 0);
    const char* sItems[] = {"Pump PX-200", "Piston pump", "Ball valve", "Centrifugal pump"};
    const double fPrices[] = {1250.0, 830.5, 95.25, 1610.0};
    for (int i = 0; i < 4; ++i) {
      // The row comes first and the column second: for i = 0 the item goes to row 2, column 1 and
      // its price to row 2, column 2. Rows 2 to 5 are the rows the macro reads.
      Set_XLS_Range_VarRec(Sheet, Get_XLS_Cell_Name(i + 2, 1), TVarRec(sItems[i]), 0);
      Set_XLS_Range_VarRec(Sheet, Get_XLS_Cell_Name(i + 2, 2), TVarRec(fPrices[i]), 0);
    }
    Variant Workbook = Get_XLS_Active_Workbook(Excel);
    Variant Total;
    // The macro is found by the active workbook's document name. "Total" becomes its sLabel, so A6
    // gets "Total" and B6 gets 1250 + 830.5 + 95.25 + 1610 = 3785.75, which Total also receives.
    Execute_XLS_Macro(Excel, Get_Office_Document_Name(Workbook), "Total_Of_Prices", Total, true, {TVarRec("Total")});
    Save_XLS_Workbook(Workbook, sDir + "Prices.xlsx", true);
    Save_XLS_Workbook(Workbook, sDir + "Prices.pdf", true);
    // B6 should match Total. With the header row, four items and the total row, the last row is 6.
    std::cout << "\nOffice automation: the macro Total_Of_Prices returned " << Total.As_Double() << " (cell B6: "
              << Get_XLS_Range_Value(Sheet, "B6").As_Double() << ", last row " << Get_XLS_Last_Row(Sheet) << ")\n";
    std::cout << "  saved " << sDir << "Prices.xlsx and " << sDir << "Prices.pdf\n";
    Quit_Excel(Excel, true, false);
  } catch (...) {
    Quit_Excel(Excel, false, false);
    throw;
  }
}
