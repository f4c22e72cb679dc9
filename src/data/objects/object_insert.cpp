// Inserting an object's row.
#include <limits>
#include <string>

#include "data/objects/object_lifecycle.h"
#include "data/objects/object_locks.h"
#include "data/objects/object_type_lookup.h"
#include "data/objects/objects.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/database/db_session.h"
#include "foundation/database/db_type.h"
#include "foundation/database/kept_queries.h"
#include "foundation/database/query_layer.h"
#include "platform/text/date_time.h"
#include "foundation/database/write_support.h"

// The object's row, its default rights and its parent's flag, inside the
// caller's open level (a creation's own); the object takes its key and name
// at the outermost commit. The new row's key.
int32_t Insert_Object_Row(TS_Object& AObject, bool AParent_Flag_Set, std::string* AWritten_Name) {
  const int32_t iOwner = AObject.ID_Object_Owner > 0 ? AObject.ID_Object_Owner : Active_User_Object();
  std::string sChecked;
  Check_Object_Name(AObject.sName, AObject.ID_OT, 0, sChecked, false);
  const TDateTime fToday = Date();
  auto Query = Create_Query();
  const std::string sInsert =
      "INSERT INTO Entite (Nom, ID_Pere, Ordre, A_Des_Enfants, Dossier, ID_Type_Entite, ID_Proprietaire, "
      "Date_Ajout, Search_Name, iTag) VALUES (:pNom, :pID_Pere, :pOrdre, :pA_Des_Enfants, :pDossier, "
      ":pID_Type_Entite, :pID_Proprietaire, :pDate_Ajout, :pSearch_Name, :piTag)";
  // Kept across calls on the embedded file (a series of creations inserts
  // with the same text), whose new key is read apart from the statement; the
  // other kinds may take it through a clause added to the text.
  const bool bKept = Connection_Kind(Get_Main_Connection()) == dbtACCESS;
  if (!bKept) Query->Set_SQL(sInsert);
  TADOQuery& Insert = bKept ? Kept_Query(sInsert) : *Query;
  Set_Param_String(Insert, "pNom", sChecked);
  Set_Param_Integer(Insert, "pID_Pere", AObject.ID_Parent, true);
  Set_Param_Integer(Insert, "pOrdre", AObject.iOrder, false);
  Set_Param_Boolean(Insert, "pA_Des_Enfants", false);
  Set_Param_Boolean(Insert, "pDossier", AObject.bFolder);
  Set_Param_Integer(Insert, "pID_Type_Entite", AObject.ID_OT, false);
  Set_Param_Integer(Insert, "pID_Proprietaire", iOwner, false);
  Set_Param_DateTime(Insert, "pDate_Ajout", fToday, std::numeric_limits<double>::quiet_NaN());
  Set_Param_String(Insert, "pSearch_Name", Search_Text(sChecked));
  Set_Param_Integer(Insert, "piTag", AObject.iTag, false);
  const int32_t iID = Exec_Insert_Get_ID(Insert, "Entite");
  Give_Default_Object_Rights(iID, AObject.ID_Parent);
  if (AObject.ID_Parent > 0 && !AParent_Flag_Set) {
    // Written only when it changes: the parent's row stays clean for the
    // following siblings of a series of creations.
    Query->Set_SQL(
        "UPDATE Entite SET A_Des_Enfants = :pParent WHERE ID_Entite = :pID_Object AND "
        "(A_Des_Enfants IS NULL OR A_Des_Enfants <> :pParent)");
    Set_Param_Boolean(*Query, "pParent", true);
    Set_Param_Integer(*Query, "pID_Object", AObject.ID_Parent, false);
    Exec_SQL(*Query, nullptr, true);
  }
  if (AWritten_Name) *AWritten_Name = sChecked;
  DB_On_Commit(&AObject, [&AObject, iID, iOwner, sChecked, fToday] {
    AObject.ID = iID;
    AObject.sName = sChecked;
    AObject.ID_Object_Owner = iOwner;
    AObject.fDate_Creation = fToday;
    AObject.iRight = dbrStructure;
    AObject.iAction = dbaNone;
  });
  return iID;
}

int32_t TS_Object::Insert_In_DB() {
  // Only a new object has a row to insert; a modification applied here would
  // be reported as done having written nothing.
  if (iAction == dbaModif)
    throw EDev("TS_Object.Insert_In_DB", "a pending modification cannot be written by an insertion.");
  if (iAction != dbaAdd) return 0;
  int32_t iNew_ID = 0;
  Write_In_Transaction([this, &iNew_ID] {
    Lock_Names_Of(ID_OT);
    iNew_ID = Insert_Object_Row(*this);
  });
  return iNew_ID;
}
