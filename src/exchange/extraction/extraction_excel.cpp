// Excel reports written cell by cell.
#include "exchange/extraction/extraction_reports.h"
#include "foundation/helpers/coded_error.h"

void Extract_Excel_Document(const Variant&, TDonnee_Extraction&, TObjectList*, bool, int32_t, TStringList*, int32_t&,
                            int32_t&, Variant&) {
  throw EDev("Extract_Excel_Document", "not available yet");
}

void Set_Extraction_Cell(const Variant&, const std::string&, int32_t, int32_t, const std::string&, TStringList*) {
  throw EDev("Set_Extraction_Cell", "not available yet");
}
