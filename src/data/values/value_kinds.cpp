/*
 * Builds the registry of value kinds and answers questions against it. Each kind's entry comes
 * from the Kind template, which fills the constructor pointers from the class, registers its XML
 * constructor and pairs the class with its derived kinds for Holds. Lookups by code scan the kinds
 * in order and take the first whose codes contain that code. Lookups by value take the first kind
 * whose Holds accepts it. Delete_Stored_Values runs the delete routines in registration order
 * inside one write transaction.
 */
#include "data/values/value_kinds.h"

#include <algorithm>
#include <type_traits>

#include "data/data_state.h"
#include "data/values/data_values.h"
#include "data/values/link_values.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_vocabulary.h"
#include "lumden/data_files.h"
#include "data/tables/data_tables.h"
#include "data/objects/object_statements.h"
#include "foundation/database/write_support.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/login/translation.h"
#include "lumden/type_codes.h"
#include "platform/object_cast.h"
#include "platform/text/format.h"

namespace {
template <class TClass>
TD_Data* New_Empty() {
  return new TClass();
}
template <class TClass>
TD_Data* New_From_Row(const TADOQuery& AQuery) {
  // A class without a query constructor, such as a link, compiles to a null result here, so the
  // kind's New_From_Row returns nullptr.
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

// Of the class, and of none of the kinds derived from it.
template <class TClass, class... TDerived_Kinds>
bool Holds(TD_Data* AValue) {
  // For a URL value, the short-text kind (TD_Data_String with TD_Data_Text and TD_Data_URL) finds
  // a string that is also a URL and refuses it, so only the URL kind holds it.
  return Cast_To<TClass>(AValue) && !(Cast_To<TDerived_Kinds>(AValue) || ...);
}

// A kind of the class TClass; TDerived_Kinds are the classes derived from it
// that are kinds of their own.
template <class TClass, class... TDerived_Kinds>
TValue_Kind Kind(std::vector<int32_t> ACodes, const char* AClass, const char* ALabel, const char* ATable,
                 const char* AColumns, TValue_Delete_Routine ADelete) {
  // Every listed derived kind must derive from TClass; this is checked at compile time.
  static_assert((std::is_base_of_v<TClass, TDerived_Kinds> && ...));
  Register_XML_Class(AClass, New_From_XML<TClass>);
  // Complete is left nullptr in the aggregate and is set afterwards where a kind needs it, as for
  // tables.
  return {std::move(ACodes), AClass, ATable, AColumns, ADelete, New_Empty<TClass>, New_From_Row<TClass>,
          New_From_Web<TClass>, nullptr, Holds<TClass, TDerived_Kinds...>, ALabel};
}
}  // namespace

// For Donnee_Date this gives ID_Donnee_Date; an empty table gives an empty key.
std::string TValue_Kind::Key_Column() const { return *sTable ? Fmt("ID_%s", sTable) : std::string(); }

std::string TValue_Kind::XML_Element(int32_t ATD) const { return TD_To_XML_Tag(ATD); }

std::string TValue_Kind::Select_Row() const {
  if (!*sTable) return {};
  // Tables register no columns, so their row stops after the key.
  if (!*sColumns) return Fmt("SELECT ID_Entite, ID_Propriete_Entite, %s FROM %s", Key_Column(), sTable);
  // For booleans this gives "SELECT ID_Entite, ID_Propriete_Entite, ID_Donnee_Booleen, Valeur FROM
  // Donnee_Booleen".
  return Fmt("SELECT ID_Entite, ID_Propriete_Entite, %s, %s FROM %s", Key_Column(), sColumns, sTable);
}

const TValue_Kind* TValue_Kind_Registry::Find(int32_t ATD) const {
  // Returns the first kind, in registration order, whose codes contain ATD.
  for (const TValue_Kind& Kind : Kinds)
    if (std::find(Kind.Codes.begin(), Kind.Codes.end(), ATD) != Kind.Codes.end()) return &Kind;
  return nullptr;
}

// In the order an owner's values are deleted (Delete_Stored_Values).
void Register_Value_Kinds() {
  std::vector<TValue_Kind>& Kinds = Data_State().Value_Kinds.Kinds;
  // Clearing first makes a second call replace the kinds instead of appending duplicates.
  Kinds.clear();
  Kinds.push_back(Kind<TD_Data_Boolean>({iTD_Boolean}, "TD_Data_Boolean", Tr_Noop("Booléen"), "Donnee_Booleen",
                                        "Valeur", Delete_Donnee_Booleen));
  Kinds.push_back(Kind<TD_Data_Decimal>({iTD_Decimal, iTD_Single, iTD_Interval, iTD_Interval_Mean}, "TD_Data_Decimal",
                                        Tr_Noop("Numérique"), "Donnee_Point",
                                        "Valeur_Min, Valeur_Max, Valeur_Moyenne, ID_Unite", Delete_Donnee_Point));
  Kinds.push_back(Kind<TD_Data_Date>({iTD_Date, iTD_Date_Only, iTD_Date_Time}, "TD_Data_Date", Tr_Noop("Date"),
                                     "Donnee_Date", "Valeur", Delete_Donnee_Date));
  Kinds.push_back(Kind<TD_Data_Text>({iTD_Text}, "TD_Data_Text", Tr_Noop("Texte long"), "Donnee_Texte", "Valeur",
                                     Delete_Donnee_Texte));
  Kinds.push_back(Kind<TD_Data_String, TD_Data_Text, TD_Data_URL>({iTD_String, iTD_Email}, "TD_Data_String",
                                                                  Tr_Noop("Texte court"), "Donnee_Chaine", "Valeur",
                                                                  Delete_Donnee_Chaine));
  // Table values: the row is the table; its series and cells come in two
  // statements more, and go with their owners.
  Kinds.push_back(Kind<TD_Data_Table>({iTD_Table}, "TD_Data_Table", Tr_Noop("Tableau"), "Donnee_Tableau", "",
                                      Delete_Donnee_Tableau));
  // This must follow the push_back, since back() is only the table kind at this point.
  Kinds.back().Complete = Complete_Tables;
  Register_XML_Class("TD_Series", New_From_XML<TD_Series>);
  Kinds.push_back(Kind<TD_Data_File>({iTD_File}, "TD_Data_File", Tr_Noop("Fichier"), "Donnee_Document",
                                     "Visualisation_Document, Nom, ID_Archive_Document", Delete_Donnee_Document));
  Kinds.push_back(Kind<TD_Data_URL>({iTD_URL}, "TD_Data_URL", Tr_Noop("URL"), "Donnee_URL",
                                    "Valeur, Visualisation_URL", Delete_Donnee_URL));
  // The archived file inside a file value's element is read by its own constructor.
  Register_XML_Class("TD_Archived_File", New_From_XML<TD_Archived_File>);
  // Links live in Lien by link type: no table of their own, no row constructor.
  Kinds.push_back(Kind<TD_Data_Link>({iTD_Link, iTD_Enumeration, iTD_Forward, iTD_Backward, iTD_Both_Ways},
                                     "TD_Data_Link", Tr_Noop("Lien"), "", "", nullptr));
}

const TValue_Kind* Find_Value_Kind(int32_t ATD) { return Data_State().Value_Kinds.Find(ATD); }

const TValue_Kind* Kind_Of_Value(TD_Data* AValue) {
  // Returns the first kind whose Holds accepts the value; a long text or a URL is not claimed by
  // the short-text kind.
  for (const TValue_Kind& Kind : Data_State().Value_Kinds.Kinds)
    if (Kind.Holds(AValue)) return &Kind;
  return nullptr;
}

std::string Value_Table_Of(int32_t ATD) {
  const TValue_Kind* pKind = Find_Value_Kind(ATD);
  return pKind ? pKind->sTable : "";
}

int32_t Value_Family_Of(int32_t ATD) {
  const TValue_Kind* pKind = Find_Value_Kind(ATD);
  // For iTD_Single this gives iTD_Decimal, the first code of the decimal kind; an unknown code
  // maps to itself.
  return pKind ? pKind->Own_Code() : ATD;
}

std::vector<TValue_Table> Value_Tables_Of_Owners() {
  std::vector<TValue_Table> Tables;
  for (const TValue_Kind& Kind : Data_State().Value_Kinds.Kinds)
    if (Kind.Delete) Tables.push_back({Kind.sTable, Kind.Own_Code(), Kind.Delete});
  return Tables;
}

void Delete_Stored_Values(int32_t AID, int32_t ATD) {
  // Any other code throws before a transaction starts, so nothing is deleted.
  if (ATD != iTD_Object && ATD != iTD_Object_Type && ATD != iTD_Attribute) throw EDelete_Function(iTD_Object, ATD);
  // The table list is built before the transaction, from the registry as it stands.
  std::vector<TValue_Table> Tables = Value_Tables_Of_Owners();
  Write_In_Transaction([&] {
    // An object's links, both ways, go with its values.
    if (ATD == iTD_Object)
      Exec_Statement("DELETE FROM Lien WHERE ID_Entite_Source = :pID OR ID_Entite_Destination = :pID", {{"pID", AID}});
    // Each routine receives the owner's identifier and code, in registry order, after the links
    // are gone.
    for (const TValue_Table& Table : Tables) Table.Delete(AID, ATD);
  });
}
