#include "data/values/value_kinds.h"

#include <algorithm>
#include <type_traits>

#include "data/data_state.h"
#include "data/values/data_values.h"
#include "data/values/link_values.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_vocabulary.h"
#include "lumden/data_files.h"
#include "platform/text/format.h"

namespace {
template <class TClass>
TD_Data* New_Empty() {
  return new TClass();
}
template <class TClass>
TD_Data* New_From_Row(const TADOQuery& AQuery) {
  if constexpr (std::is_constructible_v<TClass, const TADOQuery&>)
    return new TClass(AQuery);
  else
    return nullptr;
}
template <class TClass>
TD_Data* New_From_Web(const std::string& AWEB_String) {
  if constexpr (std::is_constructible_v<TClass, const std::string&>)
    return new TClass(AWEB_String);
  else
    return nullptr;
}
template <class TClass>
TID_Object* New_From_XML(const TXML_Node& ANode, const std::string& ADir_Files) {
  return new TClass(ANode, ADir_Files);
}

template <class TClass>
TValue_Kind Kind(std::vector<int32_t> ACodes, const char* AClass, const char* ATable, const char* AColumns,
                 TValue_Delete_Routine ADelete) {
  Register_XML_Class(AClass, New_From_XML<TClass>);
  return {std::move(ACodes), AClass, ATable, AColumns, ADelete, New_Empty<TClass>, New_From_Row<TClass>,
          New_From_Web<TClass>};
}
}  // namespace

std::string TValue_Kind::Key_Column() const { return *sTable ? Fmt("ID_%s", sTable) : std::string(); }

std::string TValue_Kind::XML_Element(int32_t ATD) const { return TD_To_XML_Tag(ATD); }

std::string TValue_Kind::Select_Row() const {
  if (!*sTable) return {};
  return Fmt("SELECT ID_Entite, ID_Propriete_Entite, %s, %s FROM %s", Key_Column(), sColumns, sTable);
}

const TValue_Kind* TValue_Kind_Registry::Find(int32_t ATD) const {
  for (const TValue_Kind& Kind : Kinds)
    if (std::find(Kind.Codes.begin(), Kind.Codes.end(), ATD) != Kind.Codes.end()) return &Kind;
  return nullptr;
}

void Register_Value_Kinds() {
  std::vector<TValue_Kind>& Kinds = Data_State().Value_Kinds.Kinds;
  Kinds.clear();
  Kinds.push_back(Kind<TD_Data_Boolean>({1}, "TD_Data_Boolean", "Donnee_Booleen", "Valeur", Delete_Donnee_Booleen));
  Kinds.push_back(Kind<TD_Data_String>({3, 110}, "TD_Data_String", "Donnee_Chaine", "Valeur", Delete_Donnee_Chaine));
  Kinds.push_back(Kind<TD_Data_Decimal>({5, 50, 51, 52}, "TD_Data_Decimal", "Donnee_Point",
                                        "Valeur_Min, Valeur_Max, Valeur_Moyenne, ID_Unite", Delete_Donnee_Point));
  Kinds.push_back(Kind<TD_Data_Text>({9}, "TD_Data_Text", "Donnee_Texte", "Valeur", Delete_Donnee_Texte));
  Kinds.push_back(Kind<TD_Data_Date>({8, 80, 81}, "TD_Data_Date", "Donnee_Date", "Valeur", Delete_Donnee_Date));
  Kinds.push_back(
      Kind<TD_Data_URL>({111}, "TD_Data_URL", "Donnee_URL", "Valeur, Visualisation_URL", Delete_Donnee_URL));
  Kinds.push_back(Kind<TD_Data_File>({100}, "TD_Data_File", "Donnee_Document",
                                     "Visualisation_Document, Nom, ID_Archive_Document", Delete_Donnee_Document));
  // The archived file inside a file value's element is read by its own constructor.
  Register_XML_Class("TD_Archived_File", New_From_XML<TD_Archived_File>);
  // Links live in Lien by link type: no table of their own, no row constructor.
  Kinds.push_back(Kind<TD_Data_Link>({12, 4, 121, 122, 123}, "TD_Data_Link", "", "", nullptr));
}

const TValue_Kind* Find_Value_Kind(int32_t ATD) { return Data_State().Value_Kinds.Find(ATD); }
