// The text search as a host uses it: a few sensors with descriptions and a
// link, then searches by two words, by either word, without a word, and
// through linked objects' names.
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

namespace {
// An object type readable and writable by the administrators.
int32_t New_Searchable_Type(const std::string& AName) {
  // The returned type is destroyed at the end of this statement, and only its identifier is kept.
  const int32_t iID = New_Object_Type(AName)->Get_ID();
  Give_Administrators_Structure_Right(iID);
  return iID;
}

void Print_Search(const std::string& ALabel, const std::string& AAll, const std::string& AAny,
                  const std::string& ANone, bool ALinked) {
  std::unique_ptr<TObjectList> pFound(
      Create_OL_Object_From_TextSearch(AAll, AAny, ANone, 0, ALinked, false, true, lacTextSearch_Panel));
  std::cout << "  " << ALabel << ": " << pFound->Count() << " found";
  // The first name is preceded by " - " and each later one by ", ", so two results print as "2
  // found - A, B".
  for (TObject* p : *pFound) std::cout << (p == pFound->First() ? " - " : ", ") << dynamic_cast<TS_Object*>(p)->Get_Name();
  std::cout << "\n";
}
}  // namespace

void Show_Text_Search() {
  std::cout << "Text search:\n";
  const int32_t iSensor = New_Searchable_Type("Capteur");
  const int32_t iSite = New_Searchable_Type("Site industriel");
  // Both multiplicities are false.
  const int32_t iInstalled = New_Link_Type("Installé sur", iSensor, iSite, false, false);
  const int32_t iDescription = New_Attribute(iSensor, "Description", 3);
  const int32_t iRange = New_Attribute(iSensor, "Plage", 50);
  // The attribute type is 121 and its link type is the one just made; the designated initializer
  // leaves the tag and tracking at their defaults.
  const int32_t iOn = New_Attribute(iSensor, "Installé sur", 121, {.ID_Link_Type = iInstalled});
  Load_Structure();
  // The site's identifier is not kept, because D-3 is linked to it by name further down.
  New_Object("Usine de Lyon", iSite);
  const int32_t iP1 = New_Object("P-1", iSensor), iT2 = New_Object("T-2", iSensor), iD3 = New_Object("D-3", iSensor);
  Write_Data_String(iDescription, iP1, "Mesure la pression de l'huile du circuit hydraulique.");
  Write_Data_String(iDescription, iT2, "Mesure la température de l'eau de refroidissement.");
  Write_Data_String(iDescription, iD3, "Débitmètre d'huile, précision élevée.");
  // Only T-2 gets a range value, and that 120 is what the number search looks for.
  Write_Data_Numerical(iRange, iT2, 120);
  Write_Data_Link(iOn, iD3, "Usine de Lyon", true);
  std::cout << "  sensors P-1, T-2 and D-3 described; D-3 installed on \"Usine de Lyon\"\n";
  Print_Search("all of \"pression huile\"", "pression huile", "", "", false);
  Print_Search("any of \"EAU Huile\"", "", "EAU Huile", "", false);
  Print_Search("\"mesure\" without \"température\"", "mesure", "", "température", false);
  Print_Search("the number 120", "120", "", "", false);
  // This is the only search with ALinked set.
  Print_Search("\"lyon\" through links", "lyon", "", "", true);
  // Here there is no required and no optional word, only one to leave out. Only
  // ESearch_No_Keywords is caught, so any other error passes to the caller.
  try {
    Print_Search("only a word to leave out", "", "", "huile", false);
  } catch (const ESearch_No_Keywords& e) {
    std::cout << "  only a word to leave out: error " << e.iError_Code << " - " << e.Message() << "\n";
  }
}
