// The example host's exportations: one for compressors with a weekly
// scheduled task, written and read back from the loaded structure with its
// settings, the exportations offered for the type (the stored one, then the
// six built-in ones), and the stored exportation tasks a scheduler would run.
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

void Show_Exportations() {
  std::cout << "Exportations:\n";
  std::unique_ptr<TS_Object_Type> pType(Create_Object_Type());
  pType->Set_Name("Compresseur");
  pType->Write();
  for (auto [sName, iTD] : {std::pair<const char*, int32_t>{"Référence", 3}, {"Pression", 50}}) {
    std::unique_ptr<TS_Attribute> p(Create_Attribute());
    p->Set_Name(sName);
    p->Set_TD(iTD);
    p->Set_ID_OT(pType->Get_ID());
    p->Write();
  }
  Load_Structure();

  std::unique_ptr<TE_Exportation> pExportation(Create_Exportation());
  pExportation->Set_Name("Parc des compresseurs");
  pExportation->Set_ID_OT(pType->Get_ID());
  pExportation->Set_Type(extText);
  pExportation->Set_Zip(false);
  pExportation->Set_Base_Filename("Compresseurs");
  pExportation->Add_To_Attributes(Get_OT_OL_Attribute(pType->Get_ID()));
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
  std::unique_ptr<TObjectList> pOffered(Create_OL_Exportation(pType->Get_ID()));
  std::cout << "  offered for the type:";
  for (TObject* p : *pOffered) std::cout << " " << static_cast<TE_Exportation*>(p)->Get_Name_Complete() << ";";
  std::cout << "\n";

  std::unique_ptr<TObjectList> pTasks(Create_OL_Task(TTask_Types{1} << ttExportation));
  std::cout << "  exportation tasks stored: " << pTasks->Count() << "\n";
  try {
    pStored->Get_Task()->Execute(nullptr);
  } catch (const ECoded_Error& e) {
    std::cout << "  running the task: error " << e.iError_Code << " (" << e.Message() << ")\n";
  }
}
