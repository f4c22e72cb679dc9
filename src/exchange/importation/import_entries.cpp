// The analysis layer's entries for a model's XML outputs, filled at the
// exchange layer's load.
#include "analysis/upward_calls.h"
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
}
