// The text search as a host uses it: a few sensors with descriptions and a
// link, then searches by two words, by either word, without a word, and
// through linked objects' names.
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

namespace {
// An object type readable and writable by the administrators.
int32_t New_Searchable_Type(const std::string& AName) {
  std::unique_ptr<TS_Object_Type> pType(Create_Object_Type());
  pType->Set_Name(AName);
  pType->Set_Type(0);
  pType->Write();
  std::unique_ptr<TRM_Right_Object_Type> pRight(Create_Right_Object_Type());
  pRight->Set_ID_Users_Group(1);
  pRight->Set_ID_Object(pType->Get_ID());
  pRight->Set_ID_Object_Type(pType->Get_ID());
  pRight->Set_Right(dbrStructure);
  pRight->Set_Right_New_Object(Get_Object_Right_Deduced(dbrStructure));
  pRight->Write(true, true);
  return pType->Get_ID();
}

int32_t New_Searchable_Attribute(int32_t AID_OT, const std::string& AName, int32_t ATD, int32_t AID_LT = 0) {
  std::unique_ptr<TS_Attribute> p(Create_Attribute());
  p->Set_Name(AName);
  p->Set_TD(ATD);
  p->Set_ID_OT(AID_OT);
  p->Set_ID_Link_Type(AID_LT);
  p->Write();
  return p->Get_ID();
}

int32_t New_Object(const std::string& AName, int32_t AID_OT) {
  std::unique_ptr<TS_Object> p(Create_Object_In_DB(AName, 0, AID_OT, 0, false, -1, otNone, false, -3));
  return p->Get_ID();
}

void Print_Search(const std::string& ALabel, const std::string& AAll, const std::string& AAny,
                  const std::string& ANone, bool ALinked) {
  std::unique_ptr<TObjectList> pFound(
      Create_OL_Object_From_TextSearch(AAll, AAny, ANone, 0, ALinked, false, true, lacTextSearch_Panel));
  std::cout << "  " << ALabel << ": " << pFound->Count() << " found";
  for (TObject* p : *pFound) std::cout << (p == pFound->First() ? " - " : ", ") << dynamic_cast<TS_Object*>(p)->Get_Name();
  std::cout << "\n";
}
}  // namespace

void Show_Text_Search() {
  std::cout << "Text search:\n";
  const int32_t iSensor = New_Searchable_Type("Capteur");
  const int32_t iSite = New_Searchable_Type("Site industriel");
  std::unique_ptr<TS_Link_Type> pInstalled(Create_Link_Type());
  pInstalled->Set_Name("Installé sur");
  pInstalled->Set_ID_OT_Source(iSensor);
  pInstalled->Set_ID_OT_Destination(iSite);
  pInstalled->Write();
  const int32_t iDescription = New_Searchable_Attribute(iSensor, "Description", 3);
  const int32_t iRange = New_Searchable_Attribute(iSensor, "Plage", 50);
  const int32_t iOn = New_Searchable_Attribute(iSensor, "Installé sur", 121, pInstalled->Get_ID());
  Load_Structure();
  New_Object("Usine de Lyon", iSite);
  const int32_t iP1 = New_Object("P-1", iSensor), iT2 = New_Object("T-2", iSensor), iD3 = New_Object("D-3", iSensor);
  Write_Data_String(iDescription, iP1, "Mesure la pression de l'huile du circuit hydraulique.");
  Write_Data_String(iDescription, iT2, "Mesure la température de l'eau de refroidissement.");
  Write_Data_String(iDescription, iD3, "Débitmètre d'huile, précision élevée.");
  Write_Data_Numerical(iRange, iT2, 120);
  Write_Data_Link(iOn, iD3, "Usine de Lyon", true);
  std::cout << "  sensors P-1, T-2 and D-3 described; D-3 installed on \"Usine de Lyon\"\n";
  Print_Search("all of \"pression huile\"", "pression huile", "", "", false);
  Print_Search("any of \"EAU Huile\"", "", "EAU Huile", "", false);
  Print_Search("\"mesure\" without \"température\"", "mesure", "", "température", false);
  Print_Search("the number 120", "120", "", "", false);
  Print_Search("\"lyon\" through links", "lyon", "", "", true);
  try {
    Print_Search("only a word to leave out", "", "", "huile", false);
  } catch (const ESearch_No_Keywords& e) {
    std::cout << "  only a word to leave out: error " << e.iError_Code << " - " << e.Message() << "\n";
  }
}
