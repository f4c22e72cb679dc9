// Program models: the inputs written to the model's inputs file, the program
// started in the models folder (its own name as its only argument, no
// shell), the outputs read back from its outputs file.
#include <string>
#include <vector>

#include "analysis/models/model_execution.h"
#include "foundation/login/translation.h"
#include "foundation/objects/var_rec_helpers.h"
#include "foundation/xml/xml_helpers.h"
#include "lumden/paths.h"
#include "platform/files/file_system.h"
#include "platform/files/process.h"
#include "platform/text/format.h"

namespace {
void Write_Inputs_File(TModel_Run& ARun) {
  IXML_Document Document;
  Create_XML_Document("", "", Document);
  TXML_Node Root = Document->Document_Element();
  for (size_t i = 0; i < ARun.Inputs.size(); ++i) {
    TXML_Node Input = Add_XML_Child(Document, Root, "Input", XML_Parent_Namespace);
    TMA_IO* pIO = ARun.Input_IOs[i];
    Set_XML_Attribute_Str(Document, Input, "sName", true, pIO ? pIO->sName : "");
    Input.Set_Text(VarRec_To_Str(ARun.Inputs[i], true));
  }
  Document->Save(ARun.Model.sPath_File_Inputs);
}

// Every "Output" element of the tree, in document order.
void Collect_Outputs(const TXML_Node& ANode, std::vector<TXML_Node>& AOutputs) {
  for (const TXML_Node& Child : ANode.Child_Elements()) {
    if (Child.Base_Name() == "Output") AOutputs.push_back(Child);
    Collect_Outputs(Child, AOutputs);
  }
}

// The text of the first output of that name; the name is compared here, not
// put in a query, so any character of it is only a character.
std::string Output_Text(const std::vector<TXML_Node>& AOutputs, const std::string& AName) {
  for (const TXML_Node& Output : AOutputs)
    if (Output.Get_Attribute("sName") == AName) return Output.Text();
  return "";
}
}  // namespace

bool Run_Program_Model(TModel_Run& ARun) {
  TMA_Model& Model = ARun.Model;
  if (!Model.OL_Input->Empty() && !Model.sPath_File_Inputs.empty()) Write_Inputs_File(ARun);
  const std::string sProgram = Model_File_Path(Model, true);
  const bool bOutputs = !Model.OL_Output->Empty() && !Model.sPath_File_Outputs.empty();
  // The previous run's answer must never be read as this one's.
  if (bOutputs && Model.bWait) Remove_Entry(Model.sPath_File_Outputs);
  TProcess_Options Options;
  Options.sWorking_Folder = Get_Dir_CR_Models();
  std::string sError;
  const pid_t iPid = Start_Process({sProgram}, Options, &sError);
  if (iPid < 0) throw EMA(Fmt(Tr("Le programme \"%s\" n'a pas pu être lancé : %s"), sProgram, sError));
  if (Model.bWait)
    Wait_Process(iPid);
  else
    Release_Process(iPid);
  if (!bOutputs) return false;
  IXML_Document Document;
  Load_XML_File(Model.sPath_File_Outputs, "", false, Document, false);
  Check_XML_Parse_Error(Document);
  std::vector<TXML_Node> Outputs;
  if (TXML_Node Root = Document->Document_Element()) {
    if (Root.Base_Name() == "Output") Outputs.push_back(Root);
    Collect_Outputs(Root, Outputs);
  }
  ARun.Outputs.clear();
  for (TObject* p : *ARun.Application.OL_Applied_Output) {
    TMA_IO* pIO = Model_IO_Of(Model.OL_Output.get(), *static_cast<TMA_Applied_IO*>(p));
    ARun.Outputs.push_back(Str_To_VarRec(pIO ? Output_Text(Outputs, pIO->sName) : ""));
  }
  return true;
}
