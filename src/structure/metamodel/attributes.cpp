/*
 * Models one Propriete_Entite row: a node in an attribute tree, where tabs and groups become
 * folders. Its data type is held in TD, alongside display, bound and link settings and a string
 * list of allowed unit keys. An attribute can be built from a query row, an XML node or a copy,
 * and is written as XML by Add_XML_Node. Write sends the row through a column table to Write_Row,
 * passing a delete step that runs Delete_Attribute and an after-write step. That step grants
 * default rights to a new attribute, carries shared columns over to inherited copies, and rewrites
 * the unit rows. Unit keys stay strings until Read_Unit_IDs converts them and throws on the first
 * entry that is not an integer.
 */
#include "structure/metamodel/attributes.h"

#include <cmath>
#include <limits>
#include <vector>

#include "foundation/helpers/coded_error.h"
#include "foundation/objects/object_lists.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/row_description.h"
#include "foundation/startup/session_state.h"
#include "foundation/database/temp_tables.h"
#include "foundation/xml/xml_helpers.h"
#include "platform/sys_utils.h"
#include "platform/text/format.h"
#include "structure/metamodel/metamodel_functions.h"
#include "structure/metamodel/dependent_rows.h"
#include "structure/structure_state.h"
#include "structure/units/units.h"
#include "foundation/database/write_support.h"
#include "lumden/type_codes.h"

namespace {
// Older installations store an open bound as plus or minus 1e99.
constexpr double fOpen_Bound = 1e99;

// Numerical data types carry a format, a precision, bounds and units in XML.
bool Is_Numerical(int32_t ATD) { return ATD == iTD_Single || ATD == iTD_Interval || ATD == iTD_Interval_Mean || ATD == iTD_Decimal; }
// Decimal is numerical but stores no unit rows, so Write rewrites units only for these three
// types.
bool Has_Units_Stored(int32_t ATD) { return ATD == iTD_Single || ATD == iTD_Interval || ATD == iTD_Interval_Mean; }
// Date types also read units from XML, although Write stores none for them.
bool Takes_Units_From_XML(int32_t ATD) { return Is_Numerical(ATD) || ATD == iTD_Date || ATD == iTD_Date_Only || ATD == iTD_Date_Time; }

// NULL differs from 0, so it reads as true.
bool Field_Not_Zero_Variant(const TADOField& AField) { return AField.IsNull() || AField.AsFloat() != 0; }

// The tolerance is relative, so a bound read back with rounding still counts as open. Example:
// -1e99 gives a difference of 0 and is open; 5.0 is not.
bool Is_Open_Bound(double AValue) {
  return std::fabs(std::fabs(AValue) - fOpen_Bound) <= fOpen_Bound * 1e-12;
}
// A NULL bound keeps its default; a stored open bound is that default too.
double Field_Bound(const TADOField& AField, double ADefault) {
  if (AField.IsNull()) return ADefault;
  const double fValue = AField.AsFloat();
  // Example: a stored upper bound of 1e99 becomes Infinity in memory.
  return Is_Open_Bound(fValue) ? ADefault : fValue;
}
// A negative stored key means none; for example, -1 becomes 0.
int32_t Not_Negative(int32_t AValue) { return AValue < 0 ? 0 : AValue; }

void Fill_Units_From_XML(const TXML_Node& ANode, TStringList& AList) {
  // The first Units child wins, and each of its elements gives one ID attribute; the sIDs_Unit
  // attribute is read only when there is no such child.
  std::vector<std::string> Items;
  bool bFrom_Child = false;
  for (const TXML_Node& Child : ANode.Child_Elements()) {
    if (Child.Node_Name() != "Units") continue;
    bFrom_Child = true;
    for (const TXML_Node& Unit : Child.Child_Elements()) Items.push_back(Get_XML_Attribute_Str(Unit, "ID", ""));
    break;
  }
  if (!bFrom_Child) {
    const std::string sIDs = Get_XML_Attribute_Str(ANode, "sIDs_Unit", "");
    size_t iStart = 0;
    // Splits on bars. Example: "3|7|12" gives "3", "7" and "12"; an empty attribute gives no
    // items; "3||7" gives an empty piece, which Read_Unit_IDs rejects with an exception.
    while (!sIDs.empty()) {
      const size_t iBar = sIDs.find('|', iStart);
      Items.push_back(sIDs.substr(iStart, iBar == std::string::npos ? std::string::npos : iBar - iStart));
      if (iBar == std::string::npos) break;
      iStart = iBar + 1;
    }
  }
  TStringList Read;
  // Read_Unit_IDs throws if any piece is not an integer, so the constructor fails instead of
  // keeping text.
  for (const std::string& sItem : Items) Read.Add(sItem);
  // Written back from the integers, so only identifiers ever reach the list.
  for (int32_t iID : Read_Unit_IDs(Read, "TS_Attribute")) AList.Add(IntToStr(iID));
}

// Deletes every unit row of the attribute before inserting, so the rows end up matching AUnits
// exactly.
void Rewrite_Units(int32_t AID, int32_t AID_Unit, const std::vector<int32_t>& AUnits) {
  auto Query = Create_Query();
  Query->Set_SQL("DELETE FROM PEntite_Unite WHERE ID_Propriete_Entite = :pID");
  Set_Param_Integer(*Query, "pID", AID, false);
  Exec_SQL(*Query, nullptr, true);
  // An empty list leaves the attribute with no unit rows.
  if (AUnits.empty()) return;
  if (AUnits.size() == 1) {
    // One allowed unit is the main unit.
    Query->Set_SQL("INSERT INTO PEntite_Unite (ID_Propriete_Entite, ID_Unite) VALUES (:pID, :pID_Unite)");
    // Parameters are set again after each new SQL text on the reused query.
    Set_Param_Integer(*Query, "pID", AID, false);
    Set_Param_Integer(*Query, "pID_Unite", AID_Unit, false);
  } else {
    // Example: [2, 5] gives "2,5". The insert selects from S_Unit, so keys missing from S_Unit add
    // no row.
    std::string sList;
    for (int32_t iID : AUnits) sList += (sList.empty() ? "" : ",") + IntToStr(iID);
    Query->Set_SQL("INSERT INTO PEntite_Unite (ID_Propriete_Entite, ID_Unite) SELECT :pID, ID_S_Unit FROM S_Unit "
                   "WHERE ID_S_Unit" + Get_SQL_In_Clause(sList, true));
    Set_Param_Integer(*Query, "pID", AID, false);
  }
  Exec_SQL(*Query, nullptr, true);
}
}  // namespace

// Each entry is trimmed before parsing, so " 12 " gives 12. The first entry that fails throws EDev
// with AFunction and the raw entry; an empty list gives an empty vector.
std::vector<int32_t> Read_Unit_IDs(const TStringList& AList, const std::string& AFunction) {
  std::vector<int32_t> IDs;
  for (int i = 0; i < AList.Count(); ++i) {
    int32_t iID = 0;
    if (!TryStrToInt(Trim(AList[i]), iID))
      throw EDev(AFunction, Fmt("The unit identifier \"%s\" is not an integer.", AList[i]));
    IDs.push_back(iID);
  }
  return IDs;
}

// Every other field keeps its in-class default.
TS_Attribute::TS_Attribute() { TD = iTD_Attribute; }

TS_Attribute::TS_Attribute(const TS_Attribute& AAttribute)
    : TTree_Object(AAttribute),
      ID_Attribute_Inheritage(AAttribute.ID_Attribute_Inheritage),
      bTracking(AAttribute.bTracking),
      bDynamic(AAttribute.bDynamic),
      ID_Object_Information(AAttribute.ID_Object_Information),
      ID_Link_Type(AAttribute.ID_Link_Type),
      ID_Unit(AAttribute.ID_Unit),
      ID_File_Type(AAttribute.ID_File_Type),
      bList(AAttribute.bList),
      iFloat_Format(AAttribute.iFloat_Format),
      iPrecision(AAttribute.iPrecision),
      iDigits(AAttribute.iDigits),
      fLower_Bound(AAttribute.fLower_Bound),
      fUpper_Bound(AAttribute.fUpper_Bound),
      bLB_Inclusive(AAttribute.bLB_Inclusive),
      bUB_Inclusive(AAttribute.bUB_Inclusive),
      bDisplay_In_Main_Unit(AAttribute.bDisplay_In_Main_Unit),
      bInherited(AAttribute.bInherited),
      iTag(AAttribute.iTag),
      ID_Table_Type(AAttribute.ID_Table_Type),
      SL_ID_Unit(std::make_unique<TStringList>()),
      ID_OT(AAttribute.ID_OT),
      bDisplay_Table(AAttribute.bDisplay_Table),
      bTranspose(AAttribute.bTranspose),
      bDisplay_Series_Name(AAttribute.bDisplay_Series_Name),
      bDisplay_Indexes(AAttribute.bDisplay_Indexes),
      iView_Type(AAttribute.iView_Type),
      bTriggering_MA(AAttribute.bTriggering_MA),
      bParent_Inheritage(AAttribute.bParent_Inheritage) {
  // The copy gets a list of its own filled with the same strings, so editing one object's units
  // leaves the other's alone.
  SL_ID_Unit->AddStrings(*AAttribute.SL_ID_Unit);
}

TS_Attribute::TS_Attribute(const TADOQuery& AQuery) : TS_Attribute() {
  // Expects 31 columns in a fixed order; at end of data it stays a default attribute.
  if (AQuery.Eof()) return;
  ID = AQuery.Fields(0).AsInteger();
  sName = Field_Trimmed(AQuery.Fields(1));
  iOrder = AQuery.Fields(2).AsInteger();
  ID_Parent = AQuery.Fields(3).AsInteger();
  bTracking = Field_Not_Zero_Variant(AQuery.Fields(4));
  bDynamic = Field_Not_Zero_Variant(AQuery.Fields(5));
  // ID_Object_Information and ID_OT both map stored negatives to 0.
  ID_Object_Information = Not_Negative(AQuery.Fields(6).AsInteger());
  ID_Link_Type = AQuery.Fields(7).AsInteger();
  ID_Unit = AQuery.Fields(8).AsInteger();
  ID_Attribute_Inheritage = AQuery.Fields(9).AsInteger();
  ID_File_Type = AQuery.Fields(10).AsInteger();
  bList = Field_Not_Zero_Variant(AQuery.Fields(11));
  iPrecision = AQuery.Fields(12).AsInteger();
  // NULL or stored open bounds become minus and plus infinity.
  fLower_Bound = Field_Bound(AQuery.Fields(13), -Infinity);
  fUpper_Bound = Field_Bound(AQuery.Fields(14), Infinity);
  bLB_Inclusive = Field_Not_Zero_Variant(AQuery.Fields(15));
  bUB_Inclusive = Field_Not_Zero_Variant(AQuery.Fields(16));
  bDisplay_In_Main_Unit = Field_Not_Zero_Variant(AQuery.Fields(17));
  bInherited = Field_Not_Zero_Variant(AQuery.Fields(18));
  // Sets TD and, for tabs and groups, the folder flags.
  TS_Attribute::Set_TD(AQuery.Fields(19).AsInteger());
  ID_Table_Type = AQuery.Fields(20).AsInteger();
  iFloat_Format = static_cast<TFloatFormat>(AQuery.Fields(21).AsInteger());
  iDigits = AQuery.Fields(22).AsInteger();
  ID_OT = Not_Negative(AQuery.Fields(23).AsInteger());
  iTag = static_cast<TAttribute_Tag>(AQuery.Fields(24).AsInteger());
  // These four flags are read with AsBoolean, not Field_Not_Zero_Variant.
  bDisplay_Table = AQuery.Fields(25).AsBoolean();
  bTranspose = AQuery.Fields(26).AsBoolean();
  bDisplay_Series_Name = AQuery.Fields(27).AsBoolean();
  bDisplay_Indexes = AQuery.Fields(28).AsBoolean();
  iView_Type = static_cast<TAttribute_View_Type>(AQuery.Fields(29).AsInteger());
  iRight = static_cast<TDB_Right>(AQuery.Fields(30).AsInteger());
  // The object now matches its row, so it has nothing pending.
  iAction = dbaNone;
}

TS_Attribute::TS_Attribute(const TXML_Node& ANode, const std::string& ADir_Files)
    : TTree_Object(ANode, ADir_Files) {
  // Each setting missing from the node keeps the default given here; precision falls back to 6.
  ID_Attribute_Inheritage = Get_XML_Attribute_Int(ANode, "ID_Att_Inheritage", 0);
  bTracking = Get_XML_Attribute_Bool(ANode, "bTracking", false);
  bDynamic = Get_XML_Attribute_Bool(ANode, "bDynamic", false);
  ID_Object_Information = Get_XML_Attribute_Int(ANode, "ID_Obj_Info", 0);
  ID_Link_Type = Get_XML_Attribute_Int(ANode, "ID_LT", 0);
  ID_Unit = Get_XML_Attribute_Int(ANode, "ID_Unit", 0);
  ID_File_Type = Get_XML_Attribute_Int(ANode, "ID_FT", 0);
  bList = Get_XML_Attribute_Bool(ANode, "List", false);
  iFloat_Format = static_cast<TFloatFormat>(Get_XML_Attribute_Int(ANode, "iFF", ffGeneral));
  iPrecision = Get_XML_Attribute_Int(ANode, "iPrec", 6);
  iDigits = Get_XML_Attribute_Int(ANode, "iDgts", 0);
  fLower_Bound = Get_XML_Attribute_Float(ANode, "fLB", -Infinity);
  bLB_Inclusive = Get_XML_Attribute_Bool(ANode, "bLB_Inclusive", false);
  fUpper_Bound = Get_XML_Attribute_Float(ANode, "fUB", Infinity);
  bUB_Inclusive = Get_XML_Attribute_Bool(ANode, "bUB_Inclusive", false);
  bDisplay_In_Main_Unit = Get_XML_Attribute_Bool(ANode, "bDisp_In_MU", false);
  bInherited = Get_XML_Attribute_Bool(ANode, "bInherited", false);
  iTag = static_cast<TAttribute_Tag>(Get_XML_Attribute_Int(ANode, "iTag", atNone));
  ID_Table_Type = Get_XML_Attribute_Int(ANode, "ID_TT", 0);
  ID_OT = Get_XML_Attribute_Int(ANode, "ID_OT", 0);
  bTranspose = Get_XML_Attribute_Bool(ANode, "bTranspose", false);
  bDisplay_Series_Name = Get_XML_Attribute_Bool(ANode, "bDisp_SN", false);
  bDisplay_Indexes = Get_XML_Attribute_Bool(ANode, "bDisp_Indexes", false);
  iView_Type = static_cast<TAttribute_View_Type>(Get_XML_Attribute_Int(ANode, "iView_Type", avtDefault));
  // TD_Data holds the data type; the XML attribute "TD" holds the class code instead.
  TS_Attribute::Set_TD(Get_XML_Attribute_Int(ANode, "TD_Data", 0));
  // Units are read after TD is set, because TD decides whether the node carries units.
  if (Takes_Units_From_XML(TD)) Fill_Units_From_XML(ANode, *SL_ID_Unit);
}

// Drops commit callbacks that capture this pointer.
TS_Attribute::~TS_Attribute() { DB_Forget_Commit_Effects(this); }

TXML_Node TS_Attribute::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                     TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                     const std::string& AName) {
  TXML_Node Element = TTree_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  // xmlvOnlyValues stops at the base element, a partial level adds only the data type, and only
  // xmlvComplete writes every setting.
  if (AVerbosity == xmlvOnlyValues) return Element;
  Set_XML_Attribute_Int(ADocument, Element, "TD_Data", false, TD);
  if (AVerbosity != xmlvComplete) return Element;
  // The element's tag names the data type; "TD" names the attribute class.
  if (TD != iTD_Tab) Set_XML_Attribute_Int(ADocument, Element, "TD", true, iTD_Attribute);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Att_Inheritage", false, ID_Attribute_Inheritage);
  Set_XML_Attribute_Bool(ADocument, Element, "bTracking", false, bTracking);
  Set_XML_Attribute_Bool(ADocument, Element, "bDynamic", false, bDynamic);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Obj_Info", false, ID_Object_Information);
  Set_XML_Attribute_Int(ADocument, Element, "ID_LT", false, ID_Link_Type);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Unit", false, ID_Unit);
  Set_XML_Attribute_Int(ADocument, Element, "ID_FT", false, ID_File_Type);
  Set_XML_Attribute_Bool(ADocument, Element, "List", false, bList);
  if (Is_Numerical(TD)) {
    Set_XML_Attribute_Int(ADocument, Element, "iFF", false, iFloat_Format);
    // Always written: the reader's default is 6, so a left-out 0 would come back as 6.
    Set_XML_Attribute_Int(ADocument, Element, "iPrec", true, iPrecision);
    Set_XML_Attribute_Int(ADocument, Element, "iDgts", false, iDigits);
    Set_XML_Attribute_Float(ADocument, Element, "fLB", false, fLower_Bound);
    Set_XML_Attribute_Bool(ADocument, Element, "bLB_Inclusive", false, bLB_Inclusive);
    Set_XML_Attribute_Float(ADocument, Element, "fUB", false, fUpper_Bound);
    Set_XML_Attribute_Bool(ADocument, Element, "bUB_Inclusive", false, bUB_Inclusive);
    Set_XML_Attribute_Bool(ADocument, Element, "bDisp_In_MU", false, bDisplay_In_Main_Unit);
    // Units are written only when a main unit is set; every stored entry must parse as an integer,
    // or Read_Unit_IDs throws.
    if (ID_Unit > 0) {
      TXML_Node Units = Add_XML_Child(ADocument, Element, "Units", "[Parent]");
      for (int32_t iID : Read_Unit_IDs(*SL_ID_Unit, "Add_XML_Node")) {
        // The cache's unit when there is one, else one that carries the identifier.
        auto* pCached = dynamic_cast<TS_Unit*>(Get_Object_In_OL(Structure_State().rOL_Unit, iID, false));
        // A copy, so setting the ID does not change the cached unit.
        TS_Unit Unit = pCached ? *pCached : TS_Unit();
        Unit.ID = iID;
        Unit.Add_XML_Node(ADocument, Units, xmlvPartial, ADir_Files, AUse_RPath, "");
      }
    }
  }
  Set_XML_Attribute_Bool(ADocument, Element, "bInherited", false, bInherited);
  Set_XML_Attribute_Int(ADocument, Element, "iTag", false, iTag);
  Set_XML_Attribute_Int(ADocument, Element, "ID_TT", false, ID_Table_Type);
  Set_XML_Attribute_Int(ADocument, Element, "ID_OT", false, ID_OT);
  // The table display flags are written only for table attributes.
  if (TD == iTD_Table) {
    Set_XML_Attribute_Bool(ADocument, Element, "bTranspose", false, bTranspose);
    Set_XML_Attribute_Bool(ADocument, Element, "bDisp_SN", false, bDisplay_Series_Name);
    Set_XML_Attribute_Bool(ADocument, Element, "bDisp_Indexes", false, bDisplay_Indexes);
  }
  // The view type is written only for string, text and URL attributes.
  if (TD == iTD_String || TD == iTD_Text || TD == iTD_URL) Set_XML_Attribute_Int(ADocument, Element, "iView_Type", false, iView_Type);
  return Element;
}

void TS_Attribute::Set_TD(int32_t ATD) {
  TD = ATD;
  // Tabs and groups become folders with the parent flag and icon 0; any other code leaves those
  // flags as they are.
  if (ATD == iTD_Tab || ATD == iTD_Group) {
    bFolder = true;
    bParent = true;
    iIcon = 0;
  }
}

TID_Object* TS_Attribute::Copy() { return new TS_Attribute(*this); }

std::string TS_Attribute::Get_Name() {
  const TFoundation_State& State = Foundation_State();
  // The callback's name comes first and sName is the fallback; expert mode appends the key, for
  // example "Weight 17".
  std::string s = State.Callback_Get_Name ? State.Callback_Get_Name(iTD_Attribute, ID) : std::string();
  if (s.empty()) s = sName;
  if (State.bExpert_Mode) s = Fmt("%s %d", s, ID);
  return s;
}

std::string TS_Attribute::Get_Hint() { return Attribute_Hint(*this, TNamed_Object::Get_Hint()); }

void TS_Attribute::Set_ID_Attribute_Inheritage(int32_t AID) { ID_Attribute_Inheritage = AID; }
int32_t TS_Attribute::Get_ID_Attribute_Inheritage() { return ID_Attribute_Inheritage; }
void TS_Attribute::Set_Tracking(bool ATracking) { bTracking = ATracking; }
bool TS_Attribute::Get_Tracking() { return bTracking; }
void TS_Attribute::Set_Dynamic(bool ADynamic) { bDynamic = ADynamic; }
bool TS_Attribute::Get_Dynamic() { return bDynamic; }
void TS_Attribute::Set_ID_Object_Information(int32_t AID) { ID_Object_Information = AID; }
int32_t TS_Attribute::Get_ID_Object_Information() { return ID_Object_Information; }
void TS_Attribute::Set_ID_OT(int32_t AID_OT) { ID_OT = AID_OT; }
int32_t TS_Attribute::Get_ID_OT() { return ID_OT; }
void TS_Attribute::Set_ID_Link_Type(int32_t AID_Link_Type) { ID_Link_Type = AID_Link_Type; }
int32_t TS_Attribute::Get_ID_Link_Type() { return ID_Link_Type; }
void TS_Attribute::Set_ID_Unit(int32_t AID_Unit) { ID_Unit = AID_Unit; }
int32_t TS_Attribute::Get_ID_Unit() { return ID_Unit; }
void TS_Attribute::Set_ID_File_Type(int32_t AID_File_Type) { ID_File_Type = AID_File_Type; }
int32_t TS_Attribute::Get_ID_File_Type() { return ID_File_Type; }
void TS_Attribute::Set_List(bool AList) { bList = AList; }
bool TS_Attribute::Get_List() { return bList; }
void TS_Attribute::Set_Float_Format(TFloatFormat AFormat) { iFloat_Format = AFormat; }
TFloatFormat TS_Attribute::Get_Float_Format() { return iFloat_Format; }
void TS_Attribute::Set_Precision(int32_t APrecision) { iPrecision = APrecision; }
int32_t TS_Attribute::Get_Precision() { return iPrecision; }
void TS_Attribute::Set_Digits(int32_t ADigits) { iDigits = ADigits; }
int32_t TS_Attribute::Get_Digits() { return iDigits; }
// A NaN lower bound means open, that is minus infinity.
void TS_Attribute::Set_Lower_Bound(double ABound) { fLower_Bound = std::isnan(ABound) ? -Infinity : ABound; }
double TS_Attribute::Get_Lower_Bound() { return fLower_Bound; }
void TS_Attribute::Set_Tag(TAttribute_Tag ATag) { iTag = ATag; }
TAttribute_Tag TS_Attribute::Get_Tag() { return iTag; }
// A NaN upper bound means open, that is plus infinity.
void TS_Attribute::Set_Upper_Bound(double ABound) { fUpper_Bound = std::isnan(ABound) ? Infinity : ABound; }
double TS_Attribute::Get_Upper_Bound() { return fUpper_Bound; }
void TS_Attribute::Set_LB_Inclusive(bool AInclusive) { bLB_Inclusive = AInclusive; }
bool TS_Attribute::Get_LB_Inclusive() { return bLB_Inclusive; }
void TS_Attribute::Set_UB_Inclusive(bool AInclusive) { bUB_Inclusive = AInclusive; }
bool TS_Attribute::Get_UB_Inclusive() { return bUB_Inclusive; }
void TS_Attribute::Set_Display_In_Main_Unit(bool ADisplay) { bDisplay_In_Main_Unit = ADisplay; }
bool TS_Attribute::Get_Display_In_Main_Unit() { return bDisplay_In_Main_Unit; }
void TS_Attribute::Set_Inherited(bool AInherited) { bInherited = AInherited; }
bool TS_Attribute::Get_Inherited() { return bInherited; }
void TS_Attribute::Set_ID_Table_Type(int32_t AID_Table_Type) { ID_Table_Type = AID_Table_Type; }
int32_t TS_Attribute::Get_ID_Table_Type() { return ID_Table_Type; }
// Returns the owned list itself; edits to it are what Write later reads as the allowed units.
TStringList* TS_Attribute::Get_SL_ID_Unit() { return SL_ID_Unit.get(); }
bool TS_Attribute::Get_Parent_Inheritage() { return bParent_Inheritage; }
void TS_Attribute::Set_Display_Table(bool ADisplay) { bDisplay_Table = ADisplay; }
bool TS_Attribute::Get_Display_Table() { return bDisplay_Table; }
void TS_Attribute::Set_Transpose(bool ATranspose) { bTranspose = ATranspose; }
bool TS_Attribute::Get_Transpose() { return bTranspose; }
void TS_Attribute::Set_Display_Series_Name(bool ADisplay) { bDisplay_Series_Name = ADisplay; }
bool TS_Attribute::Get_Display_Series_Name() { return bDisplay_Series_Name; }
void TS_Attribute::Set_Display_Indexes(bool ADisplay) { bDisplay_Indexes = ADisplay; }
bool TS_Attribute::Get_Display_Indexes() { return bDisplay_Indexes; }
TAttribute_View_Type TS_Attribute::Get_View_Type() { return iView_Type; }
void TS_Attribute::Set_View_Type(TAttribute_View_Type AView_Type) { iView_Type = AView_Type; }
void TS_Attribute::Set_Parent_Inheritage(bool AParent_Inheritage) { bParent_Inheritage = AParent_Inheritage; }
bool TS_Attribute::Get_Triggering_MA() { return bTriggering_MA; }
void TS_Attribute::Set_Triggering_MA(bool ATriggering_MA) { bTriggering_MA = ATriggering_MA; }

namespace {
// The row's own columns are updated by its key; the display columns, shared
// with the inherited copies, by an update of their own that reaches the copies
// too. Type_Donnee is in both.
const TRow_Description<TS_Attribute>& Attribute_Row() {
  using T = TS_Attribute;
  // Built once, on the first call. Each column names a member, its database column, its kind, a
  // null rule and a write mode.
  static const TRow_Description<T> Row(
      "Propriete_Entite",
      {Column<&T::sName>("Nom", ckText),
       Column<&T::iOrder>("Ordre", ckInteger),
       Column<&T::ID_Parent>("ID_Pere", ckInteger, nrNot_Positive),
       Column<&T::bTracking>("Tracable", ckFlag, nrOf_Kind, cwShared),
       Column<&T::bDynamic>("Dynamique", ckFlag, nrOf_Kind, cwShared),
       Column<&T::ID_Object_Information>("ID_Entite_information", ckInteger, nrNot_Positive, cwOn_Insert),
       Column<&T::ID_OT>("ID_Type_Entite", ckInteger, nrOf_Kind, cwOn_Insert),
       Column<&T::ID_Link_Type>("ID_Type_Lien", ckInteger, nrNot_Positive, cwOn_Insert),
       Column<&T::ID_Unit>("ID_Unite_Principale", ckInteger, nrNot_Positive, cwShared),
       Column<&T::ID_Attribute_Inheritage>("ID_Propriete_Heritee", ckInteger, nrNot_Positive, cwOn_Insert),
       Column<&T::ID_File_Type>("ID_Type_Document", ckInteger, nrNot_Positive, cwOn_Insert),
       Column<&T::bList>("Liste", ckFlag, nrOf_Kind, cwShared),
       Column<&T::iFloat_Format>("Aff_Format", ckInteger, nrOf_Kind, cwShared),
       Column<&T::iPrecision>("Aff_Precision", ckInteger, nrOf_Kind, cwShared),
       Column<&T::iDigits>("Aff_Digits", ckInteger, nrOf_Kind, cwShared),
       Column<&T::fLower_Bound>("Borne_Inf", ckFloat, nrOf_Kind, cwShared),
       Column<&T::fUpper_Bound>("Borne_Sup", ckFloat, nrOf_Kind, cwShared),
       Column<&T::bLB_Inclusive>("Borne_Inf_Inc", ckFlag, nrOf_Kind, cwShared),
       Column<&T::bUB_Inclusive>("Borne_Sup_Inc", ckFlag, nrOf_Kind, cwShared),
       Column<&T::bDisplay_In_Main_Unit>("Forcer_Conversion_Unite", ckFlag, nrOf_Kind, cwShared),
       Column<&T::bInherited>("Heritee", ckFlag, nrOf_Kind, cwOn_Insert),
       Column<&T::TD>("Type_Donnee", ckInteger, nrOf_Kind, cwAlways_Shared),
       Column<&T::ID_Table_Type>("ID_S_Table_Type", ckInteger, nrNot_Positive, cwOn_Insert),
       Column<&T::iTag>("iTag", ckInteger, nrOf_Kind, cwOn_Insert),
       Column<&T::bDisplay_Table>("bDisplay_Table", ckFlag, nrOf_Kind, cwShared),
       Column<&T::bTranspose>("bTranspose", ckFlag, nrOf_Kind, cwShared),
       Column<&T::bDisplay_Series_Name>("bDisplay_Series_Name", ckFlag, nrOf_Kind, cwShared),
       Column<&T::bDisplay_Indexes>("bDisplay_Indexes", ckFlag, nrOf_Kind, cwShared)});
  return Row;
}
}  // namespace

void TS_Attribute::Write() {
  // Units are rewritten only for an add or modify of a non-inherited attribute whose type stores
  // units.
  const bool bRewrite_Units = (iAction == dbaAdd || iAction == dbaModif) && !bInherited && Has_Units_Stored(TD);
  // Checked before anything is written.
  const std::vector<int32_t> Units = bRewrite_Units ? Read_Unit_IDs(*SL_ID_Unit, "TS_Attribute.Write")
                                                    : std::vector<int32_t>();
  // The after-write step uses this captured action rather than reading iAction again.
  const TDB_Action iWrite = iAction;
  // The delete step passes bInherited, so deleting an inherited attribute runs only the
  // inherited-only part of the cascade.
  Write_Row(
      Attribute_Row(), *this, [this](int32_t AID) { Delete_Attribute(AID, iTD_Attribute, bInherited); },
      [this, iWrite, bRewrite_Units, &Units](int32_t AID) {
        if (iWrite == dbaAdd) {
          // The rights are granted through a copy that carries the new key, leaving this object's
          // ID untouched here.
          TS_Attribute Written(*this);
          Written.ID = AID;
          Grant_Default_Attribute_Rights(Written);
        } else if (iWrite == dbaModif && !bInherited) {
          // Inherited copies follow their source.
          Update_Shared_Columns(Attribute_Row(), *this,
                                "ID_Propriete_Entite = :pID OR ID_Propriete_Heritee = :pID");
        }
        // For an add, AID is the newly inserted key.
        if (bRewrite_Units) Rewrite_Units(AID, ID_Unit, Units);
      });
}

TS_Attribute* Create_Attribute() {
  // The new attribute gets the modify right; the caller owns it.
  auto* pAttribute = new TS_Attribute();
  pAttribute->iRight = dbrModif;
  return pAttribute;
}
