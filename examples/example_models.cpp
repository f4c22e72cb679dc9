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

// A set mapping two objects to supplier codes, written, then looked up from
// both sides through the cache.
void Show_Equivalence_Set() {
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
}

// The model library built with this host (the demo's build), when there is
// one, copied where models are looked for: below the models folder.
std::string Install_Example_Model_Library() {
  std::string sLibrary;
#ifdef LUMDEN_EXAMPLE_MODEL_PATH
  if (std::filesystem::exists(LUMDEN_EXAMPLE_MODEL_PATH)) sLibrary = LUMDEN_EXAMPLE_MODEL_PATH;
#endif
  if (!sLibrary.empty()) {
    std::filesystem::create_directories(Get_Dir_CR_Models() + "hydraulique");
    std::filesystem::copy_file(sLibrary, Get_Dir_CR_Models() + "hydraulique/puissance.so",
                               std::filesystem::copy_options::overwrite_existing);
  }
  return sLibrary;
}

// The model: the function "Puissance" of that library, with a flow and a
// pressure as numerical inputs and the power as its output. Its row is
// written first; its inputs and output follow.
std::unique_ptr<TMA_Model> New_Model() {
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
  pModel->Write();
  for (TObject* p : *pModel->Get_OL_Input()) dynamic_cast<TMA_IO*>(p)->Write();
  pOutput->Write();
  return pModel;
}

int32_t IO_ID(TObjectList* AOL_IO, int AIndex) { return dynamic_cast<TMA_IO*>(AOL_IO->Items(AIndex))->Get_ID(); }

// An applied input or output that reads or writes one characteristic,
// through an attribute set of one level.
TMA_Applied_IO* New_Applied_Attribute(int32_t AID_IO, int32_t AID_Attribute) {
  TMA_Applied_IO* pApplied = Create_MA_Applied_IO();
  pApplied->Set_ID_IO(AID_IO);
  pApplied->Set_Applied_IO_Type(aiotData);
  TS_Attribute_Set_Level* pLevel = Create_Attribute_Set_Level();
  pLevel->Set_ID_Attribute(AID_Attribute);
  pLevel->Set_Action(dbaAdd);
  pApplied->Get_Attribute_Set()->Get_OL_Level()->Add(pLevel);
  pApplied->Set_Action(dbaAdd);
  return pApplied;
}

// The model applied on the object type whenever its objects are written: the
// flow read from its characteristic, a pressure of 3 bar as a constant of the
// application, the result written to the power characteristic. The
// application's row is written first; its applied inputs and output follow.
std::unique_ptr<TMA_Model_Application> New_Application(TMA_Model& AModel, int32_t AID_OT, int32_t AID_Flow,
                                                       int32_t AID_Power) {
  std::unique_ptr<TMA_Model_Application> pApplication(Create_MA_Model_Application());
  pApplication->Set_Name("Puissance à l'écriture");
  pApplication->Set_ID_Model(AModel.Get_ID());
  pApplication->Set_Event(eOn_Write);
  pApplication->Get_OL_Applied_Input()->Add(New_Applied_Attribute(IO_ID(AModel.Get_OL_Input(), 0), AID_Flow));
  TMA_Applied_IO* pPressure = Create_MA_Applied_IO();
  pPressure->Set_ID_IO(IO_ID(AModel.Get_OL_Input(), 1));
  pPressure->Set_Applied_IO_Type(aiotConst);
  pPressure->Set_Default_Value("3");
  pPressure->Set_Action(dbaAdd);
  pApplication->Get_OL_Applied_Input()->Add(pPressure);
  pApplication->Get_OL_Applied_Output()->Add(New_Applied_Attribute(IO_ID(AModel.Get_OL_Output(), 0), AID_Power));
  pApplication->Set_ID_Object_Type(AID_OT);
  pApplication->Set_Action(dbaAdd);
  pApplication->Write();
  for (TObjectList* pList : {pApplication->Get_OL_Applied_Input(), pApplication->Get_OL_Applied_Output()})
    for (TObject* p : *pList) dynamic_cast<TMA_Applied_IO*>(p)->Write();
  return pApplication;
}

// Its exchange form, read back as a host importing it would.
void Show_Model_XML(TMA_Model& AModel) {
  const std::string sXML = AModel.ToXML(xmlvPartial, "", true, "");
  std::unique_ptr<TObject> pRead(Create_Object_From_XML(sXML, ""));
  auto* pModel_Read = dynamic_cast<TMA_Model*>(pRead.get());
  std::cout << "  as XML: " << sXML << "\n  read back: \"" << (pModel_Read ? pModel_Read->Get_Name() : "-")
            << "\" with " << (pModel_Read ? pModel_Read->Get_OL_Input()->Count() : 0) << " inputs\n";
}

// The application as the reloaded structure holds it, with the attributes
// whose changes start it.
void Show_Cached_Application(int32_t AID_Application) {
  Load_Structure();
  for (TObject* p : *Get_OL_Model_Application()) {
    auto* pCached = dynamic_cast<TMA_Model_Application*>(p);
    if (!pCached || pCached->Get_ID() != AID_Application) continue;
    std::cout << "  after reloading the structure: \"" << pCached->Get_Name() << "\" with "
              << pCached->Get_OL_Applied_Input()->Count() << " applied input, triggered by";
    for (int32_t iID : pCached->Arr_ID_Attribute) {
      TS_Attribute* pAttribute = Get_Attribute(iID, false);
      std::cout << " " << (pAttribute ? pAttribute->Get_Name() : std::to_string(iID));
    }
    std::cout << "\n";
  }
}

// Writing the flow runs the model, which writes the power it derived.
void Run_Model(int32_t AID_OT, int32_t AID_Flow, int32_t AID_Power) {
  const int32_t iPump = New_Object("Pompe doseuse PD-30", AID_OT);
  Write_Data_Numerical(AID_Flow, iPump, 12);
  std::unique_ptr<TD_Data> pValue(Create_Data(AID_Power, iPump, true));
  auto* pDecimal = dynamic_cast<TD_Data_Decimal*>(pValue.get());
  std::cout << "  wrote a flow of 12 m3/h on " << Get_Object_Name(iPump) << "; the model derived a power of "
            << (pDecimal ? pDecimal->Get_Min() : 0) << " kW\n";
}
}  // namespace

void Show_Models() {
  std::cout << "Equivalence sets and models:\n";
  Show_Equivalence_Set();
  std::unique_ptr<TS_Object_Type> pType = New_Object_Type("Pompe doseuse");
  const int32_t iOT = pType->Get_ID();
  const int32_t iFlow = New_Attribute(iOT, "Débit", 51);
  const int32_t iPower = New_Attribute(iOT, "Puissance", 50);
  const bool bLibrary = !Install_Example_Model_Library().empty();
  std::unique_ptr<TMA_Model> pModel = New_Model();
  std::unique_ptr<TMA_Model_Application> pApplication = New_Application(*pModel, iOT, iFlow, iPower);
  auto* pApplied = dynamic_cast<TMA_Applied_IO*>(pApplication->Get_OL_Applied_Input()->Items(0));
  std::cout << "  model " << pModel->Get_ID() << " \"" << pModel->Get_Name() << "\" with "
            << pModel->Get_OL_Input()->Count() << " inputs; application " << pApplication->Get_ID() << " \""
            << pApplication->Get_Name() << "\" on " << pType->Get_Name() << ", its input " << pApplied->Get_ID()
            << " reads attribute set " << pApplied->Get_Attribute_Set()->Get_ID() << "\n";
  Show_Model_XML(*pModel);
  Show_Cached_Application(pApplication->Get_ID());
  if (!bLibrary) {
    std::cout << "  no model library built beside this host: the model is not run\n";
    return;
  }
  Run_Model(iOT, iFlow, iPower);
}
