// The data layer's entry for the report of a library document: the
// extraction document attached to the document's model, run for the document
// alone and saved to a path.
#include <memory>
#include <string>

#include "data/upward_calls.h"
#include "exchange/extraction/extractions.h"
#include "lumden/objects.h"
#include "lumden/variant.h"

namespace {
std::string Extract_Library_Report(TS_Object* AObject, int32_t AID_Model, const std::string& APath) {
  std::unique_ptr<TObjectList> Documents(Create_OL_Extraction(AObject->Get_ID_OT(), true));
  for (TObject* pItem : *Documents) {
    auto* pDocument = static_cast<TE_Extraction*>(pItem);
    if (pDocument->Get_ID_Library_Model() != AID_Model) continue;
    const TExtraction_Type iType = pDocument->Get_Extraction_Type();
    const std::string sPath = APath + (Is_Excel_Extraction(iType) ? ".xls" : ".doc");
    TObjectList Objects(false);
    Objects.Add(AObject);
    Variant Application;
    Extract_Objects(Application, pDocument, pDocument->Get_OL_Bookmark(), &Objects, nullptr, false, 0, false,
                    nullptr, sPath);
    return sPath;
  }
  return "";
}
}  // namespace

void Register_Library_Report() { Data_Upward_Calls().Extract_Library_Report = Extract_Library_Report; }
