// Word reports.
#include "exchange/extraction/extraction_reports.h"
#include "foundation/helpers/coded_error.h"

void Extract_Word_Object(const Variant&, const Variant&, TDonnee_Extraction&, TObjectList*, bool, bool, int32_t, bool,
                         TStringList*, int32_t) {
  throw EDev("Extract_Word_Object", "not available yet");
}

void Set_Word_Bookmarks_Text(const Variant&, const std::string&, const std::string&) {
  throw EDev("Set_Word_Bookmarks_Text", "not available yet");
}

void Insert_Word_Table(const Variant&, const Variant&, TS_Table_Type*, TObjectList*) {
  throw EDev("Insert_Word_Table", "not available yet");
}
