/*
 * Implements TS_Object: building it with defaults, from a query row, from another object or from
 * an XML node, then writing it to XML, composing its hint and copying fields. Fill_From_Query
 * reads columns 0 to 10 by position (identifier, name, type, parent, folder flag, parent flag,
 * creation date, owner, right, order, tag), so the query feeding it must keep that column order.
 * Add_XML_Node wraps a DOM writer around Write_XML, so node saves and streamed saves share one
 * writing path. The destructor drops any commit effects still registered for the object.
 */
#include "data/objects/objects.h"

#include <cmath>
#include <limits>

#include "data/objects/object_type_lookup.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/login/translation.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/xml/xml_writer.h"
#include "platform/text/date_format.h"
#include "platform/text/date_time.h"
#include "platform/text/format.h"
#include "platform/text/ustring.h"

namespace {
// The name of the user's object that owns the objects it created; "" when the
// owner stands for no user.
std::string Owner_User_Name(int32_t AID_Owner) {
  // An owner of zero or less returns "" without running a query.
  if (AID_Owner <= 0) return "";
  auto Query = Create_Query();
  Query->Set_SQL(
      "SELECT Entite.Nom FROM RM_User INNER JOIN Entite ON Entite.ID_Entite = RM_User.ID_S_Object "
      "WHERE RM_User.ID_S_Object = :pID_Owner");
  Set_Param_Integer(*Query, "pID_Owner", AID_Owner, false);
  Query->Open();
  // No row, because the owner is not a user's object, also gives "", so Get_Hint uses the sentence
  // without an owner.
  return Query->Eof() ? "" : Trim(Query->Fields(0).AsString());
}
}  // namespace

// Only the default constructor reads the current date; the query constructor takes it from the
// row.
TS_Object::TS_Object() : ID_OT(0), fDate_Creation(Date()), ID_Object_Owner(0), iTag(otNone) { TD = iTD_Object; }

// The row gives the creation date: the clock is not read for each object of a list.
TS_Object::TS_Object(const TADOQuery& AQuery) : ID_OT(0), fDate_Creation(0), ID_Object_Owner(0), iTag(otNone) {
  TD = iTD_Object;
  // An empty result falls back to the default constructor's date and leaves the other fields at
  // their initial values.
  if (AQuery.Eof())
    fDate_Creation = Date();
  else
    Fill_From_Query(AQuery);
}

TS_Object::TS_Object(TS_Object* AObject) : TS_Object() {
  if (AObject) Copy_From(AObject);
}

TS_Object::TS_Object(const TS_Object& AObject) = default;

// Missing attributes fall back to type 0, owner 0 and otNone, and the date to NaN rather than
// today, so Get_Hint leaves out the creation sentence.
TS_Object::TS_Object(const TXML_Node& ANode, const std::string& ADir_Files)
    : TTree_Object(ANode, ADir_Files),
      ID_OT(Get_XML_Attribute_Int(ANode, "ID_OT", 0)),
      fDate_Creation(Get_XML_Attribute_Float(ANode, "fDate", std::numeric_limits<double>::quiet_NaN())),
      ID_Object_Owner(Get_XML_Attribute_Int(ANode, "ID_Obj_Owner", 0)),
      iTag(static_cast<TObject_Tag>(Get_XML_Attribute_Int(ANode, "iTag", otNone))) {}

// Removes the callbacks registered through DB_On_Commit for this object, such as the name set
// after a model application.
TS_Object::~TS_Object() { DB_Forget_Commit_Effects(this); }

TXML_Node TS_Object::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                  TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                  const std::string& AName) {
  TXML_DOM_Writer Out(ADocument, ANode_Parent);
  // The qualified call writes only TS_Object's attributes, even when a subclass overrides
  // Write_XML.
  TS_Object::Write_XML(Out, AVerbosity, ADir_Files, AUse_RPath, AName);
  return Out.Element();
}

void TS_Object::Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                          bool AUse_RPath, const std::string& AName) {
  TTree_Object::Write_XML(AOut, AVerbosity, ADir_Files, AUse_RPath, AName);
  // Type, date and owner are written only at complete verbosity; lower levels keep the tree
  // object's attributes alone.
  if (AVerbosity == xmlvComplete) {
    Set_XML_Attribute_Int(AOut, "ID_OT", false, ID_OT);
    Set_XML_Attribute_Float(AOut, "fDate", false, fDate_Creation);
    Set_XML_Attribute_Int(AOut, "ID_Obj_Owner", false, ID_Object_Owner);
  }
}

TID_Object* TS_Object::Copy() { return new TS_Object(this); }

std::string TS_Object::Get_Hint() {
  std::string sHint = TNamed_Object::Get_Hint();
  if (ID_OT > 0) sHint += "\r\n" + Fmt(Tr("Type d'Entités : %s."), OT_Name(ID_OT));
  // A NaN or zero date fails this test, so no creation line is added.
  if (fDate_Creation > 0) {
    const std::string sDate = Format_DateTime(FormatSettings().ShortDateFormat, fDate_Creation);
    const std::string sOwner = Owner_User_Name(ID_Object_Owner);
    sHint += "\r\n" + (sOwner.empty() ? Fmt(Tr("Créée le %s."), sDate) : Fmt(Tr("Créée le %s par %s."), sDate, sOwner));
  }
  return sHint;
}

void TS_Object::Set_Folder(bool AFolder) {
  TTree_Object::Set_Folder(AFolder);
  // The trash keeps its icon; any other object gets 0 as a folder, otherwise its type's icon.
  if (ID != iID_Trash) iIcon = AFolder ? 0 : OT_Icon(ID_OT);
}

void TS_Object::Set_ID_OT(int32_t AID_OT) { ID_OT = AID_OT; }
int32_t TS_Object::Get_ID_OT() { return ID_OT; }
TDateTime TS_Object::Get_fDate_Creation() { return fDate_Creation; }
int32_t TS_Object::Get_ID_Object_Owner() { return ID_Object_Owner; }
TObject_Tag TS_Object::Get_Tag() { return iTag; }

void TS_Object::Fill_From_Query(const TADOQuery& AQuery) {
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  sName = Trim(AQuery.Fields(1).AsString());
  ID_OT = AQuery.Fields(2).AsInteger();
  ID_Parent = AQuery.Fields(3).AsInteger();
  bFolder = AQuery.Fields(4).AsBoolean();
  bParent = AQuery.Fields(5).AsBoolean();
  const TADOField Date_Field = AQuery.Fields(6);
  // A null date becomes NaN, which Get_Hint skips.
  fDate_Creation = Date_Field.IsNull() ? std::numeric_limits<double>::quiet_NaN() : Date_Field.AsDateTime();
  ID_Object_Owner = AQuery.Fields(7).AsInteger();
  iRight = static_cast<TDB_Right>(AQuery.Fields(8).AsInteger());
  iOrder = AQuery.Fields(9).AsInteger();
  iTag = static_cast<TObject_Tag>(AQuery.Fields(10).AsInteger());
  // The row reflects what is already stored, so no pending database action is set.
  iAction = dbaNone;
}

void TS_Object::Copy_From(TS_Object* AObject) {
  // A null source or a copy onto itself changes nothing.
  if (!AObject || AObject == this) return;
  // The tree object's values; the class's own type code stays.
  ID = AObject->ID;
  iRight = AObject->iRight;
  iAction = AObject->iAction;
  sName = AObject->sName;
  iOrder = AObject->iOrder;
  ID_Parent = AObject->ID_Parent;
  bParent = AObject->bParent;
  bFolder = AObject->bFolder;
  iIcon = AObject->iIcon;
  ID_OT = AObject->Get_ID_OT();
  ID_Object_Owner = AObject->Get_ID_Object_Owner();
  fDate_Creation = AObject->fDate_Creation;
  iTag = AObject->iTag;
}
