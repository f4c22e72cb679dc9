// The delete functions of documents and bookmarks (their writes and the
// metamodel's cascades call them).
#include <string>

#include "exchange/extraction/extractions.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/write_support.h"
#include "foundation/helpers/coded_error.h"

namespace {
void Run(const std::string& ASQL, int32_t AID) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Set_Param_Integer(*Query, "pID_Object", AID, false);
  Exec_SQL(*Query, nullptr, true);
}
}  // namespace

void Delete_Extractions(int32_t AID, int32_t ATD) {
  // Only a document code or an object type code is accepted; any other code throws
  // EDelete_Function with the document code and the code given.
  if (ATD != iTD_Extraction_Model && ATD != iTD_Object_Type) throw EDelete_Function(iTD_Extraction_Model, ATD);
  Write_In_Transaction([&] {
    // No bookmark keeps a link to a deleted document.
    if (ATD == iTD_Extraction_Model) {
      Run("UPDATE E_Bookmark SET ID_E_Extraction_Lkd = NULL WHERE ID_E_Extraction_Lkd = :pID_Object", AID);
      Run("DELETE FROM E_Extraction WHERE ID_E_Extraction = :pID_Object", AID);
    } else {
      // The links are cleared before the DELETE below, because once the documents are gone this
      // subquery no longer finds their IDs.
      Run("UPDATE E_Bookmark SET ID_E_Extraction_Lkd = NULL WHERE ID_E_Extraction_Lkd IN (SELECT ID_E_Extraction "
          "FROM E_Extraction WHERE ID_S_Object_Type = :pID_Object)",
          AID);
      Run("DELETE FROM E_Extraction WHERE ID_S_Object_Type = :pID_Object", AID);
    }
  });
}

void Delete_Bookmarks(int32_t AID, int32_t ATD) {
  if (ATD != iTD_Tag && ATD != iTD_Attribute) throw EDelete_Function(iTD_Tag, ATD);
  Write_In_Transaction([&] {
    // For a tag, AID is one bookmark's ID; for an attribute, AID is the attribute's ID, and every
    // bookmark placed on that attribute is deleted.
    Run(ATD == iTD_Tag ? "DELETE FROM E_Bookmark WHERE ID_E_Bookmark = :pID_Object"
                       : "DELETE FROM E_Bookmark WHERE ID_S_Attribute = :pID_Object",
        AID);
  });
}
