// Reading one object, and the plain questions about one row.
#include <memory>
#include <string>

#include "data/objects/object_kinds.h"
#include "data/objects/object_sql.h"
#include "data/objects/object_type_lookup.h"
#include "data/objects/objects.h"
#include "foundation/database/kept_queries.h"
#include "foundation/database/query_layer.h"
#include "platform/text/ustring.h"

namespace {
// The query opened with the object's identifier bound.
std::unique_ptr<TADOQuery> Open_With_ID(const std::string& ASQL, int32_t AID) {
  // Each call makes a new query and opens it, and the caller owns it; the statement must name
  // :pID_Object.
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Set_Param_Integer(*Query, "pID_Object", AID, false);
  Query->Open();
  return Query;
}

// The query is released at the end of this expression; the result is true when at least one row
// matches.
bool Has_Row(const std::string& ASQL, int32_t AID) { return !Open_With_ID(ASQL, AID)->Eof(); }
}  // namespace

void Apply_Object_Type(TS_Object& AObject) { TObject_Type_Run().Apply(AObject); }

TS_Object* Create_Object(int32_t AID_Object, int32_t AKind, TObject_Tag ATag) {
  const char* const sFunction = "Create_Object";
  // A negative identifier names an object not written yet: no row to read.
  if ((AID_Object == 0 && ATag == otNone) || AID_Object < 0) return New_Empty_Object(AKind, sFunction).release();
  Check_Object_Kind_From_Rows(AKind, sFunction);
  std::string sSQL = std::string("SELECT ") + sObject_Columns + " FROM " + Rights_Join("Entite") + " WHERE " +
                     sUser_Condition;
  if (AID_Object != 0) sSQL += " AND Entite.ID_Entite = :pID_Object";
  if (ATag != otNone) sSQL += " AND Entite.iTag = :piTag";
  sSQL += sObject_Group_By;
  // With identifier 0 and a tag, several rows can match, so ordering by identifier makes the first
  // row the lowest tagged object the user can read.
  if (AID_Object == 0) sSQL += " ORDER BY Entite.ID_Entite";
  auto Query = Create_Query();
  Query->Set_SQL(sSQL);
  Bind_Active_User(*Query);
  if (AID_Object != 0) Set_Param_Integer(*Query, "pID_Object", AID_Object, false);
  if (ATag != otNone) Set_Param_Integer(*Query, "piTag", ATag, false);
  Query->Open();
  std::unique_ptr<TS_Object> Object = New_Object_From_Row(AKind, *Query, sFunction);
  // The object type is applied only when the object read has a nonzero identifier.
  if (Object->ID != 0) Apply_Object_Type(*Object);
  return Object.release();
}

std::string Get_Object_Name(int32_t AID_Object) {
  auto Query = Open_With_ID("SELECT Nom FROM Entite WHERE ID_Entite = :pID_Object", AID_Object);
  // A missing object gives an empty name; a found name is trimmed.
  return Query->Eof() ? "" : Trim(Query->Fields(0).AsString());
}

int32_t Get_Object_ID_OT(int32_t AID_Object) {
  auto Query = Open_With_ID("SELECT ID_Type_Entite FROM Entite WHERE ID_Entite = :pID_Object", AID_Object);
  return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
}

int32_t Get_Object_ID_Parent(int32_t AID_Object) {
  // Kept across calls: every creation under a parent reads it.
  TADOQuery& Query = Kept_Query("SELECT ID_Pere FROM Entite WHERE ID_Entite = :pID_Object");
  Set_Param_Integer(Query, "pID_Object", AID_Object, false);
  Query.Open();
  // A missing row gives -1, so a caller can tell it from a parent value of 0.
  const int32_t iParent = Query.Eof() ? -1 : Query.Fields(0).AsInteger();
  Query.Close();
  return iParent;
}

bool Get_Object_Folder(int32_t AID_Object) {
  auto Query = Open_With_ID("SELECT Dossier FROM Entite WHERE ID_Entite = :pID_Object", AID_Object);
  // A missing object and a false flag both give false.
  return !Query->Eof() && Query->Fields(0).AsBoolean();
}

int32_t Get_Object_Icon(int32_t AID_Object) {
  auto Query = Open_With_ID(
      "SELECT S_Object_Type.iIcon FROM Entite INNER JOIN S_Object_Type ON S_Object_Type.ID_S_Object_Type = "
      "Entite.ID_Type_Entite WHERE Entite.ID_Entite = :pID_Object",
      AID_Object);
  // The inner join also gives -1 when the object's type has no S_Object_Type row.
  return Query->Eof() ? -1 : Query->Fields(0).AsInteger();
}

std::string Get_Object_Hint(int32_t AID_Object) {
  // The read goes through Create_Object and so through the user's rights; an object whose
  // identifier comes back as 0 gets an empty hint.
  std::unique_ptr<TS_Object> Object(Create_Object(AID_Object, iTD_Object, otNone));
  return Object->ID == 0 ? "" : Object->Get_Hint();
}

bool Check_Object_Existence(int32_t AID_Object, bool AIgnore_Rights, bool ARaise, const std::string& AName) {
  // A non-positive identifier is reported missing without a query and without raising, even when
  // ARaise is set.
  if (AID_Object <= 0) return false;
  bool bExists = false;
  if (AIgnore_Rights) {
    bExists = Has_Row("SELECT ID_Entite FROM Entite WHERE ID_Entite = :pID_Object", AID_Object);
  } else {
    auto Query = Create_Query();
    Query->Set_SQL("SELECT Entite.ID_Entite FROM " + Rights_Join("Entite") + " WHERE Entite.ID_Entite = :pID_Object AND " +
                   sUser_Condition);
    Set_Param_Integer(*Query, "pID_Object", AID_Object, false);
    Bind_Active_User(*Query);
    Query->Open();
    bExists = !Query->Eof();
  }
  // Only when ARaise is set does a missing object throw, with AName given to the error.
  if (!bExists && ARaise) throw EObject_Not_Found(AID_Object, AName);
  return bExists;
}

bool Get_Existence_Donnees_apd_ID_E(int32_t AID_Object) {
  if (AID_Object <= 0) return false;
  // Each table is a separate query, and the search stops at the first table with a row for the
  // object.
  for (const char* sTable : {"Donnee_Chaine", "Donnee_URL", "Donnee_Texte", "Donnee_Booleen", "Donnee_Point",
                             "Donnee_Tableau", "Donnee_Document", "Donnee_Date"})
    if (Has_Row(std::string("SELECT ID_Entite FROM ") + sTable + " WHERE ID_Entite = :pID_Object", AID_Object))
      return true;
  // Links count in either direction, source or destination.
  return Has_Row(
      "SELECT ID_Lien FROM Lien WHERE ID_Entite_Source = :pID_Object OR ID_Entite_Destination = :pID_Object",
      AID_Object);
}

int32_t Get_Object_Nb_Children(int32_t AID_Parent, int32_t AID_OT, bool ARecursive, bool AWith_Folders) {
  // The trash counts as a tree parent although its identifier is not positive.
  const bool bTree_Parent = AID_Parent > 0 || AID_Parent == iID_Trash;
  if (bTree_Parent && ARecursive) {
    TScoped_Object_Table Table;
    // The count is the number of rows that the rights-checked walk inserts into the scoped table,
    // which is dropped when this block ends.
    return Fill_Object_Table_From_Parent(Table.sName, AID_Parent, true, true, nullptr, AID_OT);
  }
  // Plain counts of rows, without a right check.
  std::string sSQL = "SELECT COUNT(*) FROM Entite WHERE 1 = 1";
  // Without a tree parent and with ARecursive, no parent condition is added. For example (0, 5,
  // true, true) counts every object of type 5, while (0, 5, false, true) counts only roots of type
  // 5.
  if (bTree_Parent || !ARecursive)
    sSQL += AID_Parent == 0 ? std::string(" AND ") + sRoot_Condition : " AND Entite.ID_Pere = :pID_Parent";
  if (AID_OT > 0) sSQL += " AND Entite.ID_Type_Entite = :pID_OT";
  if (!AWith_Folders) sSQL += " AND (Entite.Dossier = 0 OR Entite.Dossier IS NULL)";
  auto Query = Create_Query();
  Query->Set_SQL(sSQL);
  // The parameter exists only when the parent condition was added and is not the root condition.
  if (Query->Has_Param("pID_Parent")) Set_Param_Integer(*Query, "pID_Parent", AID_Parent, false);
  if (AID_OT > 0) Set_Param_Integer(*Query, "pID_OT", AID_OT, false);
  Query->Open();
  return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
}
