/*
 * Implements the data-object chain used in object lists and trees. TID_Object carries an ID, a
 * type code (TD), a right and a pending database action. TNamed_Object adds a name and an order,
 * and TTree_Object adds a parent ID, flags and an icon. Each level reads itself from an XML node
 * and writes itself through a TXML_Writer by first calling the level above, so the attributes
 * build up from ID and TD outward. Names and XML element names pass through callbacks kept in
 * Foundation_State, which Set_Callback_* install. TCoupled_Object pairs a copied tree object with
 * two pointers it does not own.
 */
#include "foundation/objects/base_objects.h"

#include "foundation/helpers/text_helpers.h"
#include "foundation/helpers/web_fields.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/xml/xml_writer.h"
#include "lumden/type_codes.h"
#include "platform/text/format.h"
#include "platform/object_list.h"
#include "platform/sys_utils.h"

// --- TID_Object

TID_Object::TID_Object() : TD(0), ID(0), iRight(dbrNone), iAction(dbaAdd) {}

// Copies every field, including the pending action and the right.
TID_Object::TID_Object(const TID_Object& AObject) = default;

// Only ID and TD come from the node, so the right and the action keep their defaults (dbrNone,
// dbaAdd).
TID_Object::TID_Object(const TXML_Node& ANode, const std::string& ADir_Files) : TID_Object() {
  ID = Get_XML_Attribute_Int(ANode, "ID", 0);
  TD = Get_XML_Attribute_Int(ANode, "TD", 0);
}

// Field 1 is the ID, field 2 the TD and field 3 the action.
TID_Object::TID_Object(const std::string& AWEB_String) : TID_Object() {
  TWeb_Fields Fields(AWEB_String);
  ID = Fields.Integer(1);
  TD = Fields.Integer(2);
  iAction = Fields.Action(3);
}

TID_Object::~TID_Object() = default;

// Calls TID_Object::Write_XML by its qualified name, so only this level's attributes are written.
// Each subclass has its own Add_XML_Node that calls its own Write_XML.
TXML_Node TID_Object::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                   TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                   const std::string& AName) {
  TXML_DOM_Writer Out(ADocument, ANode_Parent);
  TID_Object::Write_XML(Out, AVerbosity, ADir_Files, AUse_RPath, AName);
  return Out.Element();
}

void TID_Object::Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string&, bool,
                           const std::string& AName) {
  // With no name given, the callback names the element from TD; without a callback, the element is
  // called "XML".
  if (AName.empty()) {
    auto pCallback = Foundation_State().Callback_XML_Name;
    AOut.Open_Element(pCallback ? pCallback(TD) : "XML");
  } else {
    AOut.Open_Element(AName);
  }
  // Partial verbosity writes the ID only, complete verbosity writes both the ID and TD, and any
  // other verbosity writes neither.
  if (AVerbosity == xmlvComplete || AVerbosity == xmlvPartial) Set_XML_Attribute_Int(AOut, "ID", false, ID);
  if (AVerbosity == xmlvComplete) Set_XML_Attribute_Int(AOut, "TD", false, TD);
}

std::string TID_Object::ToXML(TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                              const std::string& AName) {
  // Builds a new document just for this call, adds the object's element under its root and returns
  // that element's XML text.
  IXML_Document Document;
  Create_XML_Document("", "", Document);
  TXML_Node Element = Add_XML_Node(Document, Document->Document_Element(), AVerbosity, ADir_Files, AUse_RPath, AName);
  return Element.XML();
}

void TID_Object::Set_ID(int32_t AID) { ID = AID; }
int32_t TID_Object::Get_ID() { return ID; }
void TID_Object::Set_TD(int32_t ATD) { TD = ATD; }
int32_t TID_Object::Get_TD() { return TD; }
void TID_Object::Set_Right(TDB_Right ARight) { iRight = ARight; }
TDB_Right TID_Object::Get_Right() { return iRight; }

// An object still waiting to be inserted stays dbaAdd when it is modified. If it is deleted, it
// becomes dbaNone. Any other state takes the new action.
void TID_Object::Set_Action(TDB_Action AAction) {
  if (iAction == dbaAdd && AAction == dbaModif) return;  // still to be inserted
  if (iAction == dbaAdd && AAction == dbaDel) {
    iAction = dbaNone;  // never written: nothing to delete
    return;
  }
  iAction = AAction;
}

TDB_Action TID_Object::Get_Action() { return iAction; }
// Returns a new heap object; the caller owns it.
TID_Object* TID_Object::Copy() { return new TID_Object(*this); }

// --- TNamed_Object

TNamed_Object::TNamed_Object() : iOrder(0) { TD = iTD_Named_Object; }

TNamed_Object::TNamed_Object(const TNamed_Object& AObject) = default;

// Reads the ID and TD through the base constructor, then the name and the order; missing
// attributes give "" and 0.
TNamed_Object::TNamed_Object(const TXML_Node& ANode, const std::string& ADir_Files)
    : TID_Object(ANode, ADir_Files),
      sName(Get_XML_Attribute_Str(ANode, "sName", "")),
      iOrder(Get_XML_Attribute_Int(ANode, "iOrder", 0)) {}

TNamed_Object::~TNamed_Object() = default;

TXML_Node TNamed_Object::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                      TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                      const std::string& AName) {
  TXML_DOM_Writer Out(ADocument, ANode_Parent);
  TNamed_Object::Write_XML(Out, AVerbosity, ADir_Files, AUse_RPath, AName);
  return Out.Element();
}

// The name is written at every verbosity, the order only at complete verbosity.
void TNamed_Object::Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                              bool AUse_RPath, const std::string& AName) {
  TID_Object::Write_XML(AOut, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Str(AOut, "sName", false, sName);
  if (AVerbosity == xmlvComplete) Set_XML_Attribute_Int(AOut, "iOrder", false, iOrder);
}

TID_Object* TNamed_Object::Copy() { return new TNamed_Object(*this); }

// The callback is asked only for saved objects (ID > 0). When it returns true, it has taken the
// name and sName stays as it was.
void TNamed_Object::Set_Name(const std::string& AName) {
  auto pCallback = Foundation_State().Callback_Set_Name;
  if (ID > 0 && pCallback && pCallback(TD, ID, AName)) return;  // kept as a translation
  sName = AName;
}

// The callback's name wins when it is not empty, otherwise AName is used. In expert mode the ID is
// added: "Box" with ID 12 shows as "Box 12".
std::string Shown_Name(int32_t ATD, int32_t AID, const std::string& AName) {
  const TFoundation_State& State = Foundation_State();
  std::string s = State.Callback_Get_Name ? State.Callback_Get_Name(ATD, AID) : std::string();
  if (s.empty()) s = AName;
  if (State.bExpert_Mode) s = Fmt("%s %d", s, AID);
  return s;
}

std::string TNamed_Object::Get_Name() { return Shown_Name(TD, ID, sName); }

// The hint is the shown name, including the ID suffix in expert mode.
std::string TNamed_Object::Get_Hint() { return Get_Name(); }
void TNamed_Object::Set_Order(int32_t AOrder) { iOrder = AOrder; }
int32_t TNamed_Object::Get_Order() { return iOrder; }

// --- TTree_Object

TTree_Object::TTree_Object() : ID_Parent(0), bParent(false), bFolder(false), iIcon(1) { TD = iTD_Tree_Object; }

TTree_Object::TTree_Object(const TTree_Object& AObject) = default;

// A missing iIcon reads as 1, matching the default constructor.
TTree_Object::TTree_Object(const TXML_Node& ANode, const std::string& ADir_Files)
    : TNamed_Object(ANode, ADir_Files),
      ID_Parent(Get_XML_Attribute_Int(ANode, "ID_Parent", 0)),
      bParent(Get_XML_Attribute_Bool(ANode, "bParent", false)),
      bFolder(Get_XML_Attribute_Bool(ANode, "bFolder", false)),
      iIcon(Get_XML_Attribute_Int(ANode, "iIcon", 1)) {}

TTree_Object::~TTree_Object() = default;

TXML_Node TTree_Object::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                     TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                     const std::string& AName) {
  TXML_DOM_Writer Out(ADocument, ANode_Parent);
  TTree_Object::Write_XML(Out, AVerbosity, ADir_Files, AUse_RPath, AName);
  return Out.Element();
}

void TTree_Object::Write_XML(TXML_Writer& AOut, TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                             bool AUse_RPath, const std::string& AName) {
  // The parent ID, icon and flags are written only at complete verbosity, after the name level's
  // attributes.
  TNamed_Object::Write_XML(AOut, AVerbosity, ADir_Files, AUse_RPath, AName);
  if (AVerbosity == xmlvComplete) {
    Set_XML_Attribute_Int(AOut, "ID_Parent", false, ID_Parent);
    // Always written: the reader's default is 1, so a left-out icon 0 would come back as 1.
    Set_XML_Attribute_Int(AOut, "iIcon", true, iIcon);
    Set_XML_Attribute_Bool(AOut, "bParent", false, bParent);
    Set_XML_Attribute_Bool(AOut, "bFolder", false, bFolder);
  }
}

// Returns a new heap TTree_Object copied from this one; the caller owns it.
TID_Object* TTree_Object::Copy() { return new TTree_Object(*this); }
void TTree_Object::Set_ID_Parent(int32_t AID_Parent) { ID_Parent = AID_Parent; }
int32_t TTree_Object::Get_ID_Parent() { return ID_Parent; }
void TTree_Object::Set_Parent(bool AParent) { bParent = AParent; }
bool TTree_Object::Get_Parent() { return bParent; }
void TTree_Object::Set_Folder(bool AFolder) { bFolder = AFolder; }
bool TTree_Object::Get_Folder() { return bFolder; }
void TTree_Object::Set_Icon(int32_t AIcon) { iIcon = AIcon; }
int32_t TTree_Object::Get_Icon() { return iIcon; }

// --- TCoupled_Object

TCoupled_Object::TCoupled_Object(TTree_Object* ATree_Object, TObject* AObject)
    : TTree_Object(ATree_Object ? *ATree_Object : TTree_Object()), rTree_Object(ATree_Object), rObject(AObject) {}

// The default copy shares the two pointers, so both copies point to the same tree object and the
// same object.
TCoupled_Object::TCoupled_Object(const TCoupled_Object& AObject) = default;
TCoupled_Object::~TCoupled_Object() = default;
TID_Object* TCoupled_Object::Copy() { return new TCoupled_Object(*this); }
// The pointer given at construction; it may be null, in which case the tree fields came from a
// default TTree_Object.
TTree_Object* TCoupled_Object::Get_Tree_Object() { return rTree_Object; }
void TCoupled_Object::Set_Object(TObject* AObject) { rObject = AObject; }
TObject* TCoupled_Object::Get_Object() { return rObject; }

// --- TBranch

TBranch::TBranch(TTree_Object* AObject) : rObject(AObject), OL_Children(std::make_unique<TObjectList>(true)) {}
// The child list is held by a unique_ptr and is destroyed along with the branch.
TBranch::~TBranch() = default;

// --- callbacks

void Set_Callback_Set_Name(TCallback_Set_Name ACallback) { Foundation_State().Callback_Set_Name = ACallback; }
// Installs the name source used by Shown_Name, so it affects every Get_Name; nullptr leaves the
// stored names in use.
void Set_Callback_Get_Name(TCallback_Get_Name ACallback) { Foundation_State().Callback_Get_Name = ACallback; }
// Installs the element namer used by TID_Object::Write_XML when no name is given; nullptr gives
// "XML".
void Set_Callback_XML_Name(TCallback_XML_Name ACallback) { Foundation_State().Callback_XML_Name = ACallback; }
