// The example host's importation: an XML file of two pumps with their values
// (the second one a spare of the first, given as a nested object), imported,
// then the objects created listed with what they hold.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

void Show_Importation() {
  std::cout << "Importation:\n";
  const int32_t iOT = New_Object_Type("Pompe importée")->Get_ID();
  const int32_t iSpare_Type = New_Link_Type("Rechange", iOT, iOT, true, true);
  const int32_t iReference = New_Attribute(iOT, "Référence", 3), iFlow = New_Attribute(iOT, "Débit", 50);
  const int32_t iSpare = New_Attribute(iOT, "Rechange", 121, {.ID_Link_Type = iSpare_Type});
  Load_Structure();
  auto Att = [](int32_t AID) { return "ID_Att=\"" + std::to_string(AID) + "\""; };
  // P-300 with its values, and its spare P-400 given as a nested object with its own.
  const std::string sXML = "<Obj xmlns=\"" + Get_Namespace_KORVAL() + "\" sName=\"P-300\" ID_OT=\"" +
                           std::to_string(iOT) + "\"><Data><DStr " + Att(iReference) +
                           " sVal=\"REF-300\"/><DDec " + Att(iFlow) + " fMin=\"12.5\"/><DLnk " + Att(iSpare) +
                           "><Obj sName=\"P-400\"><Data><DStr " + Att(iReference) +
                           " sVal=\"REF-400\"/></Data></Obj></DLnk></Data></Obj>";
  const std::string sPath = "/tmp/lumden_example_import_" + std::to_string(getpid()) + ".xml";
  std::ofstream(sPath) << sXML;
  try {
    Import_XML_File(sPath, 0, ormMixed, false, "");
  } catch (const ECoded_Error& e) {
    std::cout << "  refused (error " << e.iError_Code << "): " << e.Message() << "\n";
  }
  std::remove(sPath.c_str());
  std::unique_ptr<TObjectList> pObjects(Create_OL_Object(iOT, 0, true, false, true, -3));
  for (TObject* p : *pObjects) {
    auto* pObject = static_cast<TS_Object*>(p);
    std::cout << "  created " << pObject->Get_Name() << " (ID " << pObject->Get_ID() << ")";
    for (int32_t iAttribute : {iReference, iFlow, iSpare}) {
      std::unique_ptr<TStringList> pIDs(new TStringList());
      pIDs->Add(std::to_string(pObject->Get_ID()));
      std::unique_ptr<TObjectList> pData(Create_OL_Object_Data_From_Attribute(iAttribute, pIDs.get(), true));
      if (pData->Count() == 0) continue;
      TD_Data* pValue = static_cast<TS_Object_Data*>(pData->First())->Get_Data(iAttribute);
      if (pValue) std::cout << ", " << Get_Attribute_Name(iAttribute) << " " << pValue->ToString(true, false, nullptr);
    }
    std::cout << "\n";
  }
}
