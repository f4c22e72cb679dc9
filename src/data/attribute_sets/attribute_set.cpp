// An attribute set: its row, its XML form, its accessors and its relevancy.
#include <memory>

#include "data/attribute_sets/attribute_sets.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/write_support.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "lumden/structure_cache.h"
#include "structure/languages/active_language.h"

// Built once on first call and then shared by every set; the query constructor reads a row through
// it. sName and iOrder come from TNamed_Object, and ID is not one of the listed columns.
const TRow_Description<TS_Attribute_Set>& Attribute_Set_Row() {
  using S = TS_Attribute_Set;
  static const TRow_Description<S> Row(
      "S_Attribute_Set",
      {Column<&TNamed_Object::sName>("sName", ckText), Column<&TNamed_Object::iOrder>("iOrder", ckInteger),
       Column<&S::ID_OT>("ID_S_Object_Type", ckInteger), Column<&S::sDescription>("sDescription", ckText),
       Column<&S::iType>("iType", ckInteger),
       Column<&S::ID_Applied_IO>("ID_MA_Applied_IO", ckInteger, nrNot_Positive),
       Column<&S::ID_Exportation>("ID_E_Exportation", ckInteger, nrNot_Positive),
       Column<&S::ID_Data_Table>("ID_D_Data_Table", ckInteger, nrNot_Positive),
       Column<&S::bTrigger_MA>("bTrigger_MA", ckFlag),
       Column<&S::ID_Users_Group>("ID_RM_Users_Group", ckInteger, nrNot_Positive),
       Column<&S::bDefault>("bDefault", ckFlag)});
  return Row;
}

// A new set is a business view that triggers model applications, is not the default, and starts
// with an empty level list created with true; the copy constructor fills its own such list with
// copies of each level.
TS_Attribute_Set::TS_Attribute_Set()
    : ID_OT(0),
      iType(astBusiness_View),
      ID_Applied_IO(0),
      ID_Exportation(0),
      ID_Data_Table(0),
      bTrigger_MA(true),
      bDefault(false),
      ID_Users_Group(0),
      OL_Level(std::make_unique<TObjectList>(true)) {
  // The type code that marks this object as an attribute set.
  TD = iTD_Attribute_Set;
}

// At Eof the set keeps the defaults of the plain constructor.
TS_Attribute_Set::TS_Attribute_Set(const TADOQuery& AQuery) : TS_Attribute_Set() {
  if (AQuery.Eof()) return;
  Attribute_Set_Row().Read(AQuery, *this);
  // Going through the setter rather than the plain field also refreshes iIcon from the object
  // type.
  Set_ID_OT(ID_OT);  // its icon
}

// Levels are copied one by one through each level's Copy, so the copy and the original never share
// a level object.
TS_Attribute_Set::TS_Attribute_Set(const TS_Attribute_Set& ASet)
    : TTree_Object(ASet),
      ID_OT(ASet.ID_OT),
      sDescription(ASet.sDescription),
      iType(ASet.iType),
      ID_Applied_IO(ASet.ID_Applied_IO),
      ID_Exportation(ASet.ID_Exportation),
      ID_Data_Table(ASet.ID_Data_Table),
      bTrigger_MA(ASet.bTrigger_MA),
      bDefault(ASet.bDefault),
      ID_Users_Group(ASet.ID_Users_Group),
      OL_Level(std::make_unique<TObjectList>(true)) {
  for (TObject* p : *ASet.OL_Level) OL_Level->Add(static_cast<TS_Attribute_Set_Level*>(p)->Copy());
}

// The XML attribute names differ from the fields for some of them ("ID_Export", "ID_UG"); they
// match those written by Add_XML_Node.
TS_Attribute_Set::TS_Attribute_Set(const TXML_Node& ANode, const std::string& ADir_Files)
    : TTree_Object(ANode, ADir_Files),
      ID_OT(Get_XML_Attribute_Int(ANode, "ID_OT", 0)),
      sDescription(Get_XML_Attribute_Str(ANode, "sDescription", "")),
      iType(astBusiness_View),
      ID_Applied_IO(Get_XML_Attribute_Int(ANode, "ID_Applied_IO", 0)),
      ID_Exportation(Get_XML_Attribute_Int(ANode, "ID_Export", 0)),
      ID_Data_Table(0),
      bTrigger_MA(true),
      bDefault(false),
      ID_Users_Group(0),
      OL_Level(std::make_unique<TObjectList>(true)) {
  TD = iTD_Attribute_Set;
  // This overwrites the business-view initial value, so an element without iType reads as type 0.
  iType = static_cast<TAttribute_Set_Type>(Get_XML_Attribute_Int(ANode, "iType", 0));
  ID_Data_Table = Get_XML_Attribute_Int(ANode, "ID_Data_Table", 0);
  bTrigger_MA = Get_XML_Attribute_Bool(ANode, "bTrigger_MA", true);
  ID_Users_Group = Get_XML_Attribute_Int(ANode, "ID_UG", 0);
  bDefault = Get_XML_Attribute_Bool(ANode, "bDefault", false);
  // The levels come from the element's child nodes; ADir_Files is passed on to them.
  Fill_OL_From_XML(OL_Level.get(), ANode, ADir_Files, "");
  // Only levels belong in the list, whatever else the element holds.
  for (int i = OL_Level->Count() - 1; i >= 0; --i)
    if (!dynamic_cast<TS_Attribute_Set_Level*>(OL_Level->Items(i))) OL_Level->Delete(i);
}

TS_Attribute_Set::~TS_Attribute_Set() { DB_Forget_Commit_Effects(this); }

// The base class writes the element first; with xmlvOnlyValues nothing of the set itself is added,
// not even its levels.
TXML_Node TS_Attribute_Set::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                         TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                         const std::string& AName) {
  TXML_Node Element = TTree_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  if (AVerbosity == xmlvOnlyValues) return Element;
  Set_XML_Attribute_Int(ADocument, Element, "ID_OT", false, ID_OT);
  Set_XML_Attribute_Str(ADocument, Element, "sDescription", false, sDescription);
  // Passed true, as bTrigger_MA below is, so iType is always written as well; a reader missing it
  // would fall back to 0.
  Set_XML_Attribute_Int(ADocument, Element, "iType", true, iType);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Applied_IO", false, ID_Applied_IO);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Export", false, ID_Exportation);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Data_Table", false, ID_Data_Table);
  // Always written: the reader's default is true.
  Set_XML_Attribute_Bool(ADocument, Element, "bTrigger_MA", true, bTrigger_MA);
  Set_XML_Attribute_Int(ADocument, Element, "ID_UG", false, ID_Users_Group);
  TXML_Node Levels;
  // The levels are written as children of this set's element, with the same verbosity and path
  // settings.
  Fill_XML_From_OL(OL_Level.get(), AVerbosity, ADocument, Levels, "", Element, AUse_RPath, ADir_Files);
  return Element;
}

// The set's own action wins; otherwise any changed level makes the whole set report dbaModif. For
// example, an unchanged set with one level marked dbaDel returns dbaModif.
TDB_Action TS_Attribute_Set::Get_Action() {
  if (iAction != dbaNone) return iAction;
  for (TObject* p : *OL_Level)
    if (static_cast<TS_Attribute_Set_Level*>(p)->Get_Action() != dbaNone) return dbaModif;
  return dbaNone;
}

// Returns a new deep copy made by the copy constructor; the caller receives the new object.
TID_Object* TS_Attribute_Set::Copy() { return new TS_Attribute_Set(*this); }
int32_t TS_Attribute_Set::Get_ID_Exportation() { return ID_Exportation; }
void TS_Attribute_Set::Set_ID_Exportation(int32_t AID) { ID_Exportation = AID; }
int32_t TS_Attribute_Set::Get_ID_Applied_IO() { return ID_Applied_IO; }
void TS_Attribute_Set::Set_ID_Applied_IO(int32_t AID) { ID_Applied_IO = AID; }
TAttribute_Set_Type TS_Attribute_Set::Get_Type() { return iType; }
void TS_Attribute_Set::Set_Type(TAttribute_Set_Type AType) { iType = AType; }
int32_t TS_Attribute_Set::Get_ID_OT() { return ID_OT; }

void TS_Attribute_Set::Set_ID_OT(int32_t AID_OT) {
  ID_OT = AID_OT;
  // Object types with an identifier of 0 or less get icon 0 without a lookup.
  iIcon = AID_OT <= 0 ? 0 : Get_OT_Icon(AID_OT);
}

std::string TS_Attribute_Set::Get_Description() {
  // Only a stored set (ID above 0) looks for a translation in the active language; a non-empty
  // translation takes precedence over sDescription.
  if (ID > 0)
    if (std::string s = Get_Active_Language_Translation(iTD_Attribute_Set, ID, ftDescription); !s.empty()) return s;
  return sDescription;
}

void TS_Attribute_Set::Set_Description(const std::string& ADescription) {
  // For a stored set whose translation is accepted, sDescription is left unchanged; a new set, or
  // a refused translation, sets the field instead.
  if (ID > 0 && Set_Active_Language_Translation(iTD_Attribute_Set, ID, ADescription, ftDescription)) return;
  sDescription = ADescription;
}

TObjectList* TS_Attribute_Set::Get_OL_Level() { return OL_Level.get(); }
void TS_Attribute_Set::Set_ID_Data_Table(int32_t AID) { ID_Data_Table = AID; }
int32_t TS_Attribute_Set::Get_ID_Data_Table() { return ID_Data_Table; }
void TS_Attribute_Set::Set_Trigger_MA(bool ATrigger) { bTrigger_MA = ATrigger; }
bool TS_Attribute_Set::Get_Trigger_MA() { return bTrigger_MA; }
void TS_Attribute_Set::Set_ID_Users_Group(int32_t AID) { ID_Users_Group = AID; }
int32_t TS_Attribute_Set::Get_ID_Users_Group() { return ID_Users_Group; }
void TS_Attribute_Set::Set_Default(bool ADefault) { bDefault = ADefault; }
bool TS_Attribute_Set::Get_Default() { return bDefault; }

// True when the set's own object type matches. With ADeep_Search, it is also true when any level
// not marked for deletion leads to that object type through Get_Level_Next_OT.
bool TS_Attribute_Set::Get_Relevancy(int32_t AID_OT, bool ADeep_Search) {
  if (ID_OT == AID_OT) return true;
  if (!ADeep_Search) return false;
  for (TObject* p : *OL_Level) {
    auto* pLevel = static_cast<TS_Attribute_Set_Level*>(p);
    if (pLevel->iAction != dbaDel && Get_Level_Next_OT(*pLevel, false) == AID_OT) return true;
  }
  return false;
}
