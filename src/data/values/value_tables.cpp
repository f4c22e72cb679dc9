/*
 * Deletes rows from the value tables, either by a row's key or by the object, object type or
 * attribute that owns them. Each routine first checks the type code against the codes it accepts,
 * then builds a WHERE condition and runs one DELETE with the ID bound as pID_Object, inside a
 * nested write transaction. Table values cascade downward: a table's delete removes its series
 * first, and a series' delete removes its cells first, all in the same transaction. The
 * archived-file delete removes its file values, then its own row on the archived-files connection.
 */
#include "data/values/value_tables.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "foundation/helpers/coded_error.h"
#include "foundation/database/db_session.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/write_support.h"
#include "lumden/type_codes.h"

namespace {

// Owner codes select rows through ID_Entite or ID_Propriete_Entite rather than through a table's
// own key.
bool Is_Owner_Code(int32_t ATD) { return ATD == iTD_Object || ATD == iTD_Object_Type || ATD == iTD_Attribute; }

// The rows of a table of values (columns ID_Entite and ID_Propriete_Entite)
// that belong to an object, to the objects of a type or to an attribute.
std::string Owner_Condition(int32_t ATD) {
  switch (ATD) {
    case iTD_Object: return "ID_Entite = :pID_Object";
    case iTD_Object_Type:
      // An object type selects the rows of every object whose ID_Type_Entite matches, through a
      // subquery on Entite.
      return "ID_Entite IN (SELECT ID_Entite FROM Entite WHERE ID_Type_Entite = :pID_Object)";
    // Callers check the code before this switch, so the default branch is reached only by
    // iTD_Attribute.
    default: return "ID_Propriete_Entite = :pID_Object";
  }
}

void Check_Code(int32_t AOwn_Code, int32_t ATD, std::initializer_list<int32_t> AAccepted) {
  // The error carries the routine's own code and the rejected one, and it is raised before any
  // statement runs.
  if (std::find(AAccepted.begin(), AAccepted.end(), ATD) == AAccepted.end()) throw EDelete_Function(AOwn_Code, ATD);
}

// One DELETE with the ID bound as pID_Object.
void Run_Delete(const std::string& ATable, const std::string& ACondition, int32_t AID) {
  auto Query = Create_Query();
  Query->Set_SQL("DELETE FROM " + ATable + " WHERE " + ACondition);
  Set_Param_Integer(*Query, "pID_Object", AID, false);
  Exec_SQL(*Query, nullptr, true);
}

// A table of one simple kind: its own codes name a row by key.
void Delete_Simple(const char* ATable, std::initializer_list<int32_t> AKey_Codes, int32_t AID, int32_t ATD) {
  bool bBy_Key = std::find(AKey_Codes.begin(), AKey_Codes.end(), ATD) != AKey_Codes.end();
  // The first key code stands as the table's own code in the error; for example, Donnee_Point
  // reports iTD_Decimal.
  if (!bBy_Key && !Is_Owner_Code(ATD)) throw EDelete_Function(*AKey_Codes.begin(), ATD);
  std::string sTable(ATable);
  // The key column is "ID_" plus the table name, for example ID_Donnee_Booleen.
  Write_In_Transaction([&] { Run_Delete(sTable, bBy_Key ? "ID_" + sTable + " = :pID_Object" : Owner_Condition(ATD), AID); });
}

// The series that a code selects, as a condition on Donnee_Colonne.
std::string Series_Condition(int32_t ATD) {
  switch (ATD) {
    case iTD_Series: return "ID_Donnee_Colonne = :pID_Object";
    case iTD_Table: return "ID_Donnee_Tableau = :pID_Object";
    case iTD_Series_Type: return "ID_S_Series_Type = :pID_Object";
    // For an owner code, these are the series of every table value that the owner condition
    // selects in Donnee_Tableau.
    default: return "ID_Donnee_Tableau IN (SELECT ID_Donnee_Tableau FROM Donnee_Tableau WHERE " + Owner_Condition(ATD) + ")";
  }
}

}  // namespace

void Delete_Donnee_Booleen(int32_t AID, int32_t ATD) { Delete_Simple("Donnee_Booleen", {iTD_Boolean}, AID, ATD); }
void Delete_Donnee_Point(int32_t AID, int32_t ATD) {
  Delete_Simple("Donnee_Point", {iTD_Decimal, iTD_Single, iTD_Interval, iTD_Interval_Mean}, AID, ATD);
}
void Delete_Donnee_Date(int32_t AID, int32_t ATD) {
  Delete_Simple("Donnee_Date", {iTD_Date, iTD_Date_Only, iTD_Date_Time}, AID, ATD);
}
void Delete_Donnee_Texte(int32_t AID, int32_t ATD) { Delete_Simple("Donnee_Texte", {iTD_Text}, AID, ATD); }
void Delete_Donnee_URL(int32_t AID, int32_t ATD) { Delete_Simple("Donnee_URL", {iTD_URL}, AID, ATD); }
void Delete_Donnee_Chaine(int32_t AID, int32_t ATD) { Delete_Simple("Donnee_Chaine", {iTD_String, iTD_Email}, AID, ATD); }

void Delete_Donnee_Tableau(int32_t AID, int32_t ATD) {
  Check_Code(iTD_Table, ATD, {iTD_Table, iTD_Object, iTD_Object_Type, iTD_Attribute});
  Write_In_Transaction([&] {
    // The series and their cells go before the table rows, while Donnee_Tableau still holds the
    // rows that the owner subqueries select.
    Delete_Donnee_Colonne(AID, ATD);
    Run_Delete("Donnee_Tableau", ATD == iTD_Table ? "ID_Donnee_Tableau = :pID_Object" : Owner_Condition(ATD), AID);
  });
}

void Delete_Donnee_Colonne(int32_t AID, int32_t ATD) {
  Check_Code(iTD_Series, ATD, {iTD_Series, iTD_Table, iTD_Series_Type, iTD_Object, iTD_Object_Type, iTD_Attribute});
  Write_In_Transaction([&] {
    // The cells go first, because their condition selects them through a subquery on
    // Donnee_Colonne, which must still hold the series.
    Delete_Donnee_Valeur_Tableau(AID, ATD);
    Run_Delete("Donnee_Colonne", Series_Condition(ATD), AID);
  });
}

void Delete_Donnee_Valeur_Tableau(int32_t AID, int32_t ATD) {
  Check_Code(iTD_Cell, ATD,
             {iTD_Cell, iTD_Series, iTD_Table, iTD_Series_Type, iTD_Object, iTD_Object_Type, iTD_Attribute});
  std::string sCondition;
  if (ATD == iTD_Cell) {
    sCondition = "ID_Donnee_Valeur_Tableau = :pID_Object";
  } else if (ATD == iTD_Series) {
    sCondition = "ID_Donnee_Colonne = :pID_Object";
  } else {
    // For example, with code 6 this deletes the cells of every series whose ID_Donnee_Tableau is
    // AID.
    sCondition = "ID_Donnee_Colonne IN (SELECT ID_Donnee_Colonne FROM Donnee_Colonne WHERE " + Series_Condition(ATD) + ")";
  }
  Write_In_Transaction([&] { Run_Delete("Donnee_Valeur_Tableau", sCondition, AID); });
}

void Delete_D_Archived_Graphic(int32_t ATD, int32_t AID) {
  // Only the table code is accepted here, and this routine takes the code first and the ID second.
  Check_Code(iTD_Graphic, ATD, {iTD_Table});
  Write_In_Transaction([&] { Run_Delete("D_Archived_Graphic", "ID_D_Data_Table = :pID_Object", AID); });
}

void Delete_Donnee_Document(int32_t AID, int32_t ATD) {
  Check_Code(iTD_File, ATD, {iTD_File, iTD_Archived_File, iTD_Object, iTD_Object_Type, iTD_Attribute});
  std::string sCondition = ATD == iTD_File            ? "ID_Donnee_Document = :pID_Object"
                           : ATD == iTD_Archived_File ? "ID_Archive_Document = :pID_Object"
                                                      : Owner_Condition(ATD);
  Write_In_Transaction([&] { Run_Delete("Donnee_Document", sCondition, AID); });
}

void Delete_D_Archived_File(int32_t AID, int32_t ATD) {
  // Checked before the file values go: a wrong code deletes nothing.
  Check_Code(iTD_Archived_File, ATD, {iTD_Archived_File});
  // The file values are deleted on the main connection in their own nested transaction, before the
  // archived-files transaction begins.
  Delete_Donnee_Document(AID, ATD);
  DB_BeginTrans_Archived_Files();
  try {
    auto Query = Create_Query_Archived_Files();
    Query->Set_SQL("DELETE FROM D_Archived_File WHERE ID_D_Archived_File = :pID_Object");
    Set_Param_Integer(*Query, "pID_Object", AID, false);
    Exec_SQL(*Query, nullptr, true);
  } catch (...) {
    // Only the archived-files connection is rolled back here, and then the error is raised again.
    DB_RollbackTrans_Archived_Files();
    throw;
  }
  DB_CommitTrans_Archived_Files();
}
