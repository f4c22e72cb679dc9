// The example host's document library: a library with one model, "Normes",
// short title "NF"; two documents created under it from one file, each given
// the model's next number and the file as its modifiable file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

void Show_Library_Documents() {
  std::cout << "Library documents:\n";
  const int32_t iOT = New_Object_Type("Bibliothèque", 0, ottLibrary)->Get_ID();
  const int32_t iModel_Link = New_Link_Type("Modèle du document", iOT, iOT, false, true);
  const int32_t iNumber = New_Attribute(iOT, "Numéro", 50, {.iTag = atLibrary_Number});
  New_Attribute(iOT, "Titre", 3, {.iTag = atLibrary_Title});
  const int32_t iFile = New_Attribute(iOT, "Fichier modifiable", 100, {.iTag = atLibrary_File_Modifiable});
  const int32_t iShort_Title = New_Attribute(iOT, "Titre court", 3, {.iTag = atLibrary_Short_Title});
  New_Attribute(iOT, "Type de document", 121, {.ID_Link_Type = iModel_Link, .iTag = atLibrary_Doc_Type});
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
