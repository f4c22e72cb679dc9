// The example host's equivalence sets and models: a set mapping two objects to
// codes, looked up from both sides through the cache; a model with two inputs
// and an application of it on a new object type, with an applied input that
// reads one characteristic through its attribute set; the model as XML.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

namespace {
TEq_S_Object_sID* New_Code(int32_t AID_Object, const std::string& ACode) {
  TEq_S_Object_sID* p = Create_Eq_S_Object_sID();
  p->Set_ID_Left(AID_Object);
  p->Set_ID_Right(ACode);
  p->Set_Action(dbaAdd);
  return p;
}
// The model library built with this host (the demo's build), when there is one.
std::string Example_Model_Library() {
#ifdef LUMDEN_EXAMPLE_MODEL_PATH
  if (std::filesystem::exists(LUMDEN_EXAMPLE_MODEL_PATH)) return LUMDEN_EXAMPLE_MODEL_PATH;
#endif
  return "";
}
}  // namespace

void Show_Models() {
  std::cout << "Equivalence sets and models:\n";
  std::unique_ptr<TEq_Equivalence_Set> pSet(Create_Equivalence_Set(0));
  pSet->Set_Name("Codes fournisseur");
  pSet->iEquivalence_Set_Type = estObject_sID;
  pSet->Set_Action(dbaAdd);
  pSet->Get_OL_Equivalence()->Add(New_Code(12, "PMP-12"));
  pSet->Get_OL_Equivalence()->Add(New_Code(7, "VAL-7"));
  pSet->Write();
  if (TEq_Equivalence_Set* pCached = Get_Equivalence_Set(pSet->Get_ID(), true)) {
    TObjectList* OL = pCached->Get_OL_Equivalence();
    auto* pLeft = dynamic_cast<TEq_sEquivalence*>(Get_Equivalence_From_Left(OL, 7, true));
    TEq_sEquivalence* pRight = Get_sEquivalence_From_Right(OL, "pmp-12", false);
    std::cout << "  set " << pCached->Get_ID() << " \"" << pCached->Get_Name() << "\": object 7 is "
              << (pLeft ? pLeft->Get_ID_Right() : "-") << ", \"pmp-12\" is object "
              << (pRight ? pRight->Get_ID_Left() : 0) << "\n";
  }

  std::unique_ptr<TS_Object_Type> pType = New_Object_Type("Pompe doseuse");
  const int32_t iOT = pType->Get_ID();
  const int32_t iFlow = New_Attribute(iOT, "Débit", 51);
  const int32_t iPower = New_Attribute(iOT, "Puissance", 50);
  // The model library goes where models are looked for: below the models folder.
  const std::string sLibrary = Example_Model_Library();
  if (!sLibrary.empty()) {
    std::filesystem::create_directories(Get_Dir_CR_Models() + "hydraulique");
    std::filesystem::copy_file(sLibrary, Get_Dir_CR_Models() + "hydraulique/puissance.so",
                               std::filesystem::copy_options::overwrite_existing);
  }

  std::unique_ptr<TMA_Model> pModel(Create_MA_Model());
  pModel->Set_Name("Puissance hydraulique");
  pModel->Set_RPath_File("hydraulique/puissance.so");
  pModel->Set_Function_Name("Puissance");
  for (const char* sName : {"Débit", "Pression"}) {
    TMA_IO* pInput = Create_MA_IO();
    pInput->Set_Name(sName);
    pInput->Set_Order(pModel->Get_OL_Input()->Count());
    pInput->Set_IO_Nature(ionNumerical);
    pInput->Set_Action(dbaAdd);
    pModel->Get_OL_Input()->Add(pInput);
  }
  TMA_IO* pOutput = Create_MA_IO();
  pOutput->Set_Name("Puissance");
  pOutput->Set_IO_Type(iotOutput);
  pOutput->Set_Action(dbaAdd);
  pModel->Get_OL_Output()->Add(pOutput);
  pModel->Set_Action(dbaAdd);
  pModel->Write();  // the model's row; its inputs and output follow
  for (TObject* p : *pModel->Get_OL_Input()) dynamic_cast<TMA_IO*>(p)->Write();
  pOutput->Write();

  std::unique_ptr<TMA_Model_Application> pApplication(Create_MA_Model_Application());
  pApplication->Set_Name("Puissance à l'écriture");
  pApplication->Set_ID_Model(pModel->Get_ID());
  pApplication->Set_Event(eOn_Write);
  TMA_Applied_IO* pApplied = Create_MA_Applied_IO();
  pApplied->Set_ID_IO(dynamic_cast<TMA_IO*>(pModel->Get_OL_Input()->Items(0))->Get_ID());
  pApplied->Set_Applied_IO_Type(aiotData);
  TS_Attribute_Set_Level* pLevel = Create_Attribute_Set_Level();
  pLevel->Set_ID_Attribute(iFlow);
  pLevel->Set_Action(dbaAdd);
  pApplied->Get_Attribute_Set()->Get_OL_Level()->Add(pLevel);
  pApplied->Set_Action(dbaAdd);
  pApplication->Get_OL_Applied_Input()->Add(pApplied);
  // A pressure of 3 bar, a constant of the application.
  TMA_Applied_IO* pPressure = Create_MA_Applied_IO();
  pPressure->Set_ID_IO(dynamic_cast<TMA_IO*>(pModel->Get_OL_Input()->Items(1))->Get_ID());
  pPressure->Set_Applied_IO_Type(aiotConst);
  pPressure->Set_Default_Value("3");
  pPressure->Set_Action(dbaAdd);
  pApplication->Get_OL_Applied_Input()->Add(pPressure);
  // The result goes to the power characteristic.
  TMA_Applied_IO* pResult = Create_MA_Applied_IO();
  pResult->Set_ID_IO(pOutput->Get_ID());
  pResult->Set_Applied_IO_Type(aiotData);
  TS_Attribute_Set_Level* pPower_Level = Create_Attribute_Set_Level();
  pPower_Level->Set_ID_Attribute(iPower);
  pPower_Level->Set_Action(dbaAdd);
  pResult->Get_Attribute_Set()->Get_OL_Level()->Add(pPower_Level);
  pResult->Set_Action(dbaAdd);
  pApplication->Get_OL_Applied_Output()->Add(pResult);
  pApplication->Set_ID_Object_Type(iOT);
  pApplication->Set_Action(dbaAdd);
  pApplication->Write();
  pApplied->Write();
  pPressure->Write();
  pResult->Write();
  std::cout << "  model " << pModel->Get_ID() << " \"" << pModel->Get_Name() << "\" with "
            << pModel->Get_OL_Input()->Count() << " inputs; application " << pApplication->Get_ID() << " \""
            << pApplication->Get_Name() << "\" on " << pType->Get_Name() << ", its input "
            << pApplied->Get_ID() << " reads attribute set " << pApplied->Get_Attribute_Set()->Get_ID() << "\n";
  // Its exchange form, read back as a host importing it would.
  const std::string sXML = pModel->ToXML(xmlvPartial, "", true, "");
  std::unique_ptr<TObject> pRead(Create_Object_From_XML(sXML, ""));
  auto* pModel_Read = dynamic_cast<TMA_Model*>(pRead.get());
  std::cout << "  as XML: " << sXML << "\n  read back: \"" << (pModel_Read ? pModel_Read->Get_Name() : "-")
            << "\" with " << (pModel_Read ? pModel_Read->Get_OL_Input()->Count() : 0) << " inputs\n";

  Load_Structure();
  for (TObject* p : *Get_OL_Model_Application()) {
    auto* pCached = dynamic_cast<TMA_Model_Application*>(p);
    if (!pCached || pCached->Get_ID() != pApplication->Get_ID()) continue;
    std::cout << "  after reloading the structure: \"" << pCached->Get_Name() << "\" with "
              << pCached->Get_OL_Applied_Input()->Count() << " applied input, triggered by";
    for (int32_t iID : pCached->Arr_ID_Attribute) {
      TS_Attribute* pAttribute = Get_Attribute(iID, false);
      std::cout << " " << (pAttribute ? pAttribute->Get_Name() : std::to_string(iID));
    }
    std::cout << "\n";
  }

  if (sLibrary.empty()) {
    std::cout << "  no model library built beside this host: the model is not run\n";
    return;
  }
  // Writing the flow runs the model, which writes the power it derived.
  const int32_t iPump = New_Object("Pompe doseuse PD-30", iOT);
  Write_Data_Numerical(iFlow, iPump, 12);
  std::unique_ptr<TD_Data> pValue(Create_Data(iPower, iPump, true));
  auto* pDecimal = dynamic_cast<TD_Data_Decimal*>(pValue.get());
  std::cout << "  wrote a flow of 12 m3/h on " << Get_Object_Name(iPump) << "; the model derived a power of "
            << (pDecimal ? pDecimal->Get_Min() : 0) << " kW\n";
}
