/*
 * Holds what every stored value has in common: its object, attribute, key and pending action, plus
 * the helpers that the value kinds share. A value is built from an XML node, from a web field
 * string, or from a query row whose first three columns Read_Row_Base takes. XML output goes
 * through Write_XML on a DOM writer, except in the business view, which returns one shared "Att"
 * element per attribute for the kind to fill. Write_Value_Row turns the pending action into one
 * INSERT, UPDATE or DELETE on the kind's table, using statements kept per SQL text, then hands the
 * resulting key and action to Commit_Write.
 */
#include "data/values/data_values.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "data/data_state.h"
#include "data/values/value_attributes.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/database/db_session.h"
#include "foundation/database/kept_queries.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/helpers/web_fields.h"
#include "foundation/xml/xml_helpers.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"
#include "foundation/database/write_support.h"
#include "foundation/xml/xml_writer.h"

// Object and attribute start at 0 until the setters below fill them.
TD_Data::TD_Data() : ID_Object(0), ID_Attribute(0) {}
TD_Data::TD_Data(const TD_Data& AData) = default;

// A node without ID_Obj or ID_Att gives 0 for it; the base class reads its own attributes first.
TD_Data::TD_Data(const TXML_Node& ANode, const std::string& ADir_Files)
    : TID_Object(ANode, ADir_Files),
      ID_Object(Get_XML_Attribute_Int(ANode, "ID_Obj", 0)),
      ID_Attribute(Get_XML_Attribute_Int(ANode, "ID_Att", 0)) {}

// Fields 4 and 5 of the web string are the object and the attribute; the base class reads the same
// string before this.
TD_Data::TD_Data(const std::string& AWEB_String) : TID_Object(AWEB_String) {
  TWeb_Fields Fields(AWEB_String);
  ID_Object = Fields.Integer(4);
  ID_Attribute = Fields.Integer(5);
}

// Commit_Write hands this value to the outermost commit; forgetting it here keeps a commit that
// comes after the value's destruction from reaching it.
TD_Data::~TD_Data() { DB_Forget_Commit_Effects(this); }

TXML_Node TD_Data::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                const std::string& AName) {
  // The business view skips Write_XML: it returns the attribute's shared element with no content,
  // and the kind's Add_XML_Node fills it.
  if (AVerbosity == xmlvBusiness_View) return Business_View_Element(ADocument, ANode_Parent);
  TXML_DOM_Writer Out(ADocument, ANode_Parent);
  // The qualified call writes only the base attributes, even for a kind that overrides Write_XML.
  TD_Data::Write_XML(Out, AVerbosity, ADir_Files, AUse_RPath, AName);
  return Out.Element();
}

void TD_Data::Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                        bool AUse_RPath, const std::string& AName) {
  TID_Object::Write_XML(AOut, AVerbosity, ADir_Files, AUse_RPath, AName);
  // ID_Att is written in complete and partial output, and in values-only output only when
  // Value_Attribute_List gives false for the attribute; ID_Obj is written only in complete output.
  if (AVerbosity == xmlvComplete || AVerbosity == xmlvPartial ||
      (AVerbosity == xmlvOnlyValues && !Value_Attribute_List(ID_Attribute)))
    Set_XML_Attribute_Int(AOut, "ID_Att", false, ID_Attribute);
  if (AVerbosity == xmlvComplete) Set_XML_Attribute_Int(AOut, "ID_Obj", false, ID_Object);
}

TXML_Node TD_Data::Business_View_Element(const IXML_Document& ADocument, const TXML_Node& ANode_Parent) {
  // Example: for two values of one attribute under one parent, the first call adds the "Att"
  // element and the second finds it by sName and returns it, so both values' text lands in one
  // element.
  std::string sName = Value_Attribute_Name(ID_Attribute);
  // Every value of one attribute under one parent shares one element: the
  // name is compared in C++, so no quote in it can change the selection.
  for (const TXML_Node& Child : ANode_Parent.Child_Elements())
    if (Child.Base_Name() == "Att" && Get_XML_Attribute_Str(Child, "sName", "") == sName) return Child;
  TXML_Node Element;
  Add_XML_Child(ADocument, ANode_Parent, "Att", Element, XML_Parent_Namespace);
  Set_XML_Attribute_Str(ADocument, Element, "sName", true, sName);
  return Element;
}

void TD_Data::Read_Row_Base(const TADOQuery& AQuery) {
  // Columns 0 to 2 of every value row are object, attribute and key; the kinds read their own
  // columns from 3 on.
  ID_Object = AQuery.Fields(0).AsInteger();
  ID_Attribute = AQuery.Fields(1).AsInteger();
  ID = AQuery.Fields(2).AsInteger();
  // A row just read matches the database, so nothing is pending.
  iAction = dbaNone;
}

bool TD_Data::SameValue(TD_Data* AData, bool ACompare_IDs) {
  // Each kind has first checked that AData is of its class or derived from it.
  if (!AData) return false;
  // The key (ID) is never compared here; object and attribute are compared only when asked.
  if (ACompare_IDs && (AData->ID_Attribute != ID_Attribute || AData->ID_Object != ID_Object)) return false;
  // Two values match only if both or neither are marked for deletion; each kind then compares its
  // own content.
  return (AData->iAction == dbaDel) == (iAction == dbaDel);
}

void TD_Data::Set_ID_Object(int32_t AID_Object) { ID_Object = AID_Object; }
int32_t TD_Data::Get_ID_Object() { return ID_Object; }
void TD_Data::Set_ID_Attribute(int32_t AID_Attribute) { ID_Attribute = AID_Attribute; }
int32_t TD_Data::Get_ID_Attribute() { return ID_Attribute; }
std::string TD_Data::ToString(bool, bool, TObjectList*) { return {}; }

// --- shared by the kinds

void TBusiness_Text::operator()(const TXML_Node& AElement) const {
  Set_XML_Text(AElement, Value.ToString(true, false, nullptr), true, "|");
}

void Mark_For_Deletion(TD_Data& AValue) {
  AValue.Set_Action(dbaNone);
  AValue.Set_Action(dbaDel);
}

double Row_Float(const TADOQuery& AQuery, int AIndex) { return Field_Float(AQuery.Fields(AIndex)); }

bool Row_Bool(const TADOQuery& AQuery, int AIndex) {
  const TADOField& Field = AQuery.Fields(AIndex);
  return !Field.IsNull() && Field.AsInteger() != 0;
}

// Each distinct SQL text has one kept query, and a later call with the same text returns that same
// query, so every caller binds all its parameters again before running it.
TADOQuery& Value_Statement(const std::string& ASQL) { return Kept_Query_In(Data_State().Value_Statements, ASQL); }

void Write_Value_Row(TD_Data& AValue, const char* ATable, std::initializer_list<const char*> AColumns,
                     const std::function<void(TADOQuery&)>& ABind) {
  const std::string sTable(ATable);
  // The row is the value's own only with its object and attribute (built
  // only for a modification or a deletion: an insertion runs once per value
  // of a large write).
  const auto Own_Row = [&] {
    // The table name also gives the key column: with ATable "Donnee_Point" the key column is
    // ID_Donnee_Point.
    return " WHERE ID_" + sTable + " = :pID AND ID_Entite = :pID_Entite AND ID_Propriete_Entite = :pID_Propriete_Entite";
  };
  // The statement and Commit_Write run inside one nested transaction; a throw from any statement
  // leaves before Commit_Write runs.
  Write_In_Transaction([&] {
    // This stays the current key for a modification, a deletion or no action; only an insertion
    // replaces it.
    int32_t iID = AValue.ID;
    auto Bind_Own_Row = [&](TADOQuery& AQuery) {
      Set_Param_Integer(AQuery, "pID", AValue.ID, false);
      Set_Param_Integer(AQuery, "pID_Entite", AValue.ID_Object, false);
      Set_Param_Integer(AQuery, "pID_Propriete_Entite", AValue.ID_Attribute, false);
    };
    switch (AValue.iAction) {
      case dbaAdd: {
        // Built by appending: this runs once per value of a large write.
        std::string sSQL;
        sSQL.reserve(160);
        // Example with columns {Valeur_Min, Valeur_Max}: INSERT INTO Donnee_Point (ID_Entite,
        // ID_Propriete_Entite, Valeur_Min, Valeur_Max) VALUES (:pID_Entite, :pID_Propriete_Entite,
        // :pValeur_Min, :pValeur_Max).
        sSQL.append("INSERT INTO ").append(sTable).append(" (ID_Entite, ID_Propriete_Entite");
        for (const char* sColumn : AColumns) sSQL.append(", ").append(sColumn);
        sSQL.append(") VALUES (:pID_Entite, :pID_Propriete_Entite");
        for (const char* sColumn : AColumns) sSQL.append(", :p").append(sColumn);
        sSQL.append(")");
        // SQL Server and Oracle return the key through a clause added to the text: a statement of its own.
        const TDB_Type iKind = Connection_Kind(Get_Main_Connection());
        // This query is owned here and freed at the end of the case, not kept among the value
        // statements.
        std::unique_ptr<TADOQuery> Own;
        if (iKind == dbtSQLServer || iKind == dbtORACLE) {
          Own = Create_Query();
          Own->Set_SQL(sSQL);
        }
        TADOQuery& Query = Own ? *Own : Value_Statement(sSQL);
        Set_Param_Integer(Query, "pID_Entite", AValue.ID_Object, false);
        Set_Param_Integer(Query, "pID_Propriete_Entite", AValue.ID_Attribute, false);
        // ABind must bind one ":p" + column parameter for every column given.
        ABind(Query);
        iID = Exec_Insert_Get_ID(Query, sTable);
        break;
      }
      case dbaModif: {
        std::string sSet;
        for (const char* sColumn : AColumns)
          sSet.append(sSet.empty() ? "" : ", ").append(sColumn).append(" = :p").append(sColumn);
        TADOQuery& Query = Value_Statement("UPDATE " + sTable + " SET " + sSet + Own_Row());
        ABind(Query);
        Bind_Own_Row(Query);
        // No row matched the key, object and attribute together.
        if (Exec_SQL(Query, nullptr, true) == 0)
          throw EDev("Write", Fmt("The row %d of %s is not a value of the object %d for the attribute %d.", AValue.ID,
                                  sTable, AValue.ID_Object, AValue.ID_Attribute));
        break;
      }
      case dbaDel: {
        TADOQuery& Query = Value_Statement("DELETE FROM " + sTable + Own_Row());
        Bind_Own_Row(Query);
        // Unlike a modification, a deletion that finds no row raises no error.
        Exec_SQL(Query, nullptr, true);
        break;
      }
      // No statement runs, but the commit below still runs with the unchanged key.
      case dbaNone: break;
    }
    // Action_After_Write gives the action the value takes once written; that action and the key
    // reach the value only when the outermost transaction commits.
    Commit_Write(&AValue, iID, Action_After_Write(AValue.iAction));
  });
}
