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

void Show_Importation() {
  std::cout << "Importation:\n";
  std::unique_ptr<TS_Object_Type> pPump(Create_Object_Type());
  pPump->Set_Name("Pompe importée");
  pPump->Write();
  std::unique_ptr<TS_Link_Type> pSpare(Create_Link_Type());
  pSpare->Set_Name("Rechange");
  pSpare->Set_ID_OT_Source(pPump->Get_ID());
  pSpare->Set_ID_OT_Destination(pPump->Get_ID());
  pSpare->Set_Multiplicity(true);
  pSpare->Set_Multiplicity_Inv(true);
  pSpare->Write();
  auto Attribute = [&](const std::string& AName, int32_t ATD, int32_t AID_Link_Type) {
    std::unique_ptr<TS_Attribute> p(Create_Attribute());
    p->Set_Name(AName);
    p->Set_TD(ATD);
    p->Set_ID_OT(pPump->Get_ID());
    if (AID_Link_Type) p->Set_ID_Link_Type(AID_Link_Type);
    p->Write();
    return p->Get_ID();
  };
  const int32_t iReference = Attribute("Référence", 3, 0), iFlow = Attribute("Débit", 50, 0);
  const int32_t iSpare = Attribute("Rechange", 121, pSpare->Get_ID());
  Load_Structure();
  auto Att = [](int32_t AID) { return "ID_Att=\"" + std::to_string(AID) + "\""; };
  // P-300 with its values, and its spare P-400 given as a nested object with its own.
  const std::string sXML = "<Obj xmlns=\"" + Get_Namespace_KORVAL() + "\" sName=\"P-300\" ID_OT=\"" +
                           std::to_string(pPump->Get_ID()) + "\"><Data><DStr " + Att(iReference) +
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
  std::unique_ptr<TObjectList> pObjects(Create_OL_Object(pPump->Get_ID(), 0, true, false, true, -3));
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
