// The analysis layer's entries for a model's XML outputs and the data
// layer's for the values of a copy, filled at the exchange layer's load.
#include "analysis/upward_calls.h"
#include "data/upward_calls.h"
#include "exchange/importation/importation.h"

void Register_Importation() {
  // A model's output names its objects the way the model saw them: mixed
  // reading finds them by identifier or by name, and no files folder is given,
  // so the output cannot bring files in from anywhere.
  Analysis_Upward_Calls().Import_XML_Flow = [](const std::string& AXML, int32_t AID_Object, bool AModel_Applications) {
    return Import_XML_Flow(AXML, AID_Object, ormMixed, AModel_Applications, "");
  };
  Analysis_Upward_Calls().Import_XML_File = [](const std::string& APath, int32_t AID_Object, bool AModel_Applications) {
    return Import_XML_File(APath, AID_Object, ormMixed, AModel_Applications, "");
  };
  // A copy's values: every object they name that is not known yet is made
  // anew, never matched to an existing one by its path.
  Data_Upward_Calls().Import_Duplicated_Data = [](TObjectList* AOL_Data, bool AModel_Applications) {
    TImport Import;
    Import.Set_PCM(pcmForce_Creation);
    Import.Set_ORM(ormMixed);
    Import.Set_Trigger_MA(AModel_Applications);
    return Import.Import_Data(AOL_Data, true);
  };
}
