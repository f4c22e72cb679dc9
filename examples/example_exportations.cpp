// The example host's exportations: one for compressors with a weekly
// scheduled task, written and read back from the loaded structure with its
// settings, the exportations offered for the type (the stored one, then the
// six built-in ones), a text and an XML run of two compressors, and the
// stored exportation tasks a scheduler would run.
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

void Show_Exportations() {
  std::cout << "Exportations:\n";
  const int32_t iOT = New_Object_Type("Compresseur")->Get_ID();
  New_Attribute(iOT, "Référence", 3);
  New_Attribute(iOT, "Pression", 50);
  Load_Structure();

  std::unique_ptr<TE_Exportation> pExportation(Create_Exportation());
  pExportation->Set_Name("Parc des compresseurs");
  pExportation->Set_ID_OT(iOT);
  pExportation->Set_Type(extText);
  pExportation->Set_Zip(false);
  pExportation->Set_Base_Filename("Compresseurs");
  pExportation->Add_To_Attributes(Get_OT_OL_Attribute(iOT));
  pExportation->Set_Task_Enabled(true);
  pExportation->Get_Task()->Set_Period(7 * 86400.0);
  pExportation->Write();
  Load_Structure();

  TE_Exportation* pStored = Get_Exportation(pExportation->Get_ID());
  if (!pStored) {
    std::cout << "  (the user does not see the type: nothing stored is listed)\n";
    return;
  }
  pStored->Set_Include_Date(false);  // the printed name stays the same from run to run
  std::cout << "  " << pStored->Get_Name_Complete() << ": " << pStored->Get_Attribute_Set()->OL_Level->Count()
            << " attributes, output " << pStored->Get_Path_File_Exported(true) << ", log "
            << pStored->Get_Path_File_Log() << ", task \"" << pStored->Get_Task()->Get_Name() << "\" every "
            << pStored->Get_Task()->Get_Period() / 86400.0 << " days\n";
  std::unique_ptr<TObjectList> pOffered(Create_OL_Exportation(iOT));
  std::cout << "  offered for the type:";
  for (TObject* p : *pOffered) std::cout << " " << static_cast<TE_Exportation*>(p)->Get_Name_Complete() << ";";
  std::cout << "\n";

  // Two compressors with a reference, exported as text and as XML into the
  // temporary folder; the paths and the first lines printed.
  int32_t iReference = 0;
  for (TObject* p : *Get_OT_OL_Attribute(iOT))
    if (static_cast<TS_Attribute*>(p)->Get_TD() == 3) iReference = static_cast<TS_Attribute*>(p)->Get_ID();
  auto pIDs = std::make_unique<TStringList>();
  for (const char* sName : {"C-10", "C-20"}) {
    const int32_t iID = New_Object(sName, iOT);
    std::unique_ptr<TD_Data> pReference(Create_Data_String(iReference, iID, std::string("Réf. ") + sName));
    pReference->Write();
    pIDs->Add(std::to_string(iID));
  }
  for (TExportation_Type iType : {extText, extXML}) {
    TE_Exportation Run(*pStored);
    Run.Set_Type(iType);
    Run.Set_Visible(false);
    Run.Set_Zip(false);
    Run.Preselect_Objects(pIDs.get());
    const std::string sPath = Run.Execute().As_String();
    std::cout << "  " << Get_Exportation_Type_Name(iType) << " exportation: " << sPath << "\n";
    std::ifstream File(sPath);
    std::string sLine;
    for (int i = 0; i < 3 && std::getline(File, sLine); ++i) {
      if (!sLine.empty() && sLine.back() == '\r') sLine.pop_back();
      if (sLine.rfind("\xEF\xBB\xBF", 0) == 0) sLine.erase(0, 3);  // the text file's byte-order mark
      std::cout << "    " << sLine.substr(0, 100) << "\n";
    }
  }

  std::unique_ptr<TObjectList> pTasks(Create_OL_Task(TTask_Types{1} << ttExportation));
  std::cout << "  exportation tasks stored: " << pTasks->Count() << "\n";
  try {
    pStored->Set_Visible(false);
    pStored->Get_Task()->Execute(nullptr);
    std::cout << "  running the task: done\n";
  } catch (const ECoded_Error& e) {
    std::cout << "  running the task: error " << e.iError_Code << " (" << e.Message() << ")\n";
  }
}
