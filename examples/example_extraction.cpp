// The example host's extraction documents: a report template of pumps with
// two bookmarks (the name and the flow), written, then listed back from the
// loaded structure with its bookmarks; a report run without objects starts
// nothing; the web client's report of a pump is a script its browser runs.
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <lumden/lumden.h>

void Show_Extractions() {
  std::cout << "Extraction documents:\n";
  std::unique_ptr<TS_Object_Type> pPump(Create_Object_Type());
  pPump->Set_Name("Pompe");
  pPump->Write();
  auto Attribute = [&](const std::string& AName, int32_t ATD) {
    std::unique_ptr<TS_Attribute> p(Create_Attribute());
    p->Set_Name(AName);
    p->Set_TD(ATD);
    p->Set_ID_OT(pPump->Get_ID());
    p->Write();
    return p->Get_ID();
  };
  const int32_t iReference = Attribute("Référence", 3), iFlow = Attribute("Débit", 50);

  std::unique_ptr<TE_Extraction> pDocument(Create_Extraction());
  pDocument->Set_Name("Fiche pompe");
  pDocument->Set_FilePath("Fiche_pompe.dot");  // a bare name: a template of the customer resources
  pDocument->Set_Extraction_Type(etWord);
  pDocument->Set_Bookmark_OT("Type");
  pDocument->Set_Bookmark_Object("Objets");
  pDocument->Set_ID_OT(pPump->Get_ID());
  pDocument->Write();
  for (auto [sName, iAttribute] : {std::pair<const char*, int32_t>{"Reference", iReference}, {"Debit", iFlow}}) {
    std::unique_ptr<TE_Bookmark> pBookmark(Create_Bookmark());
    pBookmark->Set_Name(sName);
    pBookmark->Set_ID_Attribute(iAttribute);
    pBookmark->Set_ID_Extraction(pDocument->Get_ID());
    pBookmark->Write();
  }
  Load_Structure();
  std::unique_ptr<TS_Object> pP101(
      Create_Object_In_DB("P-101 \"haute pression\"", 0, pPump->Get_ID(), 0, false, -1, otNone, false, -3));
  Write_Data_String(iReference, pP101->Get_ID(), "REF-7\r\nrév. <B>");
  Write_Data_Numerical(iFlow, pP101->Get_ID(), 12.5);
  std::unique_ptr<TObjectList> pList(Create_OL_Extraction(pPump->Get_ID(), false));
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
    IDs.Add(std::to_string(pP101->Get_ID()));
    std::string sScript;
    WEB_Extraire_Entites(sScript, p, pBookmarks, nullptr, &IDs, 0, false, 0, &Log, "https://korval.example/KORVAL/",
                         "");
    std::cout << "  web script for " << pP101->Get_Name() << ", first lines:\n";
    std::istringstream Lines(sScript);
    std::string sLine;
    for (int i = 0; i < 14 && std::getline(Lines, sLine); ++i) std::cout << "    " << sLine << "\n";
    delete pBookmarks;
  }
}
