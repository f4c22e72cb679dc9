// Model applications and their applied inputs and outputs: construction,
// copies, XML, writes (with the applied IO's attribute set) and deletions. Keys and
// pending actions reach memory at the outermost commit.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "analysis/models/models.h"
#include "foundation/database/db_session.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/row_description.h"
#include "foundation/database/write_support.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/objects/sort_codes.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "foundation/xml/xml_paths.h"
#include "lumden/object_lists.h"
#include "lumden/paths.h"
#include "platform/database/ado_query.h"
#include "platform/sys_utils.h"
#include "structure/upward_calls.h"

namespace {
// Assigned to iIcon by the default constructor, which the query constructor also runs through
// delegation.
constexpr int32_t iIcon_Model_Application = 208;

// Appends a new copy of each source element, so two applications never share applied IO objects.
// Every element is taken to be a TMA_Applied_IO, since static_cast checks nothing.
void Copy_Applied_IOs(const TObjectList& ASource, TObjectList& ADestination) {
  for (TObject* p : ASource) ADestination.Add(static_cast<TMA_Applied_IO*>(p)->Copy());
}

// The kinds whose values come from (or go to) the attributes of a set.
bool Carries_Attribute_Set(TApplied_IO_Type AType) {
  // For any other type, Get_Action and Attribute_Set_Dropped ignore the set even when one is
  // present.
  return AType == aiotData || AType == aiotTriggers || AType == aiotData_And_Sources;
}

// A fresh set starts marked as an add, so a new applied IO's set is inserted on its first Write
// unless it is judged dropped there.
TS_Attribute_Set* New_Applied_IO_Set() {
  auto* pSet = new TS_Attribute_Set();
  pSet->iType = astApplied_IO;
  pSet->iAction = dbaAdd;
  return pSet;
}
// Only an application run at login goes without an object type; elsewhere 0
// is stored as it is.
std::optional<int32_t> Stored_Object_Type(const TMA_Model_Application& AApplication) {
  // For example, an application on eOn_Authentificated with ID 0 or -1 stores NULL, while the same
  // ID 0 on any other event stores 0.
  if (AApplication.iEvent == eOn_Authentificated && AApplication.ID_S_Object_Type <= 0) return std::nullopt;
  return AApplication.ID_S_Object_Type;
}
void Set_Stored_Object_Type(TMA_Model_Application& AApplication, std::optional<int32_t> AID) {
  // A NULL read back becomes 0 in memory, so a login application keeps 0 and writes NULL again on
  // its next write.
  AApplication.ID_S_Object_Type = AID.value_or(0);
}
}  // namespace

const TRow_Description<TMA_Applied_IO>& Applied_IO_Row() {
  using T = TMA_Applied_IO;
  // A function-local static, so the description is built once on first use and every later call
  // returns that same object. Write and the query constructor both go through it.
  static const TRow_Description<T> Row(
      "MA_Applied_IO",
      {Column<&T::ID_Model_Application>("ID_MA_Model_Application", ckInteger),
       Column<&T::iAggregation_Function>("iAggregation_Function", ckInteger),
       Column<&T::ID_IO>("ID_MA_IO", ckInteger, nrNot_Positive), Column<&T::sDefault_Value>("sDefault_Value", ckText),
       Column<&T::iApplied_IO_Type>("iApplied_IO_Type", ckInteger),
       Column<&T::ID_Equivalence_Set>("ID_Eq_Equivalence_Set", ckInteger, nrNot_Positive),
       Column<&T::sName>("sName", ckText), Column<&T::bTrigger>("bTrigger", ckFlag)});
  return Row;
}

const TRow_Description<TMA_Model_Application>& Model_Application_Row() {
  using T = TMA_Model_Application;
  // ID_S_Object_Type is mapped through the getter/setter pair above rather than a member pointer.
  // sPath_File_Icon has no column, because the query constructor derives it from sRPath_File_Icon.
  static const TRow_Description<T> Row(
      "MA_Model_Application",
      {Column<Stored_Object_Type, Set_Stored_Object_Type>("ID_S_Object_Type", ckInteger),
       Column<&T::ID_Model>("ID_MA_Model", ckInteger, nrNot_Positive), Column<&T::iEvent>("iEvent", ckInteger),
       Column<&T::sName>("sName", ckText),
       Column<&T::ID_Parent>("ID_MA_Model_Application_Parent", ckInteger, nrNot_Positive),
       Column<&T::iOrder>("iOrder", ckInteger), Column<&T::iDisplay_Mode>("iDisplay_Mode", ckInteger),
       Column<&T::iModel_Compatibility_Mode>("iModel_Compatibility_Mode", ckInteger),
       Column<&T::sRPath_File_Icon>("sRPath_Icon", ckText), Column<&T::iRW_Mode>("iRW_Mode", ckInteger),
       Column<&T::bEnable_MA>("bEnable_MA", ckFlag), Column<&T::bEnabled>("bEnabled", ckFlag)});
  return Row;
}

void Delete_Applied_IOs(int32_t AID, int32_t ATD) {
  // Only the applied IO descriptor is accepted. Any other ATD throws EDelete_Function, naming the
  // expected descriptor and the one received.
  if (ATD != iTD_Applied_IO) throw EDelete_Function(iTD_Applied_IO, ATD);
  Delete_By("MA_Applied_IO", "ID_MA_Applied_IO", AID);
}

void Delete_Model_Applications(int32_t AID, int32_t ATD) {
  // An application descriptor deletes that one row by its key, and an object type descriptor
  // deletes every application of that type. Anything else throws.
  if (ATD == iTD_Model_Application)
    Delete_By("MA_Model_Application", "ID_MA_Model_Application", AID);
  else if (ATD == iTD_Object_Type)
    Delete_By("MA_Model_Application", "ID_S_Object_Type", AID);
  else
    throw EDelete_Function(iTD_Model_Application, ATD);
}

// Applied IOs with a nonzero ID_IO sort first, by iOrder, and those with ID_IO 0 follow, by ID.
// E.g. (ID_IO 5, iOrder 2), (ID_IO 0, ID 7), (ID_IO 3, iOrder 1) sorts as iOrder 1, iOrder 2, then
// ID 7.
int Compare_Applied_IO(TObject* A, TObject* B) {
  auto* p1 = static_cast<TMA_Applied_IO*>(A);
  auto* p2 = static_cast<TMA_Applied_IO*>(B);
  const bool b1 = p1->ID_IO != 0, b2 = p2->ID_IO != 0;
  if (b1 != b2) return b1 ? -1 : 1;
  // b1 equals b2 here, so both sides are compared on the same key.
  const int32_t i1 = b1 ? p1->iOrder : p1->ID, i2 = b1 ? p2->iOrder : p2->ID;
  return i1 < i2 ? -1 : (i1 > i2 ? 1 : 0);
}

// A linear scan that returns the first applied IO whose ID_IO matches. A null list or no match
// gives nullptr.
TMA_Applied_IO* Get_Applied_IO_From_Parent(TObjectList* AOL_Applied_IO, int32_t AID_IO) {
  if (!AOL_Applied_IO) return nullptr;
  for (TObject* p : *AOL_Applied_IO)
    if (auto* pApplied = static_cast<TMA_Applied_IO*>(p); pApplied->ID_IO == AID_IO) return pApplied;
  return nullptr;
}

// --- TMA_Applied_IO ---

TMA_Applied_IO::TMA_Applied_IO() : Attribute_Set(New_Applied_IO_Set()) { TD = iTD_Applied_IO; }

TMA_Applied_IO::TMA_Applied_IO(const TMA_Applied_IO& AApplied_IO)
    : TTree_Object(AApplied_IO),
      ID_Model_Application(AApplied_IO.ID_Model_Application),
      ID_IO(AApplied_IO.ID_IO),
      sDefault_Value(AApplied_IO.sDefault_Value),
      iAggregation_Function(AApplied_IO.iAggregation_Function),
      iApplied_IO_Type(AApplied_IO.iApplied_IO_Type),
      ID_Equivalence_Set(AApplied_IO.ID_Equivalence_Set),
      bTrigger(AApplied_IO.bTrigger) {
  // The set is copied through its own Copy, so the new applied IO owns a separate set. A source
  // without a set leaves this one's as initialised.
  if (AApplied_IO.Attribute_Set)
    Attribute_Set.reset(static_cast<TS_Attribute_Set*>(AApplied_IO.Attribute_Set->Copy()));
}

// Delegating to the default constructor first means an exhausted query still yields an object with
// the right TD and a fresh add set.
TMA_Applied_IO::TMA_Applied_IO(const TADOQuery& AQuery) : TMA_Applied_IO() {
  if (!AQuery.Eof()) Applied_IO_Row().Read(AQuery, *this);
}

TMA_Applied_IO::TMA_Applied_IO(const TXML_Node& ANode, const std::string& ADir_Files)
    : TTree_Object(ANode, ADir_Files),
      ID_Model_Application(Get_XML_Attribute_Int(ANode, "ID_MA", 0)),
      ID_IO(Get_XML_Attribute_Int(ANode, "ID_IO", 0)),
      sDefault_Value(Get_XML_Attribute_Str(ANode, "sDefault_Value", "")),
      iAggregation_Function(static_cast<TData_Aggregation_Function>(Get_XML_Attribute_Int(ANode, "iAF", 0))),
      iApplied_IO_Type(static_cast<TApplied_IO_Type>(Get_XML_Attribute_Int(ANode, "iApplied_IO_Type", 0))),
      ID_Equivalence_Set(Get_XML_Attribute_Int(ANode, "ID_ES", 0)),
      bTrigger(Get_XML_Attribute_Bool(ANode, "bTrigger", false)) {
  TD = iTD_Applied_IO;
  // When an AS child exists it is built through the XML factory and must be an attribute set. Any
  // other object throws EXML_TD_Not_Handled with the child's TD and XML, and the unique_ptr frees
  // it.
  if (TXML_Node Child = Select_XML_Node(ANode, "AS", "tx")) {
    std::unique_ptr<TObject> Object = Create_Object_From_XML_Node(Child, ADir_Files);
    auto* pSet = dynamic_cast<TS_Attribute_Set*>(Object.get());
    if (!pSet) throw EXML_TD_Not_Handled(Get_XML_Attribute_Int(Child, "TD", 0), Child.XML());
    // Ownership passes to Attribute_Set only after the type check, so the throw above leaks
    // nothing.
    Object.release();
    Attribute_Set.reset(pSet);
  }
}

// Drops any commit actions registered with this object as owner. The one Write registers captures
// this and would otherwise run after destruction.
TMA_Applied_IO::~TMA_Applied_IO() { DB_Forget_Commit_Effects(this); }

TXML_Node TMA_Applied_IO::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                       TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                       const std::string& AName) {
  // Writes the same attribute names the XML constructor reads, so a node read back restores these
  // fields.
  TXML_Node Element = TTree_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Int(ADocument, Element, "ID_MA", false, ID_Model_Application);
  Set_XML_Attribute_Int(ADocument, Element, "ID_IO", false, ID_IO);
  Set_XML_Attribute_Str(ADocument, Element, "sDefault_Value", false, sDefault_Value);
  Set_XML_Attribute_Int(ADocument, Element, "iAF", false, iAggregation_Function);
  Set_XML_Attribute_Int(ADocument, Element, "iApplied_IO_Type", false, iApplied_IO_Type);
  Set_XML_Attribute_Int(ADocument, Element, "ID_ES", false, ID_Equivalence_Set);
  Set_XML_Attribute_Bool(ADocument, Element, "bTrigger", false, bTrigger);
  // The set becomes a child element with an empty name, which the constructor finds through its AS
  // selection.
  if (Attribute_Set) Attribute_Set->Add_XML_Node(ADocument, Element, AVerbosity, ADir_Files, AUse_RPath, "");
  return Element;
}

TID_Object* TMA_Applied_IO::Copy() { return new TMA_Applied_IO(*this); }

// True when there is nothing to store: the type carries no set, there is no set, or every level is
// marked for deletion. An empty level list also counts, since all_of holds on an empty range.
bool TMA_Applied_IO::Attribute_Set_Dropped() {
  if (!Carries_Attribute_Set(iApplied_IO_Type) || !Attribute_Set) return true;
  return std::all_of(Attribute_Set->OL_Level->begin(), Attribute_Set->OL_Level->end(),
                     [](TObject* p) { return static_cast<TID_Object*>(p)->iAction == dbaDel; });
}

TDB_Action TMA_Applied_IO::Get_Action() {
  // An action set on the applied IO itself takes precedence over anything its set reports.
  if (iAction != dbaNone) return iAction;
  if (!Carries_Attribute_Set(iApplied_IO_Type) || !Attribute_Set) return dbaNone;
  // The set's action bubbles up. An add whose levels are all deleted, or absent, gives dbaNone, so
  // an untouched new set causes no write. Any action other than none or add reports dbaModif.
  switch (Attribute_Set->Get_Action()) {
    case dbaNone:
      return dbaNone;
    case dbaAdd:
      return Attribute_Set_Dropped() ? dbaNone : dbaAdd;
    default:
      return dbaModif;
  }
}

void TMA_Applied_IO::Set_ID_IO(int32_t AID) { ID_IO = AID; }
int32_t TMA_Applied_IO::Get_ID_IO() { return ID_IO; }
void TMA_Applied_IO::Set_ID_Model_Application(int32_t AID) { ID_Model_Application = AID; }
int32_t TMA_Applied_IO::Get_ID_Model_Application() { return ID_Model_Application; }
void TMA_Applied_IO::Set_Default_Value(const std::string& AValue) { sDefault_Value = AValue; }
std::string TMA_Applied_IO::Get_Default_Value() { return sDefault_Value; }
void TMA_Applied_IO::Set_Aggregation_Function(TData_Aggregation_Function AFunction) {
  iAggregation_Function = AFunction;
}
TData_Aggregation_Function TMA_Applied_IO::Get_Aggregation_Function() { return iAggregation_Function; }
void TMA_Applied_IO::Set_Applied_IO_Type(TApplied_IO_Type AType) { iApplied_IO_Type = AType; }
TApplied_IO_Type TMA_Applied_IO::Get_Applied_IO_Type() { return iApplied_IO_Type; }
void TMA_Applied_IO::Set_ID_Equivalence_Set(int32_t AID) { ID_Equivalence_Set = AID; }
int32_t TMA_Applied_IO::Get_ID_Equivalence_Set() { return ID_Equivalence_Set; }
void TMA_Applied_IO::Set_Trigger(bool ATrigger) { bTrigger = ATrigger; }
bool TMA_Applied_IO::Get_Trigger() { return bTrigger; }
TS_Attribute_Set* TMA_Applied_IO::Get_Attribute_Set() { return Attribute_Set.get(); }
// Takes ownership of ASet and destroys the previous set.
void TMA_Applied_IO::Set_Attribute_Set(TS_Attribute_Set* ASet) { Attribute_Set.reset(ASet); }

void TMA_Applied_IO::Write() {
  // Its attribute set is written with it, and takes its key.
  const auto Delete = [](int32_t AID) { Delete_Applied_IOs(AID, iTD_Applied_IO); };
  // Write_Row gets the row description, a deleter bound to the applied IO descriptor, and a
  // callback that receives this applied IO's key.
  Write_Row(Applied_IO_Row(), *this, Delete, [this](int32_t AID) {
    if (!Attribute_Set) return;
    // Computed once before the write and reused after it, so both branches rest on the same
    // answer.
    const bool bDropped = Attribute_Set_Dropped();
    if (bDropped)
      Attribute_Set->Set_Action(dbaDel);  // a set never stored is simply forgotten
    else
      Attribute_Set->ID_Applied_IO = AID;
    // The set is written in both cases: as a deletion when dropped, otherwise carrying this
    // applied IO's key.
    Attribute_Set->Write();
    if (bDropped)
      // Ready for later use: an empty set to add. After the commit, so that the
      // set's own effects (its deletion) are applied first.
      DB_On_Commit(this, [this] {
        Attribute_Set->iAction = dbaNone;
        Attribute_Set->Set_Action(dbaAdd);
        Attribute_Set->OL_Level->Clear();
        // ID goes back to 0, so a later write inserts a new set instead of addressing the deleted
        // row.
        Attribute_Set->ID = 0;
      });
  });
}

// --- TMA_Model_Application ---

TMA_Model_Application::TMA_Model_Application()
    : OL_Applied_Input(std::make_unique<TObjectList>(true)), OL_Applied_Output(std::make_unique<TObjectList>(true)) {
  // The iIcon set here carries into the query constructor through delegation.
  TD = iTD_Model_Application;
  iIcon = iIcon_Model_Application;
}

// Both lists are new and filled with copies, so the copy's applied IOs can be changed or deleted
// without touching the source. The triggering attribute IDs are copied as a vector.
TMA_Model_Application::TMA_Model_Application(const TMA_Model_Application& AApplication)
    : TTree_Object(AApplication),
      sPath_File_Icon(AApplication.sPath_File_Icon),
      ID_Model(AApplication.ID_Model),
      ID_S_Object_Type(AApplication.ID_S_Object_Type),
      iEvent(AApplication.iEvent),
      iDisplay_Mode(AApplication.iDisplay_Mode),
      iModel_Compatibility_Mode(AApplication.iModel_Compatibility_Mode),
      sRPath_File_Icon(AApplication.sRPath_File_Icon),
      iRW_Mode(AApplication.iRW_Mode),
      bEnable_MA(AApplication.bEnable_MA),
      bEnabled(AApplication.bEnabled),
      OL_Applied_Input(std::make_unique<TObjectList>(true)),
      OL_Applied_Output(std::make_unique<TObjectList>(true)),
      Arr_ID_Attribute(AApplication.Arr_ID_Attribute) {
  Copy_Applied_IOs(*AApplication.OL_Applied_Input, *OL_Applied_Input);
  Copy_Applied_IOs(*AApplication.OL_Applied_Output, *OL_Applied_Output);
}

TMA_Model_Application::TMA_Model_Application(const TADOQuery& AQuery) : TMA_Model_Application() {
  if (AQuery.Eof()) return;
  Model_Application_Row().Read(AQuery, *this);
  // An empty relative path gives an empty absolute path. Otherwise the absolute path is the models
  // folder text followed directly by the relative path.
  sPath_File_Icon = sRPath_File_Icon.empty() ? "" : Get_Dir_CR_Models() + sRPath_File_Icon;
}

// Arr_ID_Attribute is not in the XML, which Add_XML_Node never writes it to, so it starts empty
// here.
TMA_Model_Application::TMA_Model_Application(const TXML_Node& ANode, const std::string& ADir_Files)
    : TTree_Object(ANode, ADir_Files),
      ID_Model(Get_XML_Attribute_Int(ANode, "ID_Model", 0)),
      ID_S_Object_Type(Get_XML_Attribute_Int(ANode, "ID_OT", 0)),
      iEvent(static_cast<TEvent>(Get_XML_Attribute_Int(ANode, "iEvent", 0))),
      iDisplay_Mode(static_cast<TModel_Display_Mode>(Get_XML_Attribute_Int(ANode, "iDisplay_Mode", 0))),
      iModel_Compatibility_Mode(static_cast<TModel_Compatibility_Mode>(Get_XML_Attribute_Int(ANode, "iMCM", 0))),
      iRW_Mode(static_cast<TRW_Mode>(Get_XML_Attribute_Int(ANode, "iRW_Mode", 0))),
      bEnable_MA(Get_XML_Attribute_Bool(ANode, "bEnable_MA", false)),
      bEnabled(Get_XML_Attribute_Bool(ANode, "bEnabled", false)),
      OL_Applied_Input(std::make_unique<TObjectList>(true)),
      OL_Applied_Output(std::make_unique<TObjectList>(true)),
      Arr_ID_Attribute() {
  TD = iTD_Model_Application;
  // Reads the icon path pair that Set_XML_Path_Attribute writes in Add_XML_Node.
  Read_XML_File_Path(ANode, ADir_Files, "sPath_File_Icon", "sRPath_File_Icon", sPath_File_Icon, sRPath_File_Icon);
  // Inputs and outputs are told apart only by the child tags Add_XML_Node gives them.
  Read_XML_Children<TMA_Applied_IO>(*OL_Applied_Input, ANode, ADir_Files, "Applied_Input");
  Read_XML_Children<TMA_Applied_IO>(*OL_Applied_Output, ANode, ADir_Files, "Applied_Output");
}

// Drops the commit action Write registers, which captures this and writes into the applied IO
// lists.
TMA_Model_Application::~TMA_Model_Application() { DB_Forget_Commit_Effects(this); }

TXML_Node TMA_Model_Application::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                              TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                                              bool AUse_RPath, const std::string& AName) {
  TXML_Node Element = TTree_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Model", false, ID_Model);
  Set_XML_Attribute_Int(ADocument, Element, "ID_OT", false, ID_S_Object_Type);
  Set_XML_Attribute_Int(ADocument, Element, "iEvent", false, iEvent);
  Set_XML_Attribute_Int(ADocument, Element, "iDisplay_Mode", false, iDisplay_Mode);
  Set_XML_Attribute_Int(ADocument, Element, "iMCM", false, iModel_Compatibility_Mode);
  // Without a files folder the path can only be read back as a relative one.
  Set_XML_Path_Attribute(ADocument, Element, AUse_RPath || ADir_Files.empty(), "sPath_File_Icon", "sRPath_File_Icon",
                         sRPath_File_Icon, ADir_Files.empty() ? ADir_Files : IncludeTrailingPathDelimiter(ADir_Files));
  Set_XML_Attribute_Int(ADocument, Element, "iRW_Mode", false, iRW_Mode);
  Set_XML_Attribute_Bool(ADocument, Element, "bEnable_MA", false, bEnable_MA);
  Set_XML_Attribute_Bool(ADocument, Element, "bEnabled", false, bEnabled);
  // Inputs are written before outputs, each node named after its list so the XML constructor can
  // sort them back into the right list.
  for (auto [OL, sTag] :
       {std::pair{OL_Applied_Input.get(), "Applied_Input"}, std::pair{OL_Applied_Output.get(), "Applied_Output"}})
    for (TObject* p : *OL)
      static_cast<TMA_Applied_IO*>(p)->Add_XML_Node(ADocument, Element, AVerbosity, ADir_Files, AUse_RPath, sTag);
  return Element;
}

TID_Object* TMA_Model_Application::Copy() { return new TMA_Model_Application(*this); }

TDB_Action TMA_Model_Application::Get_Action() {
  // Without its own action, the application still reports dbaModif when any applied input or
  // output has pending changes.
  if (iAction != dbaNone) return iAction;
  return Check_Modifications(OL_Applied_Input.get()) || Check_Modifications(OL_Applied_Output.get()) ? dbaModif
                                                                                                       : dbaNone;
}

// A positive object type is pushed into every applied IO's attribute set. Zero or a negative value
// only updates the application and leaves the sets as they were.
void TMA_Model_Application::Set_ID_Object_Type(int32_t AID_OT) {
  ID_S_Object_Type = AID_OT;
  if (AID_OT <= 0) return;
  for (TObjectList* OL : {OL_Applied_Input.get(), OL_Applied_Output.get()})
    for (TObject* p : *OL)
      if (TS_Attribute_Set* pSet = static_cast<TMA_Applied_IO*>(p)->Attribute_Set.get()) pSet->Set_ID_OT(AID_OT);
}
int32_t TMA_Model_Application::Get_ID_Object_Type() { return ID_S_Object_Type; }
void TMA_Model_Application::Set_ID_Model(int32_t AID) { ID_Model = AID; }
int32_t TMA_Model_Application::Get_ID_Model() { return ID_Model; }
void TMA_Model_Application::Set_Event(TEvent AEvent) { iEvent = AEvent; }
TEvent TMA_Model_Application::Get_Event() { return iEvent; }
void TMA_Model_Application::Set_Display_Mode(TModel_Display_Mode AMode) { iDisplay_Mode = AMode; }
TModel_Display_Mode TMA_Model_Application::Get_Display_Mode() { return iDisplay_Mode; }
void TMA_Model_Application::Set_Model_Compatibility_Mode(TModel_Compatibility_Mode AMode) {
  iModel_Compatibility_Mode = AMode;
}
TModel_Compatibility_Mode TMA_Model_Application::Get_Model_Compatibility_Mode() { return iModel_Compatibility_Mode; }
void TMA_Model_Application::Set_RPath_File_Icon(const std::string& ARPath) { sRPath_File_Icon = ARPath; }
std::string TMA_Model_Application::Get_RPath_File_Icon() { return sRPath_File_Icon; }
TObjectList* TMA_Model_Application::Get_OL_Applied_Input() { return OL_Applied_Input.get(); }
TObjectList* TMA_Model_Application::Get_OL_Applied_Output() { return OL_Applied_Output.get(); }
void TMA_Model_Application::Set_RW_Mode(TRW_Mode AMode) { iRW_Mode = AMode; }
TRW_Mode TMA_Model_Application::Get_RW_Mode() { return iRW_Mode; }
bool TMA_Model_Application::Get_Enable_MA() { return bEnable_MA; }
void TMA_Model_Application::Set_Enable_MA(bool AEnable) { bEnable_MA = AEnable; }
bool TMA_Model_Application::Get_Enabled() { return bEnabled; }
void TMA_Model_Application::Set_Enabled(bool AEnabled) { bEnabled = AEnabled; }
void TMA_Model_Application::Set_Arr_ID_Attribute_Triggering(const std::vector<int32_t>& AArr) {
  Arr_ID_Attribute = AArr;
}

void TMA_Model_Application::Write() {
  // Its applied inputs and outputs take its key once it commits.
  const auto Delete = [](int32_t AID) { Delete_Model_Applications(AID, iTD_Model_Application); };
  // Unlike the applied IO's set, which gets its key during the write, the children receive the key
  // only in a commit action.
  Write_Row(Model_Application_Row(), *this, Delete, [this](int32_t AID) {
    // AID is captured by value and the action is owned by this, so a rollback leaves every child's
    // ID_Model_Application unchanged.
    DB_On_Commit(this, [this, AID] {
      for (TObjectList* OL : {OL_Applied_Input.get(), OL_Applied_Output.get()})
        for (TObject* p : *OL) static_cast<TMA_Applied_IO*>(p)->ID_Model_Application = AID;
    });
  });
}

// Each call returns a new object built by the default constructor, with a fresh add set on the
// applied IO.
TMA_Model_Application* Create_MA_Model_Application() { return new TMA_Model_Application(); }
TMA_Applied_IO* Create_MA_Applied_IO() { return new TMA_Applied_IO(); }

void Load_Models() {
  // Registers the applied IO order under iSort_Applied_IO, then an XML factory for each of the
  // four model classes keyed by its class name.
  Register_Sort_Comparator(iSort_Applied_IO, Compare_Applied_IO);
  Register_XML_Class("TMA_Model", [](const TXML_Node& ANode, const std::string& ADir_Files) -> TID_Object* {
    return new TMA_Model(ANode, ADir_Files);
  });
  Register_XML_Class("TMA_IO", [](const TXML_Node& ANode, const std::string& ADir_Files) -> TID_Object* {
    return new TMA_IO(ANode, ADir_Files);
  });
  Register_XML_Class("TMA_Model_Application", [](const TXML_Node& ANode, const std::string& ADir_Files) -> TID_Object* {
    return new TMA_Model_Application(ANode, ADir_Files);
  });
  Register_XML_Class("TMA_Applied_IO", [](const TXML_Node& ANode, const std::string& ADir_Files) -> TID_Object* {
    return new TMA_Applied_IO(ANode, ADir_Files);
  });
  // The hook's parameters run (ATD, AID), the reverse of Delete_Model_Applications. Only object
  // type deletions cascade, and other descriptors are ignored instead of throwing.
  Structure_Upward_Calls().Delete_Model_Applications = [](int32_t ATD, int32_t AID) {
    if (ATD == iTD_Object_Type) Delete_Model_Applications(AID, iTD_Object_Type);
  };
  Register_Model_Section();
}
