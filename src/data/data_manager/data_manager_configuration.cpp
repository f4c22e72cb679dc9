// The manager's construction, its preselection and the attributes it reads
// (directly, through links on its child, by object type or by attribute set).
#include <algorithm>

#include "data/data_manager/data_manager.h"
#include "foundation/helpers/web_fields.h"
#include "foundation/objects/sort_codes.h"
#include "platform/text/ustring.h"
#include "lumden/attributes.h"
#include "lumden/object_errors.h"
#include "lumden/objects.h"
#include "lumden/type_codes.h"
#include "structure/cache/structure_cache.h"

namespace {
bool Is_Container(int32_t ATD) {
  // Linear search: container attributes hold no values of their own and are skipped by every
  // Add_To_Attributes form.
  return std::find(Arr_TD_Container.begin(), Arr_TD_Container.end(), ATD) != Arr_TD_Container.end();
}
bool Is_Link(int32_t ATD) { return std::find(Arr_TD_Link.begin(), Arr_TD_Link.end(), ATD) != Arr_TD_Link.end(); }
// Named in EDM_Already_Read when a configuration call comes after the read.
const char* const sConfiguration = "Add_To_Preselection or Add_To_Attributes";
}  // namespace

// OL_Attribute does not own its attributes; the source and linked-object lists own theirs. The
// default preselection is qctSingle_Object, so Set_ID_OT, a table preselection or a list of
// several identifiers throw until iQCT_Preselection is set to qctUndefined (or qctTable for a
// table).
TData_Manager::TData_Manager()
    : DMQs(0),
      iQCT_Preselection(qctSingle_Object),
      ID_OT(0),
      ID_Object(0),
      SL_ID_Object(std::make_unique<TStringList>()),
      OL_Attribute(std::make_unique<TObjectList>(false)),
      SL_ID_Attribute_Lkd_Inheritage(std::make_unique<TStringList>()),
      iARM(armLeft_Link),
      SL_ID_Attribute_For_Sources(std::make_unique<TStringList>()),
      bRead_Links_Names(false),
      bRead(false),
      OL_Source(std::make_unique<TObjectList>(true)),
      OL_Object_Linked(std::make_unique<TObjectList>(true)) {
  Clear();
}

TData_Manager::~TData_Manager() = default;

// The options are set after construction because the constructor takes none. The caller owns the
// manager.
TData_Manager* Create_Data_Manager(TAssociativity_Reading_Mode AARM, bool ARead_Links_Names, TDM_Querys ADMQs,
                                   TQuery_Condition_Type AQCT) {
  auto* pManager = new TData_Manager();
  pManager->iARM = AARM;
  pManager->bRead_Links_Names = ARead_Links_Names;
  pManager->DMQs = ADMQs;
  pManager->iQCT_Preselection = AQCT;
  return pManager;
}

// DMQs is a bit set indexed by TDM_Query: adding dmqData sets bit 1u << dmqData and leaves the
// other bits as they are.
void TData_Manager::Add_To_DMQs(TDM_Query ADMQ) { DMQs = static_cast<TDM_Querys>(DMQs | (1u << ADMQ)); }

bool Reads_Data(const TData_Manager& AManager) {
  // dmqData_Source counts as wanting values here and as wanting sources in Sources_Wanted.
  return (AManager.DMQs & ((1u << dmqData) | (1u << dmqData_Source))) != 0;
}
bool TData_Manager::Data_Wanted() const { return Reads_Data(*this); }
bool TData_Manager::Sources_Wanted() const { return (DMQs & ((1u << dmqSource) | (1u << dmqData_Source))) != 0; }

// Every configuration call checks this first, so a read manager keeps its selection until Clear
// resets bRead.
void TData_Manager::Check_Not_Read(const char* AOperation) const {
  if (bRead) throw EDM_Already_Read(AOperation);
}

// The options (DMQs, iQCT_Preselection, iARM, bRead_Links_Names) and sTable_Preselection are kept.
// Only what was selected and read is reset.
void TData_Manager::Clear() {
  ID_OT = 0;
  ID_Object = 0;
  SL_ID_Object->Clear();
  OL_Attribute->Clear();
  Arr_ID_Attribute.clear();
  OL2_Data.clear();
  SL_ID_Attribute_For_Sources->Clear();
  OL_Source->Clear();
  // A manager read again starts from empty lists: names and links of an
  // earlier read would otherwise be handed out again.
  SL_ID_Attribute_Lkd_Inheritage->Clear();
  OL_Object_Linked->Clear();
  bRead = false;
  // The child is dropped, so the next Child() builds a fresh one from the current options.
  DM_Child.reset();
}

TData_Manager& TData_Manager::Child() {
  // Made on first use, copying the parent's options at that moment; later changes to the parent's
  // options do not reach an existing child. It always starts with qctTable as its preselection.
  if (!DM_Child) {
    DM_Child = std::make_unique<TData_Manager>();
    DM_Child->iQCT_Preselection = qctTable;
    DM_Child->bRead_Links_Names = bRead_Links_Names;
    DM_Child->iARM = iARM;
    DM_Child->DMQs = DMQs;
  }
  return *DM_Child;
}

// --- Preselection

void TData_Manager::Set_ID_OT(int32_t AID_OT) {
  Check_Not_Read(sConfiguration);
  // Allowed only from a preselection other than single object, several objects or table. A second
  // call simply replaces the type.
  if (iQCT_Preselection == qctSingle_Object || iQCT_Preselection == qctMany_Objects ||
      iQCT_Preselection == qctTable)
    throw EDM_Wrong_Preselection("Set_ID_OT", iQCT_Preselection, qctObject_Type);
  // An unknown type is refused before any state changes.
  if (!Get_OT(AID_OT)) throw EObject_Type_Not_Found(AID_OT);
  iQCT_Preselection = qctObject_Type;
  ID_OT = AID_OT;
}

void TData_Manager::Add_To_Preselection(const std::string& ATable) {
  Check_Not_Read(sConfiguration);
  // Only one table is kept: a second name replaces the first, and an empty name leaves everything
  // as it was.
  if (iQCT_Preselection != qctUndefined && iQCT_Preselection != qctTable)
    throw EDM_Wrong_Preselection("Add_To_Preselection", iQCT_Preselection, qctTable);
  if (ATable.empty()) return;
  iQCT_Preselection = qctTable;
  sTable_Preselection = ATable;
}

void TData_Manager::Add_To_Preselection(int32_t AID_Object) {
  Check_Not_Read(sConfiguration);
  // Identifiers of zero or below are ignored without an error.
  if (AID_Object <= 0) return;
  switch (iQCT_Preselection) {
    case qctUndefined:
    case qctMany_Objects:
      // Repeats are not filtered: adding 5 twice lists "5" twice.
      SL_ID_Object->Add(std::to_string(AID_Object));
      iQCT_Preselection = qctMany_Objects;
      return;
    case qctSingle_Object:
      // In single-object mode the last identifier replaces the previous one.
      ID_Object = AID_Object;
      return;
    default:
      throw EDM_Wrong_Preselection("Add_To_Preselection", iQCT_Preselection, qctMany_Objects);
  }
}

void TData_Manager::Add_To_Preselection(TStringList* ASL_ID_Object) {
  Check_Not_Read(sConfiguration);
  if (!ASL_ID_Object || ASL_ID_Object->Count() == 0) return;
  // A one-line list takes the single-identifier path. On a default manager {"12"} sets ID_Object
  // to 12, while {"12","13"} throws because qctSingle_Object is neither undefined nor several
  // objects.
  if (ASL_ID_Object->Count() == 1) {
    int32_t iID = 0;
    // A line that is no integer is refused here, not in a statement.
    if (!Parse_Strict_Int(Trim((*ASL_ID_Object)[0]), iID))
      throw EDev("Add_To_Preselection", "\"" + (*ASL_ID_Object)[0] + "\" is not an object identifier.");
    Add_To_Preselection(iID);
    return;
  }
  if (iQCT_Preselection != qctUndefined && iQCT_Preselection != qctMany_Objects)
    throw EDM_Wrong_Preselection("Add_To_Preselection", iQCT_Preselection, qctMany_Objects);
  iQCT_Preselection = qctMany_Objects;
  // Lines are copied without parsing when there are several of them.
  for (int i = 0; i < ASL_ID_Object->Count(); ++i) SL_ID_Object->Add((*ASL_ID_Object)[i]);
}

void TData_Manager::Add_To_Preselection(TObjectList* AOL_Object) {
  Check_Not_Read(sConfiguration);
  if (!AOL_Object || AOL_Object->Count() == 0) return;
  TStringList IDs;
  // Items without an identifier are skipped. If none has one, nothing is selected; if exactly one
  // has one, the single-identifier rules apply.
  for (TObject* pObject : *AOL_Object)
    if (auto* pIdentified = dynamic_cast<TID_Object*>(pObject)) IDs.Add(std::to_string(pIdentified->ID));
  Add_To_Preselection(&IDs);
}

void TData_Manager::Add_to_Preselection(TS_Object* AObject) {
  // A null object still checks the read state, so a call after the read throws either way.
  if (AObject) Add_To_Preselection(AObject->ID);
  else Check_Not_Read(sConfiguration);
}

// --- Attributes

void TData_Manager::Add_To_Attributes(TS_Attribute* AAttribute, bool ARead_Sources) {
  Check_Not_Read(sConfiguration);
  // An inherited attribute is redirected to the pair form (its link, and the attribute it copies)
  // and is never added itself.
  if (!AAttribute) throw EEmpty_Reference("Add_To_Attributes", "AAttribute");
  if (Get_Attribute_Inherited(AAttribute->ID)) {
    Add_To_Attributes(Get_Attribute(Get_Attribute_ID_Attribute_Lnk_Inheritage(AAttribute->ID), true),
                      Get_Attribute(Get_Attribute_ID_Attribute_Inheritage(AAttribute->ID), true), ARead_Sources);
    return;
  }
  if (Is_Container(AAttribute->TD)) return;
  const bool bAssociative = Get_Attribute_Associativity(AAttribute->ID);
  // In the associative modes the attribute stands as the link, with its right attribute, its
  // associative attributes and, for armAll2, also its left attribute as what the child reads. The
  // right-attribute form never reads sources.
  if (bAssociative && iARM != armLeft_Link) {
    if (iARM == armRight_Link) {
      Add_To_Attributes(AAttribute, Get_Attribute(Get_Ass_Attribute_ID_Right_Attribute(AAttribute->ID), true), false);
    } else {
      if (TObjectList* pAssociative = Get_OL_Associative_Attribute(AAttribute->ID))
        for (TObject* p : *pAssociative)
          Add_To_Attributes(AAttribute, static_cast<TS_Attribute*>(p), ARead_Sources);
      if (iARM == armAll2)
        Add_To_Attributes(AAttribute, Get_Attribute(Get_Ass_Attribute_ID_Left_Attribute(AAttribute->ID), true),
                          ARead_Sources);
    }
  } else if ((DMQs & (1u << dmqData)) && OL_Attribute->IndexOf(AAttribute) < 0) {
    // Non-associative attributes, or any attribute under armLeft_Link, are listed once and only
    // when dmqData is set. Pointers are compared, not identifiers.
    OL_Attribute->Add(AAttribute);
  }
  // Sources are recorded by identifier, once, in every branch past the container test, including
  // the associative one.
  if (Sources_Wanted() && ARead_Sources && SL_ID_Attribute_For_Sources->IndexOf(std::to_string(AAttribute->ID)) < 0)
    SL_ID_Attribute_For_Sources->Add(std::to_string(AAttribute->ID));
}

void TData_Manager::Add_To_Attributes(int32_t AID_Attribute, bool ARead_Sources) {
  Add_To_Attributes(Get_Attribute(AID_Attribute, true), ARead_Sources);
}

void TData_Manager::Add_To_Attributes(TObjectList* AOL_Attribute, const std::vector<int32_t>& ATDs,
                                      bool AWithout_Inherited, bool ARead_Sources) {
  Check_Not_Read(sConfiguration);
  if (!AOL_Attribute) return;
  for (TObject* p : *AOL_Attribute) {
    auto* pAttribute = dynamic_cast<TS_Attribute*>(p);
    if (!pAttribute || Is_Container(pAttribute->TD)) continue;
    if (!ATDs.empty() && std::find(ATDs.begin(), ATDs.end(), pAttribute->TD) == ATDs.end()) continue;
    if (AWithout_Inherited && Get_Attribute_Inherited(pAttribute->ID)) continue;
    Add_To_Attributes(pAttribute, ARead_Sources);
  }
}

void TData_Manager::Add_To_Attributes(TStringList* ASL_ID_Attribute, bool ARead_Sources) {
  Check_Not_Read(sConfiguration);
  if (!ASL_ID_Attribute) return;
  for (int i = 0; i < ASL_ID_Attribute->Count(); ++i) {
    int32_t iID = 0;
    // The first bad line throws after the lines before it were already added: {"4"," 9 ","x"} adds
    // 4 and 9, then throws.
    if (!Parse_Strict_Int(Trim((*ASL_ID_Attribute)[i]), iID))
      throw EDev("Add_To_Attributes", "\"" + (*ASL_ID_Attribute)[i] + "\" is not an attribute identifier.");
    Add_To_Attributes(iID, ARead_Sources);
  }
}

void TData_Manager::Add_To_Attributes(TS_Attribute* AAttribute_Link_Inheritage, TS_Attribute* AAttribute_Inheritage,
                                      bool ARead_Sources) {
  Check_Not_Read(sConfiguration);
  if (!AAttribute_Link_Inheritage) throw EEmpty_Reference("Add_To_Attributes", "AAttribute_Link_Inheritage");
  if (!AAttribute_Inheritage) throw EEmpty_Reference("Add_To_Attributes", "AAttribute_Inheritance");
  // The link must be of a link type and must lead to the copied attribute's object type, or
  // nothing is added.
  if (!Is_Link(AAttribute_Link_Inheritage->TD))
    throw EDM_Non_Link_Attribute("Add_To_Attributes", AAttribute_Link_Inheritage->sName,
                                 AAttribute_Link_Inheritage->ID);
  if (Get_Attribute_ID_OT_Destination(AAttribute_Link_Inheritage->ID) != AAttribute_Inheritage->ID_OT)
    throw EDM_Inheritance_Not_Relevant("Add_To_Attributes", AAttribute_Inheritage->sName, AAttribute_Inheritage->ID);
  // The link is listed even when dmqData is not set, unlike the single form; the child needs the
  // link's values to know which objects to read.
  if (OL_Attribute->IndexOf(AAttribute_Link_Inheritage) < 0) OL_Attribute->Add(AAttribute_Link_Inheritage);
  const std::string sLink = std::to_string(AAttribute_Link_Inheritage->ID);
  if (SL_ID_Attribute_Lkd_Inheritage->IndexOf(sLink) < 0) SL_ID_Attribute_Lkd_Inheritage->Add(sLink);
  // The child applies its own rules to the copied attribute, which may send it further down to a
  // grandchild.
  Child().Add_To_Attributes(AAttribute_Inheritage, ARead_Sources);
}

void TData_Manager::Add_To_Attributes(int32_t AID_OT, const std::vector<int32_t>& ATDs, bool AWithout_Inherited,
                                      bool ARead_Sources) {
  Check_Not_Read(sConfiguration);
  if (!Get_OT(AID_OT)) throw EObject_Type_Not_Found(AID_OT);
  Add_To_Attributes(Get_OT_OL_Attribute(AID_OT), ATDs, AWithout_Inherited, ARead_Sources);
}

void TData_Manager::Add_To_Attributes(TS_Attribute_Set* AAttribute_Set, bool ARecursivity, bool ARead_Sources,
                                      TLevel_Types ALDTs_Forbiden) {
  Check_Not_Read(sConfiguration);
  if (!AAttribute_Set) throw EEmpty_Reference("Add_To_Attributes", "AAttribute_Set");
  // The walk starts from the root levels, those whose parent is 0.
  Add_To_Attributes(AAttribute_Set->Get_OL_Level(), 0, ARecursivity, ARead_Sources, ALDTs_Forbiden);
}

void TData_Manager::Add_To_Attributes(TObjectList* AOL_Level, int32_t AID_Parent_Level, bool ARecursivity,
                                      bool ARead_Sources, TLevel_Types ALDTs_Forbiden) {
  Check_Not_Read(sConfiguration);
  if (!AOL_Level) return;
  for (TObject* p : *AOL_Level) {
    auto* pLevel = dynamic_cast<TS_Attribute_Set_Level*>(p);
    if (!pLevel || pLevel->ID_Parent != AID_Parent_Level) continue;
    // ALDTs_Forbiden is a bit set of level types. It applies at this depth only, since the
    // recursion passes 0.
    if (ALDTs_Forbiden & (1u << pLevel->iType)) continue;
    TS_Attribute* pAttribute = Get_Attribute(pLevel->ID_Attribute, false);
    // A level whose attribute is not found is skipped silently.
    if (!pAttribute) continue;
    Add_To_Attributes(pAttribute, ARead_Sources);
    if (!ARecursivity) continue;
    // The whole level list is scanned for each level, so the cost grows with the square of the
    // number of levels.
    const bool bHas_Child = std::any_of(AOL_Level->begin(), AOL_Level->end(), [&](TObject* q) {
      auto* pOther = dynamic_cast<TS_Attribute_Set_Level*>(q);
      return pOther && pOther->ID_Parent == pLevel->ID;
    });
    if (!bHas_Child) continue;
    const std::string sLink = std::to_string(pAttribute->ID);
    if (SL_ID_Attribute_Lkd_Inheritage->IndexOf(sLink) < 0) SL_ID_Attribute_Lkd_Inheritage->Add(sLink);
    // A level with children has its attribute recorded as a link. For example, root A with B under
    // it puts A in this manager and B in the child.
    Child().Add_To_Attributes(AOL_Level, pLevel->ID, true, ARead_Sources, 0);
  }
}

// --- Results

int Index_Of_Attribute(const std::vector<int32_t>& AID_Attributes, int32_t AID_Attribute) {
  // Requires an ascending vector. In {3,8,15}, 8 gives 1, while 9 lands on 15 and gives -1.
  auto It = std::lower_bound(AID_Attributes.begin(), AID_Attributes.end(), AID_Attribute);
  if (It == AID_Attributes.end() || *It != AID_Attribute) return -1;
  return static_cast<int>(It - AID_Attributes.begin());
}

int TData_Manager::Index_Of_Attribute(int32_t AID_Attribute) const {
  return ::Index_Of_Attribute(Arr_ID_Attribute, AID_Attribute);
}

TObjectList* TData_Manager::Get_OL_Data(int32_t AID_Attribute) {
  const int i = Index_Of_Attribute(AID_Attribute);
  if (i >= 0) return OL2_Data[static_cast<size_t>(i)].get();
  // The values of an inherited attribute sit under its link and in the child, so this form refuses
  // it rather than returning null.
  if (Get_Attribute_Inherited(AID_Attribute)) throw EDM_Function_Not_Callable_For_Inherited_Attribute("Get_OL_Data");
  return nullptr;
}

TD_Data* TData_Manager::Get_Data(int32_t AID_Attribute) {
  const int i = Index_Of_Attribute(AID_Attribute);
  // Gives the first value of the attribute whatever its object, or null when the attribute was not
  // read or has no value.
  if (i < 0 || OL2_Data[static_cast<size_t>(i)]->Count() == 0) return nullptr;
  return static_cast<TD_Data*>(OL2_Data[static_cast<size_t>(i)]->First());
}

TD_Data* TData_Manager::Get_Data(int32_t AID_Attribute, int32_t AID_Object) {
  const int i = Index_Of_Attribute(AID_Attribute);
  if (i < 0) return nullptr;
  return ::Get_Data(OL2_Data[static_cast<size_t>(i)].get(), AID_Attribute, AID_Object, true);
}

TObjectList* TData_Manager::Create_OL_Object_Lkd() {
  // The child's list is built first. This manager then adds copies of its linked objects whose
  // identifier is not there yet, and the result is sorted ascending. The caller owns the list.
  TObjectList* pList = DM_Child ? DM_Child->Create_OL_Object_Lkd() : new TObjectList(true);
  for (TObject* p : *OL_Object_Linked) {
    auto* pNamed = static_cast<TNamed_Object*>(p);
    const bool bThere = std::any_of(pList->begin(), pList->end(),
                                    [&](TObject* q) { return static_cast<TNamed_Object*>(q)->ID == pNamed->ID; });
    if (!bThere) pList->Add(pNamed->Copy());
  }
  Sort_OL(pList, iSort_ID_Asc);
  return pList;
}

// The child stays owned by this manager.
TData_Manager* TData_Manager::Get_DM_Child() { return DM_Child.get(); }

std::string TData_Manager::Get_Linked_Object_Name(int32_t AID_Object) const {
  // Only this manager's names are searched, not the child's.
  if (!bRead_Links_Names || !OL_Object_Linked) return {};
  // The read fills the names in the order of the identifiers: found by halves.
  const TObjectList& Names = *OL_Object_Linked;
  auto It = std::lower_bound(Names.begin(), Names.end(), AID_Object,
                             [](TObject* p, int32_t AID) { return static_cast<TNamed_Object*>(p)->ID < AID; });
  std::string sName;
  // If an identifier appears several times, the last entry's name is returned.
  for (; It != Names.end() && static_cast<TNamed_Object*>(*It)->ID == AID_Object; ++It)
    sName = static_cast<TNamed_Object*>(*It)->sName;
  return sName;
}
