// The attribute delete cascade.
#include <set>
#include <string>
#include <vector>

#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "structure/metamodel/attributes.h"
#include "structure/metamodel/dependent_rows.h"
#include "structure/metamodel/link_types.h"
#include "structure/metamodel/object_types.h"
#include "structure/upward_calls.h"
#include "foundation/database/write_support.h"

namespace {
// Runs one statement whose only parameter is :pID.
void Exec_With_ID(const std::string& ASQL, int32_t AID) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Set_Param_Integer(*Query, "pID", AID, false);
  Exec_SQL(*Query, nullptr, true);
}

// The first column of every row, and the second read as a flag when asked.
std::vector<std::pair<int32_t, bool>> Rows_With_ID(const std::string& ASQL, int32_t AID) {
  std::vector<std::pair<int32_t, bool>> Rows;
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Set_Param_Integer(*Query, "pID", AID, false);
  for (Query->Open(); !Query->Eof(); Query->Next())
    Rows.emplace_back(Query->Fields(0).AsInteger(),
                      Query->FieldCount() > 1 && (Query->Fields(1).IsNull() || Query->Fields(1).AsInteger() != 0));
  Query->Close();
  return Rows;
}

// The rows that exist only for one attribute: its rights, translations and units.
void Delete_Own_Rows(int32_t AID) {
  // Used for the inherited copies, whose rows go one at a time.
  Delete_Rights_Of_Attributes(iTD_Attribute, AID);
  Delete_Translations_Of(iTD_Attribute, " = :pID", AID);
  Exec_With_ID("DELETE FROM PEntite_Unite WHERE ID_Propriete_Entite = :pID", AID);
}

// With ATD iTD_Attribute it addresses one attribute; with iTD_Object_Type it addresses every
// attribute of that type, as the final delete by ID_Type_Entite shows. sAddressed is the condition
// appended to a key column to pick out those attributes.
void Delete_Addressed(int32_t AID, int32_t ATD, bool AInherited_Only, std::set<int32_t>& AVisited) {
  const std::string sAddressed = Addressed_Attributes(ATD);
  if (ATD == iTD_Attribute) {
    // The attributes under a tab or a group go with it: left behind, they would
    // vanish from every tree while their values stayed.
    AVisited.insert(AID);
    for (const auto& [iChild, bInherited] :
         Rows_With_ID("SELECT ID_Propriete_Entite, Heritee FROM Propriete_Entite WHERE ID_Pere = :pID", AID))
      if (AVisited.count(iChild) == 0) Delete_Addressed(iChild, iTD_Attribute, bInherited, AVisited);
  }

  // References from questions and extractions are cleared rather than deleted.
  Exec_With_ID("UPDATE CG_Question SET ID_S_Attribute_Information = NULL WHERE ID_S_Attribute_Information" + sAddressed,
               AID);
  Exec_With_ID("UPDATE E_Extraction SET ID_S_Attribute_Report = NULL WHERE ID_S_Attribute_Report" + sAddressed, AID);

  // The information objects of the addressed attributes are deleted only for a full delete.
  if (!AInherited_Only)
    for (const auto& Row : Rows_With_ID("SELECT ID_Entite_information FROM Propriete_Entite WHERE "
                                        "ID_Entite_information > 0 AND ID_Propriete_Entite" + sAddressed,
                                        AID))
      Structure_Upward_Calls().Delete_Objects(iTD_Object, Row.first);

  if (ATD == iTD_Attribute) Structure_Upward_Calls().Delete_Bookmarks(iTD_Attribute, AID);

  if (!AInherited_Only) {
    // Levels and bookmarks are keyed by a single attribute, so these steps run only when one
    // attribute is addressed.
    if (ATD == iTD_Attribute) Structure_Upward_Calls().Delete_Attribute_Set_Levels(iTD_Attribute, AID);
    Delete_Link_Type(AID, ATD);
    Structure_Upward_Calls().Delete_Data(ATD, AID);
    Exec_With_ID("DELETE FROM PEntite_Unite WHERE ID_Propriete_Entite" + sAddressed, AID);
    // The inherited copies: through the link type of an addressed attribute, or of one.
    for (const auto& Row : Rows_With_ID(
             "SELECT ID_Propriete_Entite FROM Propriete_Entite WHERE COALESCE(Heritee, 1) <> 0 AND "
             "(ID_Type_Lien IN (SELECT ID_Type_Lien FROM Propriete_Entite WHERE ID_Type_Lien > 0 AND "
             "ID_Propriete_Entite" + sAddressed + ") OR ID_Propriete_Heritee" + sAddressed +
                 ") AND NOT ID_Propriete_Entite" + sAddressed,
             AID)) {
      // Each copy loses its rights, translations and units before its row goes.
      Delete_Own_Rows(Row.first);
      Exec_With_ID("DELETE FROM Propriete_Entite WHERE ID_Propriete_Entite = :pID", Row.first);
    }
  }

  // Rights and translations of deleted attributes would still count.
  Delete_Rights_Of_Attributes(ATD, AID);
  // Translations are stored under the attribute type code even when an object type is addressed.
  Delete_Translations_Of(iTD_Attribute, sAddressed, AID);
  // The rows themselves are deleted last, after every dependent row.
  Exec_With_ID(ATD == iTD_Attribute ? "DELETE FROM Propriete_Entite WHERE ID_Propriete_Entite = :pID"
                                    : "DELETE FROM Propriete_Entite WHERE ID_Type_Entite = :pID",
               AID);
}
}  // namespace

void Delete_Attribute(int32_t AID, int32_t ATD, bool AInherited_Only) {
  // Only attribute and object type codes are accepted; any other code throws before anything is
  // written.
  if (ATD != iTD_Attribute && ATD != iTD_Object_Type) throw EDelete_Function(iTD_Attribute, ATD);
  Write_In_Transaction([AID, ATD, AInherited_Only] {
    // A fresh visited set for each call, so separate deletes do not affect each other; the whole
    // cascade runs in one transaction.
    std::set<int32_t> Visited;
    Delete_Addressed(AID, ATD, AInherited_Only, Visited);
  });
}
