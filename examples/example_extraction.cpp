// The example host's extraction documents: a report template of pumps with
// two bookmarks (the name and the flow), written, then listed back from the
// loaded structure with its bookmarks; a report run without objects starts
// nothing; the web client's report of a pump is a script its browser runs. With
// the office suite, a pump's Word report (saved, and printed to PDF) and its
// Excel table are made from the installation's templates.
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

namespace {
// A pump's reports through the office suite, saved in the temporary folder.
void Show_Reports(int32_t AID_OT, int32_t AReference, int32_t AFlow, int32_t AID_Word, int32_t AID_Excel) {
  const int32_t iPump = New_Object("PX-300", AID_OT);
  Write_Data_String(AReference, iPump, "PX-300-B");
  Write_Data_Numerical(AFlow, iPump, 42.5);
  TStringList IDs;
  IDs.Add(std::to_string(iPump));
  const std::string sDir = Get_Dir_KORVAL_Temp(true);
  Variant Application;
  try {
    TStringList Log;
    Extract_Objects(Application, Get_Extraction(AID_Excel), nullptr, nullptr, &IDs, false, 0, false, &Log,
                    sDir + "Pumps.xlsx");
    // Without a path the Word report stays open: saved, then printed to PDF.
    Extract_Objects(Application, Get_Extraction(AID_Word), nullptr, nullptr, &IDs, false, 0, false, &Log, "");
    Variant Report = Get_Word_Active_Document(Application);
    Save_Word_Document(Report, sDir + "Pump.docx", true);
    Print_PDF_From_Word_Document(Report, sDir + "Pump.pdf");
    Quit_Word(Application, true, false);
    std::cout << "  reports of PX-300 (" << Log.Count() << " message(s)): " << sDir << "Pumps.xlsx, " << sDir
              << "Pump.docx, " << sDir << "Pump.pdf\n";
  } catch (const ECoded_Error& e) {
    if (!Application.Is_Empty()) Quit_Word(Application, false, false);
    std::cout << "  reports skipped (error " << e.iError_Code << "): " << e.Message() << "\n";
  }
}
}  // namespace

void Show_Extractions() {
  std::cout << "Extraction documents:\n";
  const int32_t iOT = New_Object_Type("Pompe")->Get_ID();
  const int32_t iReference = New_Attribute(iOT, "Référence", 3), iFlow = New_Attribute(iOT, "Débit", 50);

  std::unique_ptr<TE_Extraction> pDocument(Create_Extraction());
  pDocument->Set_Name("Fiche pompe");
  pDocument->Set_FilePath("Demo_Pumps.dot");  // a bare name: a template of the customer resources
  pDocument->Set_Extraction_Type(etWord);
  pDocument->Set_Bookmark_OT("Type");
  pDocument->Set_Bookmark_Object("Objets");
  pDocument->Set_Bookmark_Author("Auteur");
  pDocument->Set_ID_OT(iOT);
  pDocument->Write();
  for (auto [sName, iAttribute] : {std::pair<const char*, int32_t>{"Reference", iReference}, {"Debit", iFlow}}) {
    std::unique_ptr<TE_Bookmark> pBookmark(Create_Bookmark());
    pBookmark->Set_Name(sName);
    pBookmark->Set_ID_Attribute(iAttribute);
    pBookmark->Set_ID_Extraction(pDocument->Get_ID());
    pBookmark->Write();
  }
  // The same places in a workbook: one pump a row from A2 of "Pompes".
  std::unique_ptr<TE_Extraction> pTable(Create_Extraction());
  pTable->Set_Name("Tableau pompes");
  pTable->Set_FilePath("Demo_Pumps.xlt");
  pTable->Set_Extraction_Type(etExcel);
  pTable->Set_Bookmark_Object("Pompes");
  pTable->Set_Row_Object(2);
  pTable->Set_Col_Object(1);
  pTable->Set_Fill_In_Column(true);
  pTable->Set_ID_OT(iOT);
  pTable->Write();
  int32_t iColumn = 2;
  for (int32_t iAttribute : {iReference, iFlow}) {
    std::unique_ptr<TE_Bookmark> pBookmark(Create_Bookmark());
    pBookmark->Set_Name(iAttribute == iReference ? "Reference" : "Debit");
    pBookmark->Set_ID_Attribute(iAttribute);
    pBookmark->Set_ID_Extraction(pTable->Get_ID());
    pBookmark->Set_Col(iColumn++);
    pBookmark->Write();
  }
  Load_Structure();
  const int32_t iP101 = New_Object("P-101 \"haute pression\"", iOT);
  Write_Data_String(iReference, iP101, "REF-7\r\nrév. <B>");
  Write_Data_Numerical(iFlow, iP101, 12.5);
  std::unique_ptr<TObjectList> pList(Create_OL_Extraction(iOT, false));
  if (pList->Count() == 0) std::cout << "  (the user does not hold the extraction right: nothing listed)\n";
  for (TObject* pObject : *pList) {
    auto* p = static_cast<TE_Extraction*>(pObject);
    std::cout << "  " << p->Get_Name() << " (template " << p->Get_Filename() << ", "
              << (Is_Excel_Extraction(p->Get_Extraction_Type()) ? "Excel" : "Word") << "), bookmarks:";
    TObjectList* pBookmarks = new TObjectList(false);
    Load_Total_Bookmarks(p->Get_ID(), pBookmarks);
    for (TObject* pItem : *pBookmarks) std::cout << " " << static_cast<TE_Bookmark*>(pItem)->Get_Name();
    std::cout << "\n";
    // A run fills the template in the office suite for the objects given;
    // with none, nothing is started and the application stays empty.
    Variant Application;
    TObjectList No_Objects(false);
    TStringList Log;
    Extract_Objects(Application, p, pBookmarks, &No_Objects, nullptr, false, 0, false, &Log, "");
    std::cout << "  report run without objects: " << (Application.Is_Empty() ? "nothing started" : "started")
              << ", " << Log.Count() << " message(s)\n";
    // The web client gets the report as a script that fills the template in
    // the user's own Word; values arrive as VBScript strings and nothing else.
    TStringList IDs;
    IDs.Add(std::to_string(iP101));
    std::string sScript;
    WEB_Extraire_Entites(sScript, p, pBookmarks, nullptr, &IDs, 0, false, 0, &Log, "https://korval.example/KORVAL/",
                         "");
    std::cout << "  web script for " << Get_Object_Name(iP101) << ", first lines:\n";
    std::istringstream Lines(sScript);
    std::string sLine;
    for (int i = 0; i < 14 && std::getline(Lines, sLine); ++i) std::cout << "    " << sLine << "\n";
    delete pBookmarks;
  }
  Show_Reports(iOT, iReference, iFlow, pDocument->Get_ID(), pTable->Get_ID());
}
