// Object names: the forbidden sequences, uniqueness within an object type,
// and the lookup by name. Names are compared byte for byte in C++ after the
// database's own comparison (which on MariaDB ignores case and trailing
// blanks), so both backends give the same answer.
#include <string>

#include "data/objects/object_type_lookup.h"
#include "data/objects/objects.h"
#include "foundation/database/query_layer.h"
#include "foundation/helpers/text_helpers.h"
#include "platform/text/format.h"
#include "platform/text/ustring.h"

namespace {
std::string Normalised_Name(const std::string& AName) {
  std::string s = String_Replace(AName, "|", " ");
  s = String_Replace(s, "||", " ");
  s = String_Replace(s, ";", " ");
  s = String_Replace(s, "<v>", "");
  return Trim(s);
}

// Whether another object of the type, outside the trash's roots, bears exactly the name.
bool Name_Taken(const std::string& AName, int32_t AID_OT, int32_t AID_Object) {
  auto Query = Create_Query();
  Query->Set_SQL(
      "SELECT Nom FROM Entite WHERE (ID_Pere <> -1000 OR ID_Pere IS NULL) AND ID_Type_Entite = :pID_OT AND "
      "Nom = :pName AND ID_Entite <> :pID_Object");
  Set_Param_Integer(*Query, "pID_OT", AID_OT, false);
  Set_Param_String(*Query, "pName", AName);
  Set_Param_Integer(*Query, "pID_Object", AID_Object, false);
  for (Query->Open(); !Query->Eof(); Query->Next())
    if (Query->Fields(0).AsString() == AName) return true;
  return false;
}
}  // namespace

std::string Search_Text(const std::string& AText) {
  std::string s = AText;
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return Remove_Accents(s);
}

void Check_Object_Name(const std::string& AName, int32_t AID_OT, int32_t AID_Object, std::string& AResult,
                       bool AStrict) {
  const std::string sTrimmed = Trim(AName);
  const std::string sNormalised = Normalised_Name(AName);
  if (AStrict && sNormalised != sTrimmed) throw EObject_Name_Incorrect(sTrimmed);
  // An empty name is refused before it could become a numbered one.
  if (sNormalised.empty()) throw EObject_Empty_Name();
  std::string sCandidate = sNormalised;
  if (OT_Requires_Distinct_Names(AID_OT)) {
    for (int iCounter = 1; Name_Taken(sCandidate, AID_OT, AID_Object); ++iCounter) {
      if (AStrict) throw EObject_Name_Already_Used(sCandidate);
      sCandidate = Fmt("%s%d", sNormalised, iCounter);
    }
  }
  AResult = sCandidate;
}

int32_t Get_ID_Object_From_Name(const std::string& AName, int32_t AID_OT, int32_t AID_Parent) {
  std::string sSQL = "SELECT ID_Entite, Nom FROM Entite WHERE Nom = :pName";
  if (AID_OT > 0) sSQL += " AND ID_Type_Entite = :pID_OT";
  if (AID_Parent == 0)
    sSQL += " AND (ID_Pere = 0 OR ID_Pere IS NULL)";
  else if (AID_Parent != -1)
    sSQL += " AND ID_Pere = :pID_Parent";
  sSQL += " ORDER BY ID_Entite";
  auto Query = Create_Query();
  Query->Set_SQL(sSQL);
  Set_Param_String(*Query, "pName", AName);
  if (AID_OT > 0) Set_Param_Integer(*Query, "pID_OT", AID_OT, false);
  if (Query->Has_Param("pID_Parent")) Set_Param_Integer(*Query, "pID_Parent", AID_Parent, false);
  for (Query->Open(); !Query->Eof(); Query->Next())
    if (Query->Fields(1).AsString() == AName) return Query->Fields(0).AsInteger();
  return 0;
}
