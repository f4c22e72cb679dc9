// The example host's table values: a small CSV file imported as the curve of
// a pump, written, read back and printed as a grid.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

void Show_Tables() {
  std::cout << "Table values:\n";
  std::unique_ptr<TS_Object_Type> pPump = New_Object_Type("Pompe à courbe");
  std::unique_ptr<TS_Table_Type> pCurve(Create_Table_Type());
  pCurve->Set_Name("Courbe de pompe");
  int iOrder = 0;
  for (const char* sName : {"Débit", "Hauteur"}) {
    TS_Series_Type* pSeries = Create_Series_Type();
    pSeries->Set_Name(sName);
    // The two series get orders 0 and 1, in the order of the names.
    pSeries->Set_Order(iOrder++);
    pSeries->Set_Numerical(true);
    pCurve->Get_OL_Series_Type()->Add(pSeries);
  }
  // The curve is written before the attribute that refers to its identifier.
  pCurve->Write();
  std::unique_ptr<TS_Attribute> pAttribute(Create_Attribute());
  pAttribute->Set_Name("Courbe");
  pAttribute->Set_TD(6);
  pAttribute->Set_ID_OT(pPump->Get_ID());
  pAttribute->Set_ID_Table_Type(pCurve->Get_ID());
  pAttribute->Write();
  Load_Structure();
  const int32_t iPump = New_Object("P-100", pPump->Get_ID());

  // One series per column: its type, its name, then its cells.
  std::string sPath = Get_Dir_KORVAL_Temp(false);
  // A '/' is added only when the path is non-empty and lacks one; an empty path leaves
  // "courbe.csv" relative to the working directory.
  if (!sPath.empty() && sPath.back() != '/') sPath += "/";
  sPath += "courbe.csv";
  // The temporary stream is flushed and closed at the end of this statement, before
  // Create_Data_Table opens the file. One cell uses a decimal comma, "30,5".
  std::ofstream(sPath) << "Débit [m3/h];Hauteur [m]\nQ;H\n0;32\n10;30,5\n20;26\n";
  std::unique_ptr<TD_Data_Table> Table(Create_Data_Table(0, pCurve->Get_ID(), sPath, ';'));
  // The file is removed as soon as the table is created; nothing after this uses sPath.
  std::remove(sPath.c_str());
  Table->Set_ID_Object(iPump);
  Table->Set_ID_Attribute(pAttribute->Get_ID());
  std::string sMessage;
  // sMessage receives the write's message but is not printed.
  Write_Single_Data(sMessage, Table.get(), nullptr, false, false);
  std::unique_ptr<TD_Data> Read(Create_Data(pAttribute->Get_ID(), iPump, true));
  std::cout << "  " << Get_Object_Name(iPump) << ", stored as table " << Read->Get_ID() << ":\n";
  std::string sGrid = Read->ToString(true, false, nullptr);
  // Every CR LF becomes a newline followed by four spaces, so "a\r\nb" prints as "a\n    b". The
  // next search starts inside the inserted text, which holds no CR LF.
  for (size_t i = 0; (i = sGrid.find("\r\n", i)) != std::string::npos;) sGrid.replace(i, 2, "\n    ");
  std::cout << "    " << sGrid << "\n";
  pPump->Set_Action(dbaDel);
  pPump->Write();
}
