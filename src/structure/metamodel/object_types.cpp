/*
 * Maps object types between their objects, the S_Object_Type table and XML, and deletes them
 * together with everything that depends on them. Reads from the database go by column position in
 * the query constructor, while writes go through Object_Type_Row, so the two must name the same
 * columns. Process names live in a string list, stored as one text joined by "<v>" in the database
 * and by "|" in XML. Write grants default rights to a newly added type and, on commit, ties its
 * in-memory attributes to the new identifier. Delete_Object_Type clears the dependants in one
 * transaction before removing the row itself.
 */
#include "structure/metamodel/object_types.h"

#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/row_description.h"
#include "foundation/xml/xml_helpers.h"
#include "platform/text/ustring.h"
#include "structure/metamodel/attributes.h"
#include "structure/metamodel/dependent_rows.h"
#include "structure/metamodel/metamodel_functions.h"
#include "structure/upward_calls.h"
#include "foundation/database/write_support.h"

namespace {
// Separators of the process names in the database and in XML.
constexpr char sProcesses_DB[] = "<v>";
constexpr char sProcesses_XML[] = "|";

void Split_Into(const std::string& AText, const std::string& ASeparator, TStringList& AList) {
  // Each separator becomes a line break, and the list takes the text line by line; for example,
  // "A<v>B" gives the two entries A and B.
  AList.Set_Text(String_Replace(AText, ASeparator, "\n"));
}

void Read_Processes(TS_Object_Type& AObject_Type, const TADOField& AField) {
  Split_Into(AField.AsString(), sProcesses_DB, *AObject_Type.SL_Process);
}
std::string Stored_Processes(const TS_Object_Type& AObject_Type) {
  return AObject_Type.SL_Process->Delimited_Text(sProcesses_DB);
}

// What a write stores. The structure load reads the type with the user's
// right among these columns, by the positions of TS_Object_Type(TADOQuery).
const TRow_Description<TS_Object_Type>& Object_Type_Row() {
  using T = TS_Object_Type;
  // Built once on the first call. The user's right, read at position 9 by the query constructor,
  // has no column here and is never written.
  static const TRow_Description<T> Row(
      "S_Object_Type", {Column<&T::sName>("sName", ckText),
                        Column<&T::ID_Parent>("ID_S_Object_Type_Parent", ckInteger, nrNot_Positive),
                        Column<&T::iOrder>("iOrder", ckInteger),
                        Column<&T::iIcon>("iIcon", ckInteger),
                        Column<&T::bFolder>("bFolder", ckFlag),
                        Column<&T::iType>("iType", ckInteger),
                        Column<&T::bDistinct_Names>("bDistinct_Names", ckFlag),
                        Column<&T::bVisible>("bVisible", ckFlag),
                        Column<&T::iTag>("iTag", ckInteger),
                        Column<&T::sDescription>("sDescription", ckText),
                        Column_Of<Read_Processes, Stored_Processes>("sProcesses", ckText)});
  return Row;
}

// The elements of the attributes under the parent, each followed by its own subtree.
void Add_Attribute_Children(TObjectList* AAttributes, int32_t AID_Parent, const IXML_Document& ADocument,
                            const TXML_Node& AElement, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                            bool AUse_RPath, int ADepth) {
  // Parents that loop back would never end.
  if (!AAttributes || AID_Parent <= 0 || ADepth > AAttributes->Count()) return;
  for (TObject* pObject : *AAttributes) {
    auto* p = dynamic_cast<TS_Attribute*>(pObject);
    if (!p || p->ID_Parent != AID_Parent) continue;
    TXML_Node Child = p->Add_XML_Node(ADocument, AElement, AVerbosity, ADir_Files, AUse_RPath, "");
    // Recursing right after each child keeps every subtree directly under its parent element.
    Add_Attribute_Children(AAttributes, p->ID, ADocument, Child, AVerbosity, ADir_Files, AUse_RPath, ADepth + 1);
  }
}
}  // namespace

TS_Object_Type::TS_Object_Type() { TD = iTD_Object_Type; }

TS_Object_Type::TS_Object_Type(const TS_Object_Type& AObject_Type)
    : TTree_Object(AObject_Type),
      iType(AObject_Type.iType),
      bDistinct_Names(AObject_Type.bDistinct_Names),
      iTag(AObject_Type.iTag),
      bVisible(AObject_Type.bVisible),
      sDescription(AObject_Type.sDescription) {
  // The processes are added to this object's own list, so the copy does not share the original's
  // list.
  SL_Process->AddStrings(*AObject_Type.SL_Process);
}

TS_Object_Type::TS_Object_Type(const TADOQuery& AQuery) : TS_Object_Type() {
  if (AQuery.Eof()) return;
  // The positions follow the order of the structure load's select, not Object_Type_Row; a column
  // added there must be read here at its place.
  ID = AQuery.Fields(0).AsInteger();
  sName = Field_Trimmed(AQuery.Fields(1));
  ID_Parent = AQuery.Fields(2).AsInteger();
  iOrder = AQuery.Fields(3).AsInteger();
  iIcon = AQuery.Fields(4).AsInteger();
  bFolder = AQuery.Fields(5).AsBoolean();
  iType = AQuery.Fields(6).AsInteger();
  bDistinct_Names = AQuery.Fields(7).AsBoolean();
  bVisible = AQuery.Fields(8).AsBoolean();
  iRight = static_cast<TDB_Right>(AQuery.Fields(9).AsInteger());
  iTag = static_cast<TObject_Type_Tag>(AQuery.Fields(10).AsInteger());
  sDescription = Field_Trimmed(AQuery.Fields(11));
  Split_Into(AQuery.Fields(12).AsString(), sProcesses_DB, *SL_Process);
  // Just loaded, so nothing is pending for a later Write.
  iAction = dbaNone;
}

TS_Object_Type::TS_Object_Type(const TXML_Node& ANode, const std::string& ADir_Files)
    : TTree_Object(ANode, ADir_Files) {
  // Set after the base constructor, since the default constructor is not used here.
  TD = iTD_Object_Type;
  iType = Get_XML_Attribute_Int(ANode, "iType", 0);
  bDistinct_Names = Get_XML_Attribute_Bool(ANode, "bDistinct_Names", false);
  // Missing attributes take these defaults; bVisible defaults to true, which is why Add_XML_Node
  // always writes it.
  bVisible = Get_XML_Attribute_Bool(ANode, "bVisible", true);
  iTag = static_cast<TObject_Type_Tag>(Get_XML_Attribute_Int(ANode, "iTag", ottNone));
  sDescription = Get_XML_Attribute_Str(ANode, "sDescription", "");
  Split_Into(Get_XML_Attribute_Str(ANode, "sProcesses", ""), sProcesses_XML, *SL_Process);
}

TS_Object_Type::~TS_Object_Type() { DB_Forget_Commit_Effects(this); }

TXML_Node TS_Object_Type::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                       TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                       const std::string& AName) {
  TXML_Node Element = TTree_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  // Other verbosities keep only what the base class wrote, without tabs or attributes.
  if (AVerbosity != xmlvComplete && AVerbosity != xmlvPartial) return Element;
  Set_XML_Attribute_Int(ADocument, Element, "iTag", false, iTag);
  Set_XML_Attribute_Int(ADocument, Element, "iType", false, iType);
  // Always written: the reader's default is true, so a left-out false would come back true.
  Set_XML_Attribute_Bool(ADocument, Element, "bVisible", true, bVisible);
  Set_XML_Attribute_Bool(ADocument, Element, "bDistinct_Names", false, bDistinct_Names);
  Set_XML_Attribute_Str(ADocument, Element, "sDescription", false, sDescription);
  Set_XML_Attribute_Str(ADocument, Element, "sProcesses", false, SL_Process->Delimited_Text(sProcesses_XML));
  // Tabs come from OL_Tab. Each tab is followed by the attributes under it from OL_Attribute, with
  // the loop guard starting at depth 0.
  for (TObject* pObject : *OL_Tab) {
    auto* pTab = dynamic_cast<TS_Attribute*>(pObject);
    if (!pTab) continue;
    TXML_Node Tab = pTab->Add_XML_Node(ADocument, Element, AVerbosity, ADir_Files, AUse_RPath, "");
    Add_Attribute_Children(OL_Attribute.get(), pTab->ID, ADocument, Tab, AVerbosity, ADir_Files, AUse_RPath, 0);
  }
  return Element;
}

TID_Object* TS_Object_Type::Copy() { return new TS_Object_Type(*this); }
std::string TS_Object_Type::Get_Hint() { return Object_Type_Hint(*this, TTree_Object::Get_Hint()); }
TObjectList* TS_Object_Type::Get_OL_Attribute() { return OL_Attribute.get(); }
TObjectList* TS_Object_Type::Get_OL_Tab() { return OL_Tab.get(); }
void TS_Object_Type::Set_Visible(bool AVisible) { bVisible = AVisible; }
bool TS_Object_Type::Get_Visible() { return bVisible; }
void TS_Object_Type::Set_Type(int32_t AType) { iType = AType; }
int32_t TS_Object_Type::Get_Type() { return iType; }
void TS_Object_Type::Set_Distinct_Names(bool ADistinct_Names) { bDistinct_Names = ADistinct_Names; }
bool TS_Object_Type::Get_Distinct_Names() { return bDistinct_Names; }
TObject_Type_Tag TS_Object_Type::Get_Tag() { return iTag; }
void TS_Object_Type::Set_Tag(TObject_Type_Tag ATag) { iTag = ATag; }
std::string TS_Object_Type::Get_Description() { return sDescription; }
void TS_Object_Type::Set_Description(const std::string& ADescription) { sDescription = ADescription; }
TStringList* TS_Object_Type::Get_SL_Process() { return SL_Process.get(); }

void TS_Object_Type::Write() {
  // Read before writing, so the callback acts on the action the write was started for.
  const bool bAdd = iAction == dbaAdd;
  Write_Row(
      Object_Type_Row(), *this, [](int32_t AID) { Delete_Object_Type(iTD_Object_Type, AID); },
      [this, bAdd](int32_t AID) {
        // Only a new object type gets default rights; updates change no rights.
        if (!bAdd) return;
        Grant_Default_Object_Type_Rights(AID);
        // Its attributes in memory belong to it from the commit on (they are not written).
        TObjectList* pAttributes = OL_Attribute.get();
        DB_On_Commit(this, [pAttributes, AID] {
          // Deferred to the commit, so a rolled-back insert leaves the attributes on their old
          // identifier.
          for (TObject* pObject : *pAttributes)
            if (auto* p = dynamic_cast<TS_Attribute*>(pObject)) p->ID_OT = AID;
        });
      });
}

void Delete_Object_Type(int32_t ATD, int32_t AID) {
  // Checked before the transaction opens, so a wrong code changes nothing.
  if (ATD != iTD_Object_Type) throw EDelete_Function(iTD_Object_Type, ATD);
  Write_In_Transaction([AID] {
    // Items that refer to the object type go first, then its attributes and objects, then its
    // rights and translations, and the S_Object_Type row last, all in one transaction.
    Structure_Upward_Calls().Delete_Exportations(iTD_Object_Type, AID);
    Structure_Upward_Calls().Delete_Attribute_Sets(iTD_Object_Type, AID);
    Structure_Upward_Calls().Delete_Extractions(iTD_Object_Type, AID);
    Structure_Upward_Calls().Delete_Model_Applications(iTD_Object_Type, AID);
    Structure_Upward_Calls().Delete_Requirement_Lists(iTD_Object_Type, AID);
    Structure_Upward_Calls().Delete_Choice_Guides(iTD_Object_Type, AID);
    Delete_Attribute(AID, iTD_Object_Type, false);
    Structure_Upward_Calls().Delete_Objects(iTD_Object_Type, AID);
    // Rights and translations of a deleted object type would still count.
    Delete_Rights_Of_Object_Type(AID);
    Delete_Translations_Of(iTD_Object_Type, " = :pID", AID);
    Delete_Row("S_Object_Type", AID, Get_Main_Connection(), true, nullptr);
  });
}

TS_Object_Type* Create_Object_Type() {
  auto* pObject_Type = new TS_Object_Type();
  // A new type starts with structure right, which Write does not store because Object_Type_Row has
  // no right column.
  pObject_Type->iRight = dbrStructure;
  return pObject_Type;
}
