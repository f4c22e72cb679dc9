/*
 * Deletes an object's stored values. A registered delete-data routine, when present, does the
 * whole job; otherwise one parameterized statement per table does it.
 */
#include "data/objects/object_values_deletion.h"

#include "data/objects/object_statements.h"
#include "data/upward_calls.h"

namespace {
// The tables that hold an object's values, keyed by ID_Entite.
constexpr const char* Value_Tables[] = {"Donnee_Chaine", "Donnee_URL",     "Donnee_Texte",    "Donnee_Booleen",
                                        "Donnee_Point",  "Donnee_Tableau", "Donnee_Document", "Donnee_Date"};
}  // namespace

void Delete_Object_Values(int32_t AID_Object) {
  if (Data_Upward_Calls().Delete_Data) {
    Data_Upward_Calls().Delete_Data(AID_Object, -3);
    return;
  }
  // The links go whether the object is their source or their destination.
  Exec_Statement("DELETE FROM Lien WHERE ID_Entite_Source = :pID OR ID_Entite_Destination = :pID",
                 {{"pID", AID_Object}});
  for (const char* sTable : Value_Tables)
    Exec_Statement(std::string("DELETE FROM ") + sTable + " WHERE ID_Entite = :pID", {{"pID", AID_Object}});
}
