// Inserting an object's row.
#include <limits>
#include <string>

#include "data/objects/object_locks.h"
#include "data/objects/object_type_lookup.h"
#include "data/objects/objects.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "platform/text/date_time.h"
#include "foundation/database/write_support.h"

int32_t TS_Object::Insert_In_DB() {
  // Only a new object has a row to insert; a modification applied here would
  // be reported as done having written nothing.
  if (iAction == dbaModif)
    throw EDev("TS_Object.Insert_In_DB", "a pending modification cannot be written by an insertion.");
  if (iAction != dbaAdd) return 0;
  int32_t iNew_ID = 0;
  Write_In_Transaction([this, &iNew_ID] {
    Lock_Names_Of(ID_OT);
    const int32_t iOwner = ID_Object_Owner > 0 ? ID_Object_Owner : Active_User_Object();
    std::string sChecked;
    Check_Object_Name(sName, ID_OT, 0, sChecked, false);
    const TDateTime fToday = Date();
    auto Query = Create_Query();
    Query->Set_SQL(
        "INSERT INTO Entite (Nom, ID_Pere, Ordre, A_Des_Enfants, Dossier, ID_Type_Entite, ID_Proprietaire, "
        "Date_Ajout, Search_Name, iTag) VALUES (:pNom, :pID_Pere, :pOrdre, :pA_Des_Enfants, :pDossier, "
        ":pID_Type_Entite, :pID_Proprietaire, :pDate_Ajout, :pSearch_Name, :piTag)");
    Set_Param_String(*Query, "pNom", sChecked);
    Set_Param_Integer(*Query, "pID_Pere", ID_Parent, true);
    Set_Param_Integer(*Query, "pOrdre", iOrder, false);
    Set_Param_Boolean(*Query, "pA_Des_Enfants", false);
    Set_Param_Boolean(*Query, "pDossier", bFolder);
    Set_Param_Integer(*Query, "pID_Type_Entite", ID_OT, false);
    Set_Param_Integer(*Query, "pID_Proprietaire", iOwner, false);
    Set_Param_DateTime(*Query, "pDate_Ajout", fToday, std::numeric_limits<double>::quiet_NaN());
    Set_Param_String(*Query, "pSearch_Name", Search_Text(sChecked));
    Set_Param_Integer(*Query, "piTag", iTag, false);
    const int32_t iID = Exec_Insert_Get_ID(*Query, "Entite");
    iNew_ID = iID;
    Give_Default_Object_Rights(iID, ID_Parent);
    if (ID_Parent > 0) {
      Query->Set_SQL("UPDATE Entite SET A_Des_Enfants = :pParent WHERE ID_Entite = :pID_Object");
      Set_Param_Boolean(*Query, "pParent", true);
      Set_Param_Integer(*Query, "pID_Object", ID_Parent, false);
      Exec_SQL(*Query, nullptr, true);
    }
    DB_On_Commit(this, [this, iID, iOwner, sChecked, fToday] {
      ID = iID;
      sName = sChecked;
      ID_Object_Owner = iOwner;
      fDate_Creation = fToday;
      iRight = dbrStructure;
      iAction = dbaNone;
    });
  });
  return iNew_ID;
}
