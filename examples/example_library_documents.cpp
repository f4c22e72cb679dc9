// The example host's document library: a library with one model, "Normes",
// short title "NF"; two documents created under it from one file, each given
// the model's next number and the file as its modifiable file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

void Show_Library_Documents() {
  std::cout << "Library documents:\n";
  std::unique_ptr<TS_Object_Type> pLibrary_Type(Create_Object_Type());
  pLibrary_Type->Set_Name("Bibliothèque");
  pLibrary_Type->Set_Tag(ottLibrary);
  pLibrary_Type->Write();
  const int32_t iOT = pLibrary_Type->Get_ID();
  std::unique_ptr<TS_Link_Type> pModel_Link(Create_Link_Type());
  pModel_Link->Set_Name("Modèle du document");
  pModel_Link->Set_ID_OT_Source(iOT);
  pModel_Link->Set_ID_OT_Destination(iOT);
  pModel_Link->Set_Multiplicity_Inv(true);
  pModel_Link->Write();
  auto Attribute = [&](const std::string& AName, int32_t ATD, TAttribute_Tag ATag) {
    std::unique_ptr<TS_Attribute> p(Create_Attribute());
    p->Set_Name(AName);
    p->Set_TD(ATD);
    p->Set_ID_OT(iOT);
    if (ATD == 121) p->Set_ID_Link_Type(pModel_Link->Get_ID());
    p->Set_Tag(ATag);
    p->Write();
    return p->Get_ID();
  };
  const int32_t iNumber = Attribute("Numéro", 50, atLibrary_Number);
  Attribute("Titre", 3, atLibrary_Title);
  const int32_t iFile = Attribute("Fichier modifiable", 100, atLibrary_File_Modifiable);
  const int32_t iShort_Title = Attribute("Titre court", 3, atLibrary_Short_Title);
  Attribute("Type de document", 121, atLibrary_Doc_Type);
  Load_Structure();

  std::unique_ptr<TS_Object> pLibrary(Create_Object_In_DB("Bibliothèque technique", 0, iOT, 0, false, -1, otNone,
                                                          false, -3));
  std::unique_ptr<TS_Object> pModel(
      Create_Object_In_DB("Normes", pLibrary->Get_ID(), iOT, 0, false, -1, otNone, false, -3));
  Write_Data_String(iShort_Title, pModel->Get_ID(), "NF");
  std::string sPath = Get_Dir_KORVAL_Temp(false);
  if (!sPath.empty() && sPath.back() != '/') sPath += "/";
  sPath += "fiche.txt";
  std::ofstream(sPath) << "Fiche technique\n";
  for (const char* sName : {"Pompes centrifuges", "Vannes papillon"}) {
    // A document lives under its model, whose name its parent gives.
    std::unique_ptr<TS_Object> pDocument(
        Create_Object_In_DB(sName, pModel->Get_ID(), iOT, 0, false, -1, otNone, false, -3));
    std::unique_ptr<TS_Object> pNone(Create_Object_Document(pLibrary.get(), pDocument.get(), false, sPath));
    std::unique_ptr<TD_Data> pNumber(Create_Data(iNumber, pDocument->Get_ID(), true));
    std::unique_ptr<TD_Data> pFile(Create_Data(iFile, pDocument->Get_ID(), true));
    std::cout << "  " << pDocument->Get_Name() << ": number " << pNumber->ToString(false, false, nullptr)
              << ", file " << pFile->ToString(false, false, nullptr) << "\n";
  }
  std::remove(sPath.c_str());
}
