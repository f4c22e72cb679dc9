// TMCS_Criterion: construction (empty, row, copy, XML), the tree of children,
// the weights and the write with its preselection.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "analysis/requirements/requirement_lists.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "foundation/database/write_support.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "platform/sys_utils.h"
#include "platform/text/ustring.h"
#include "structure/cache/structure_cache.h"

namespace {

// Only criteria of these two types keep a preselection in MCS_Preselection, and Write rewrites it
// for them alone.
bool Has_Preselection(TCriterion_Type AType) { return AType == tcPremier || AType == tcTE_Lie; }
// Deleted children and children not flagged as selection criteria neither add to the sum in
// Adjust_Weights nor get rescaled.
bool Counts_In_Weights(TMCS_Criterion* p) { return p->iAction != dbaDel && p->bSelection_Criterion; }

// Each bar ends one item and the text after the last bar is the final item, so empty items are
// kept: "4||7" gives "4", "", "7", and a text without a bar gives one item.
std::vector<std::string> Split_Bars(const std::string& AText) {
  std::vector<std::string> Items;
  size_t iStart = 0;
  for (size_t i = AText.find('|'); i != std::string::npos; i = AText.find('|', iStart)) {
    Items.push_back(AText.substr(iStart, i - iStart));
    iStart = i + 1;
  }
  Items.push_back(AText.substr(iStart));
  return Items;
}
}  // namespace

bool Same_Weight(double A, double B) {
  // The default resolution of a same-value comparison of doubles.
  const double fResolution = std::max(std::min(std::fabs(A), std::fabs(B)) * 1e-12, 1e-12);
  return std::fabs(A - B) <= fResolution;
}

const TRow_Description<TMCS_Criterion>& Criterion_Row() {
  using C = TMCS_Criterion;
  // Built once, on the first call. Read in the query constructor and Write_Row in Write both use
  // this same column-to-member map.
  static const TRow_Description<C> Row(
      "MCS_Criterion",
      {Column<&C::ID_RL>("ID_MCS_Requirement_List", ckInteger),
       Column<&C::ID_OT>("ID_S_Object_Type", ckInteger, nrOf_Kind, cwOn_Insert),
       Column<&C::ID_Attribute>("ID_S_Attribute", ckInteger, nrNot_Positive),
       Column<&TTree_Object::ID_Parent>("ID_MCS_Criterion_Parent", ckInteger, nrNot_Positive),
       Column<&C::iCriterion_Type>("iCriterion_Type", ckInteger, nrOf_Kind, cwOn_Insert),
       Column<&C::iLink_Criterion_Type>("iLink_Criterion_Type", ckInteger),
       Column<&C::iNumerical_Criterion_Type>("iNumerical_Criterion_Type", ckInteger),
       Column<&C::iOptimization_Criterion_Type>("iOptimization_Criterion_Type", ckInteger),
       Column<&C::fOptimization_Value>("fOptimization_Value", ckFloat),
       Column<&C::ID_S_Unit_Optimization>("ID_S_Unit_Optimization", ckInteger, nrNot_Positive),
       Column<&C::iLB_Type>("iLB_Type", ckInteger), Column<&C::fLB_Value>("fLB_Value", ckFloat),
       Column<&C::fLB_Fuzziness>("fLB_Fuzziness", ckFloat),
       Column<&C::ID_S_Unit_LB>("ID_S_Unit_LB", ckInteger, nrNot_Positive),
       Column<&C::iUB_Type>("iUB_Type", ckInteger), Column<&C::fUB_Value>("fUB_Value", ckFloat),
       Column<&C::fUB_Fuzziness>("fUB_Fuzziness", ckFloat),
       Column<&C::ID_S_Unit_UB>("ID_S_Unit_UB", ckInteger, nrNot_Positive),
       Column<&C::fSeries_X_Value>("fSeries_X_Value", ckFloat),
       Column<&C::sSearched_Value>("sSearched_Value", ckText), Column<&C::fWeight>("fWeight", ckFloat),
       Column<&C::ID_S_Series_Type_X>("ID_S_Series_Type_X", ckInteger, nrNot_Positive),
       Column<&C::ID_S_Series_Type_Y>("ID_S_Series_Type_Y", ckInteger, nrNot_Positive),
       Column<&C::bComplete_Object_Type>("bComplete_Object_Type", ckFlag),
       Column<&C::bSelection_Criterion>("bSelection_Criterion", ckFlag),
       Column<&C::iBoolean_Criterion_Type>("iBoolean_Criterion_Type", ckInteger),
       Column<&C::iEmpty_Data_Treatment>("iEmpty_Data_Treatment", ckInteger),
       Column<&C::iRecursivity_Type>("iRecursivity_Type", ckInteger), Column<&C::bVisible>("bVisible", ckFlag)});
  return Row;
}

std::vector<int32_t> Parse_IDs(const std::vector<std::string>& AItems, const char* AFunction) {
  std::vector<int32_t> IDs;
  IDs.reserve(AItems.size());
  for (const std::string& sItem : AItems) {
    const std::string s = Trim(sItem);
    int32_t iID = 0;
    // Each item is trimmed and must be a complete decimal int32. Empty text, trailing characters
    // or an out-of-range number raise EDev naming AFunction, and nothing is returned.
    auto [pEnd, Error] = std::from_chars(s.data(), s.data() + s.size(), iID);
    if (s.empty() || Error != std::errc() || pEnd != s.data() + s.size())
      throw EDev(AFunction, "\"" + sItem + "\" is not an object identifier");
    IDs.push_back(iID);
  }
  // Sorted and deduplicated, so "7", " 3", "7" yield 3 and 7; an empty input gives an empty
  // result.
  std::sort(IDs.begin(), IDs.end());
  IDs.erase(std::unique(IDs.begin(), IDs.end()), IDs.end());
  return IDs;
}

std::vector<int32_t> Preselected_IDs(const TMCS_Criterion& ACriterion) {
  std::vector<std::string> Items;
  // Reads back the stored text; an entry that is not an identifier raises EDev.
  for (int i = 0; i < ACriterion.SL_IDs->Count(); ++i) Items.push_back(ACriterion.SL_IDs->Strings(i));
  return Parse_IDs(Items, "Preselected_IDs");
}

// Replaces the list's content with the decimal texts of AIDs, in their given order.
void Set_IDs_Text(TStringList& AList, const std::vector<int32_t>& AIDs) {
  AList.Clear();
  for (int32_t iID : AIDs) AList.Add(std::to_string(iID));
}

// Unbounded by default: the lower bound is −∞ and the upper bound +∞, while the optimisation and
// series X values start as NaN.
TMCS_Criterion::TMCS_Criterion()
    : fOptimization_Value(NaN),
      fLB_Value(-Infinity),
      fUB_Value(Infinity),
      fSeries_X_Value(NaN),
      OL_Criterion(std::make_unique<TObjectList>(true)),
      SL_IDs(std::make_unique<TStringList>()) {
  TD = iTD_Criterion;
}

// Children are copied through each one's Copy and the identifier list through Assign, so the copy
// shares no list with ACriterion and changing one tree leaves the other as it was.
TMCS_Criterion::TMCS_Criterion(const TMCS_Criterion& ACriterion)
    : TTree_Object(ACriterion),
      ID_RL(ACriterion.ID_RL),
      ID_OT(ACriterion.ID_OT),
      ID_Attribute(ACriterion.ID_Attribute),
      bSelection_Criterion(ACriterion.bSelection_Criterion),
      bVisible(ACriterion.bVisible),
      fWeight(ACriterion.fWeight),
      iEmpty_Data_Treatment(ACriterion.iEmpty_Data_Treatment),
      bComplete_Object_Type(ACriterion.bComplete_Object_Type),
      iRecursivity_Type(ACriterion.iRecursivity_Type),
      iCriterion_Type(ACriterion.iCriterion_Type),
      iLink_Criterion_Type(ACriterion.iLink_Criterion_Type),
      iBoolean_Criterion_Type(ACriterion.iBoolean_Criterion_Type),
      iNumerical_Criterion_Type(ACriterion.iNumerical_Criterion_Type),
      iOptimization_Criterion_Type(ACriterion.iOptimization_Criterion_Type),
      fOptimization_Value(ACriterion.fOptimization_Value),
      ID_S_Unit_Optimization(ACriterion.ID_S_Unit_Optimization),
      iLB_Type(ACriterion.iLB_Type),
      fLB_Value(ACriterion.fLB_Value),
      fLB_Fuzziness(ACriterion.fLB_Fuzziness),
      ID_S_Unit_LB(ACriterion.ID_S_Unit_LB),
      iUB_Type(ACriterion.iUB_Type),
      fUB_Value(ACriterion.fUB_Value),
      fUB_Fuzziness(ACriterion.fUB_Fuzziness),
      ID_S_Unit_UB(ACriterion.ID_S_Unit_UB),
      ID_S_Series_Type_X(ACriterion.ID_S_Series_Type_X),
      ID_S_Series_Type_Y(ACriterion.ID_S_Series_Type_Y),
      fSeries_X_Value(ACriterion.fSeries_X_Value),
      sSearched_Value(ACriterion.sSearched_Value),
      OL_Criterion(std::make_unique<TObjectList>(true)),
      SL_IDs(std::make_unique<TStringList>()) {
  SL_IDs->Assign(*ACriterion.SL_IDs);
  for (TObject* p : *ACriterion.OL_Criterion) OL_Criterion->Add(static_cast<TMCS_Criterion*>(p)->Copy());
}

TMCS_Criterion::TMCS_Criterion(const TADOQuery& AQuery) : TMCS_Criterion() {
  // An exhausted query leaves the defaults of the empty constructor.
  if (AQuery.Eof()) return;
  Criterion_Row().Read(AQuery, *this);
}

// Absent integer attributes read as 0 and absent floats as NaN, so a bound missing from the XML
// becomes NaN rather than the ±∞ of the empty constructor.
TMCS_Criterion::TMCS_Criterion(const TXML_Node& ANode, const std::string& ADir_Files)
    : TTree_Object(ANode, ADir_Files),
      OL_Criterion(std::make_unique<TObjectList>(true)),
      SL_IDs(std::make_unique<TStringList>()) {
  // TD is set here as in the empty constructor, because this constructor does not delegate to it.
  TD = iTD_Criterion;
  auto Int = [&](const char* AName) { return Get_XML_Attribute_Int(ANode, AName, 0); };
  auto Float = [&](const char* AName) { return Get_XML_Attribute_Float(ANode, AName, NaN); };
  ID_RL = Int("ID_RL");
  ID_OT = Int("ID_OT");
  ID_Attribute = Int("ID_Att");
  bSelection_Criterion = Get_XML_Attribute_Bool(ANode, "bSelection", false);
  iCriterion_Type = static_cast<TCriterion_Type>(Int("iCT"));
  iLink_Criterion_Type = static_cast<TLink_Criterion_Type>(Int("iCLT"));
  iBoolean_Criterion_Type = static_cast<TBoolean_Criterion_Type>(Int("iBool_Val"));
  iNumerical_Criterion_Type = static_cast<TNumerical_Criterion_Type>(Int("iNCT"));
  iOptimization_Criterion_Type = static_cast<TOptimization_Criterion_Type>(Int("iOCT"));
  fOptimization_Value = Float("fOpt_val");
  ID_S_Unit_Optimization = Int("ID_Unit_Opt");
  iLB_Type = static_cast<TBound_Type>(Int("iLB_Type"));
  fLB_Value = Float("fLB_val");
  fLB_Fuzziness = Float("fLB_Fzness");
  ID_S_Unit_LB = Int("ID_Unit_LB");
  iUB_Type = static_cast<TBound_Type>(Int("iUB_Type"));
  fUB_Value = Float("fUB_val");
  fUB_Fuzziness = Float("fUB_Fzness");
  ID_S_Unit_UB = Int("ID_Unit_UB");
  ID_S_Series_Type_X = Int("ID_ST_X");
  ID_S_Series_Type_Y = Int("ID_ST_Y");
  fSeries_X_Value = Float("fSeries_X_Val");
  sSearched_Value = Get_XML_Attribute_Str(ANode, "sSearched_Val", "");
  fWeight = Float("fWeight");
  bComplete_Object_Type = Get_XML_Attribute_Bool(ANode, "bComplete_OT", false);
  iEmpty_Data_Treatment = static_cast<TEmpty_Data_Treatment>(Int("iEDT"));
  // Not taken from the XML: every criterion read this way gets rtPreselection.
  iRecursivity_Type = rtPreselection;
  bVisible = Get_XML_Attribute_Bool(ANode, "bVisible", false);
  // The preselection is read only when the criterion is not for the complete object type. An empty
  // attribute yields an empty list, and any bad item raises EDev.
  if (!bComplete_Object_Type) {
    std::vector<std::string> Items;
    const std::string sPreselection = Get_XML_Attribute_Str(ANode, "sPreselection", "");
    if (!sPreselection.empty()) Items = Split_Bars(sPreselection);
    Set_IDs_Text(*SL_IDs, Parse_IDs(Items, "TMCS_Criterion"));
  }
  for (const TXML_Node& Child : ANode.Child_Elements()) {
    // Child elements of any class are built, but only criteria are kept; other objects are freed
    // when pObject leaves scope.
    std::unique_ptr<TObject> pObject = Create_Object_From_XML_Node(Child, ADir_Files);
    if (auto* p = dynamic_cast<TMCS_Criterion*>(pObject.get())) {
      pObject.release();
      OL_Criterion->Add(p);
    }
  }
}

// Matches the DB_On_Commit registrations that Write makes under this pointer.
TMCS_Criterion::~TMCS_Criterion() { DB_Forget_Commit_Effects(this); }

TXML_Node TMCS_Criterion::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                       TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                       const std::string& AName) {
  TXML_Node Element = TTree_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  // The criterion's own attributes are written only at complete verbosity; children are appended
  // at every verbosity.
  if (AVerbosity == xmlvComplete) {
    auto Int = [&](const char* AAttribute, int32_t AValue) {
      Set_XML_Attribute_Int(ADocument, Element, AAttribute, false, AValue);
    };
    auto Float = [&](const char* AAttribute, double AValue) {
      Set_XML_Attribute_Float(ADocument, Element, AAttribute, false, AValue);
    };
    auto Bool = [&](const char* AAttribute, bool AValue) {
      Set_XML_Attribute_Bool(ADocument, Element, AAttribute, false, AValue);
    };
    Int("ID_RL", ID_RL);
    Int("ID_OT", ID_OT);
    Int("ID_Att", ID_Attribute);
    Bool("bSelection", bSelection_Criterion);
    Int("iCT", iCriterion_Type);
    Int("iCLT", iLink_Criterion_Type);
    // Always written: tcbVrai is 0.
    Set_XML_Attribute_Int(ADocument, Element, "iBool_Val", true, iBoolean_Criterion_Type);
    Int("iNCT", iNumerical_Criterion_Type);
    Int("iOCT", iOptimization_Criterion_Type);
    Float("fOpt_val", fOptimization_Value);
    Int("ID_Unit_Opt", ID_S_Unit_Optimization);
    Int("iLB_Type", iLB_Type);
    Float("fLB_val", fLB_Value);
    Float("fLB_Fzness", fLB_Fuzziness);
    Int("ID_Unit_LB", ID_S_Unit_LB);
    Int("iUB_Type", iUB_Type);
    Float("fUB_val", fUB_Value);
    Float("fUB_Fzness", fUB_Fuzziness);
    Int("ID_Unit_UB", ID_S_Unit_UB);
    Int("ID_ST_X", ID_S_Series_Type_X);
    Int("ID_ST_Y", ID_S_Series_Type_Y);
    Float("fSeries_X_Val", fSeries_X_Value);
    Set_XML_Attribute_Str(ADocument, Element, "sSearched_Val", false, sSearched_Value);
    Float("fWeight", fWeight);
    Bool("bComplete_OT", bComplete_Object_Type);
    Int("iEDT", iEmpty_Data_Treatment);
    // Written as bar-joined text, the form that the XML constructor splits again: identifiers 3
    // and 7 give "3|7".
    Set_XML_Attribute_Str(ADocument, Element, "sPreselection", false, SL_IDs->Delimited_Text("|"));
    Bool("bVisible", bVisible);
  }
  // Children are written recursively, with an empty name and the same verbosity.
  for (TObject* p : *OL_Criterion)
    static_cast<TMCS_Criterion*>(p)->Add_XML_Node(ADocument, Element, AVerbosity, ADir_Files, AUse_RPath, "");
  return Element;
}

void TMCS_Criterion::Set_Action(TDB_Action AAction) {
  // A tcPremier criterion is never itself marked deleted; only its children are.
  if (AAction != dbaDel || iCriterion_Type != tcPremier) TTree_Object::Set_Action(AAction);
  if (AAction == dbaDel) {
    // The loop runs backwards so that Delete(i) does not shift the children still to visit.
    // Children marked dbaAdd are removed from the list instead of being marked deleted, and the
    // others are marked recursively.
    for (int i = OL_Criterion->Count() - 1; i >= 0; --i) {
      auto* p = OL_Criterion->As<TMCS_Criterion>(i);
      if (p->iAction == dbaAdd)
        OL_Criterion->Delete(i);
      else
        p->Set_Action(dbaDel);
    }
  } else if (AAction == dbaAdd) {
    // Adding marks the whole subtree as added.
    for (TObject* p : *OL_Criterion) static_cast<TMCS_Criterion*>(p)->Set_Action(dbaAdd);
  }
}

TDB_Action TMCS_Criterion::Get_Action() {
  // An unchanged criterion reports dbaModif when any descendant has an action, so a change deep in
  // the tree shows at the root.
  if (iAction != dbaNone) return iAction;
  for (TObject* p : *OL_Criterion)
    if (static_cast<TMCS_Criterion*>(p)->Get_Action() != dbaNone) return dbaModif;
  return dbaNone;
}

// A deep copy through the copy constructor, children included.
TID_Object* TMCS_Criterion::Copy() { return new TMCS_Criterion(*this); }

std::string TMCS_Criterion::Get_Hint() {
  // The hint comes from the object type for tcPremier and from the attribute otherwise.
  return iCriterion_Type == tcPremier ? Get_OT_Hint(ID_OT) : Get_Attribute_Hint(ID_Attribute);
}
// True when the criterion has at least one child, whatever the children's actions.
bool TMCS_Criterion::Get_Parent() { return !OL_Criterion->Empty(); }
int32_t TMCS_Criterion::Get_Icon() { return Get_OT_Icon(ID_OT); }

// Sets the list identifier on the whole subtree.
void TMCS_Criterion::Set_ID_RL(int32_t AID_RL) {
  ID_RL = AID_RL;
  for (TObject* p : *OL_Criterion) static_cast<TMCS_Criterion*>(p)->Set_ID_RL(AID_RL);
}
int32_t TMCS_Criterion::Get_ID_RL() { return ID_RL; }
// The own type is always set; for link and enumeration criteria the descent stops here.
void TMCS_Criterion::Set_ID_OT(int32_t AID_OT) {
  ID_OT = AID_OT;
  // The children of a link or enumeration criterion belong to the linked type.
  if (iCriterion_Type == tcPE_Enumeration || iCriterion_Type == tcPE_Lien) return;
  for (TObject* p : *OL_Criterion) static_cast<TMCS_Criterion*>(p)->Set_ID_OT(AID_OT);
}
int32_t TMCS_Criterion::Get_ID_OT() { return ID_OT; }
void TMCS_Criterion::Set_ID_Attribute(int32_t AID_Attribute) { ID_Attribute = AID_Attribute; }
int32_t TMCS_Criterion::Get_ID_Attribute() { return ID_Attribute; }
void TMCS_Criterion::Set_Criterion_Type(TCriterion_Type AType) { iCriterion_Type = AType; }
TCriterion_Type TMCS_Criterion::Get_Criterion_Type() { return iCriterion_Type; }
void TMCS_Criterion::Set_Link_Criterion_Type(TLink_Criterion_Type AType) { iLink_Criterion_Type = AType; }
TLink_Criterion_Type TMCS_Criterion::Get_Link_Criterion_Type() { return iLink_Criterion_Type; }
void TMCS_Criterion::Set_Boolean_Criterion_Type(TBoolean_Criterion_Type AType) { iBoolean_Criterion_Type = AType; }
TBoolean_Criterion_Type TMCS_Criterion::Get_Boolean_Criterion_Type() { return iBoolean_Criterion_Type; }
void TMCS_Criterion::Set_Numerical_Criterion_Type(TNumerical_Criterion_Type AType) {
  iNumerical_Criterion_Type = AType;
}
TNumerical_Criterion_Type TMCS_Criterion::Get_Numerical_Criterion_Type() { return iNumerical_Criterion_Type; }
void TMCS_Criterion::Set_Optimization_Criterion_Type(TOptimization_Criterion_Type AType) {
  iOptimization_Criterion_Type = AType;
}
TOptimization_Criterion_Type TMCS_Criterion::Get_Optimization_Criterion_Type() {
  return iOptimization_Criterion_Type;
}
void TMCS_Criterion::Set_Optimization_Value(double AValue) { fOptimization_Value = AValue; }
double TMCS_Criterion::Get_Optimization_Value() { return fOptimization_Value; }
void TMCS_Criterion::Set_ID_Unit_Optimization(int32_t AID_Unit) { ID_S_Unit_Optimization = AID_Unit; }
int32_t TMCS_Criterion::Get_ID_Unit_Optimization() { return ID_S_Unit_Optimization; }
void TMCS_Criterion::Set_LB_Type(TBound_Type AType) { iLB_Type = AType; }
TBound_Type TMCS_Criterion::Get_LB_Type() { return iLB_Type; }
void TMCS_Criterion::Set_LB_Value(double AValue) { fLB_Value = AValue; }
double TMCS_Criterion::Get_LB_Value() { return fLB_Value; }
void TMCS_Criterion::Set_LB_Fuzziness(double AValue) { fLB_Fuzziness = AValue; }
double TMCS_Criterion::Get_LB_Fuzziness() { return fLB_Fuzziness; }
void TMCS_Criterion::Set_ID_Unit_LB(int32_t AID_Unit) { ID_S_Unit_LB = AID_Unit; }
int32_t TMCS_Criterion::Get_ID_Unit_LB() { return ID_S_Unit_LB; }
void TMCS_Criterion::Set_UB_Type(TBound_Type AType) { iUB_Type = AType; }
TBound_Type TMCS_Criterion::Get_UB_Type() { return iUB_Type; }
void TMCS_Criterion::Set_UB_Value(double AValue) { fUB_Value = AValue; }
double TMCS_Criterion::Get_UB_Value() { return fUB_Value; }
void TMCS_Criterion::Set_UB_Fuzziness(double AValue) { fUB_Fuzziness = AValue; }
double TMCS_Criterion::Get_UB_Fuzziness() { return fUB_Fuzziness; }
void TMCS_Criterion::Set_ID_Unit_UB(int32_t AID_Unit) { ID_S_Unit_UB = AID_Unit; }
int32_t TMCS_Criterion::Get_ID_Unit_UB() { return ID_S_Unit_UB; }
void TMCS_Criterion::Set_Series_X_Value(double AValue) { fSeries_X_Value = AValue; }
double TMCS_Criterion::Get_Series_X_Value() { return fSeries_X_Value; }
void TMCS_Criterion::Set_Searched_Value(const std::string& AValue) { sSearched_Value = AValue; }
std::string TMCS_Criterion::Get_Searched_Value() { return sSearched_Value; }
void TMCS_Criterion::Set_Weight(double AWeight) { fWeight = AWeight; }
double TMCS_Criterion::Get_Weight() { return fWeight; }
void TMCS_Criterion::Set_OL_Criteres_Enfants(TObjectList* AList) {
  // Takes AList as the new child list and frees the old one; null installs a new empty list.
  OL_Criterion.reset(AList ? AList : new TObjectList(true));
}
TObjectList* TMCS_Criterion::Get_OL_Criteres_Enfants(bool AAvec_TE_Lien) {
  // For a tcPE_Lien with children, unless AAvec_TE_Lien is set, the first child's children are
  // returned, skipping that intermediate level.
  if (iCriterion_Type == tcPE_Lien && !OL_Criterion->Empty() && !AAvec_TE_Lien)
    return OL_Criterion->As<TMCS_Criterion>(0)->OL_Criterion.get();
  return OL_Criterion.get();
}
void TMCS_Criterion::Set_ID_Series_Type_X(int32_t AID) { ID_S_Series_Type_X = AID; }
int32_t TMCS_Criterion::Get_ID_Series_Type_X() { return ID_S_Series_Type_X; }
void TMCS_Criterion::Set_ID_Series_Type_Y(int32_t AID) { ID_S_Series_Type_Y = AID; }
int32_t TMCS_Criterion::Get_ID_Series_Type_Y() { return ID_S_Series_Type_Y; }
void TMCS_Criterion::Set_Complete_Object_Type(bool AComplete) { bComplete_Object_Type = AComplete; }
bool TMCS_Criterion::Get_Complete_Object_Type() { return bComplete_Object_Type; }
void TMCS_Criterion::Set_Selection_Criterion(bool ASelection) { bSelection_Criterion = ASelection; }
bool TMCS_Criterion::Get_Selection_Criterion() { return bSelection_Criterion; }
TEmpty_Data_Treatment TMCS_Criterion::Get_iEmpty_Data_Treatment() { return iEmpty_Data_Treatment; }
void TMCS_Criterion::Set_iEmpty_Data_Treatment(TEmpty_Data_Treatment ATreatment) {
  iEmpty_Data_Treatment = ATreatment;
}

void TMCS_Criterion::Set_SL_IDs(TStringList* ASL_IDs) {
  // Null clears the identifiers and switches the criterion to the complete object type. Otherwise
  // the flag is cleared and the identifiers are stored sorted and unique.
  if (!ASL_IDs) {
    SL_IDs->Clear();
    bComplete_Object_Type = true;
    return;
  }
  std::vector<std::string> Items;
  for (int i = 0; i < ASL_IDs->Count(); ++i) Items.push_back(ASL_IDs->Strings(i));
  // Parsed before anything changes: a bad item leaves the criterion as it was.
  std::vector<int32_t> IDs = Parse_IDs(Items, "Set_SL_IDs");
  bComplete_Object_Type = false;
  Set_IDs_Text(*SL_IDs, IDs);
}
TStringList* TMCS_Criterion::Get_SL_IDs() { return SL_IDs.get(); }
void TMCS_Criterion::Set_Recursivity_Type(TRecursivity_Type AType) { iRecursivity_Type = AType; }
TRecursivity_Type TMCS_Criterion::Get_Recursivity_Type() { return iRecursivity_Type; }
// The child is appended as it is; its list and type identifiers are not adjusted.
void TMCS_Criterion::Add_Criterion(TMCS_Criterion* ACriterion) { OL_Criterion->Add(ACriterion); }
bool TMCS_Criterion::Get_Visible() { return bVisible; }
void TMCS_Criterion::Set_Visible(bool AVisible) { bVisible = AVisible; }

// Normalises recursively: counted children are summed, each one also normalising its own children,
// and they are then rescaled to sum to 1.
void TMCS_Criterion::Adjust_Weights() {
  double fSum = 0.0;
  for (TObject* pObject : *OL_Criterion) {
    auto* p = static_cast<TMCS_Criterion*>(pObject);
    if (!Counts_In_Weights(p)) continue;
    fSum += p->fWeight;
    p->Adjust_Weights();
  }
  // A sum already at 1 needs no change, and a sum of 0 is left alone rather than divided by.
  // Weights 2 and 6 sum to 8 and become 0.25 and 0.75.
  if (Same_Weight(fSum, 0.0) || Same_Weight(fSum, 1.0)) return;
  for (TObject* pObject : *OL_Criterion) {
    auto* p = static_cast<TMCS_Criterion*>(pObject);
    if (!Counts_In_Weights(p)) continue;
    p->fWeight /= fSum;
    // Rescaled children are marked modified so that their new weights are written.
    p->Set_Action(dbaModif);
  }
}

namespace {
void Write_Preselection(int32_t AID, const TMCS_Criterion& ACriterion) {
  auto Query = Create_Query();
  // The old rows go first, so a criterion switched to the complete object type ends with no
  // preselection.
  Query->Set_SQL("DELETE FROM MCS_Preselection WHERE ID_MCS_Criterion = :pID_MCS_Criterion");
  Set_Param_Integer(*Query, "pID_MCS_Criterion", AID, false);
  Exec_SQL(*Query, nullptr, true);
  if (ACriterion.bComplete_Object_Type) return;
  const std::vector<int32_t> IDs = Preselected_IDs(ACriterion);
  // The IN lists stay within every kind's limit.
  for (size_t g = 0; g < IDs.size(); g += iMax_IDs_Per_Statement) {
    // Identifiers go in groups of at most iMax_IDs_Per_Statement: n identifiers run ceil(n /
    // iMax_IDs_Per_Statement) inserts, and the last group holds the remainder.
    const size_t iEnd = std::min(g + iMax_IDs_Per_Statement, IDs.size());
    auto Insert = Create_Query();
    // A group of two or more is inserted by selecting its identifiers from Entite; a group of one
    // uses a plain VALUES insert.
    if (iEnd - g >= 2) {
      // Only identifiers of existing objects are stored.
      Insert->Set_SQL(
          "INSERT INTO MCS_Preselection (ID_S_Object, ID_MCS_Criterion) SELECT ID_Entite, :pID_MCS_Criterion FROM "
          "Entite WHERE ID_Entite IN (" +
          Join_IDs(IDs, g, iEnd) + ")");
    } else {
      Insert->Set_SQL(
          "INSERT INTO MCS_Preselection (ID_S_Object, ID_MCS_Criterion) VALUES(:pID_S_Object, :pID_MCS_Criterion)");
      Set_Param_Integer(*Insert, "pID_S_Object", IDs[g], false);
    }
    Set_Param_Integer(*Insert, "pID_MCS_Criterion", AID, false);
    Exec_SQL(*Insert, nullptr, true);
  }
}
}  // namespace

void TMCS_Criterion::Write() {
  // Captured before Write_Row runs, so the second callback sees the action the criterion had on
  // entry.
  const TDB_Action Action = iAction;
  Write_Row(
      Criterion_Row(), *this,
      [this](int32_t AID) {
        // This callback writes every child, deletes only this criterion's own row without
        // recursion, and on commit empties the child list.
        for (TObject* p : *OL_Criterion) static_cast<TMCS_Criterion*>(p)->Write();
        if (AID > 0) Delete_Criterion(AID, false, iCriterion_Type);
        DB_On_Commit(this, [this] { OL_Criterion->Clear(); });
      },
      [this, Action](int32_t AID) {
        // The preselection is rewritten only when the criterion has its own action and its type
        // keeps a preselection.
        if (Action != dbaNone && Has_Preselection(iCriterion_Type)) Write_Preselection(AID, *this);
        for (TObject* pObject : *OL_Criterion) {
          auto* p = static_cast<TMCS_Criterion*>(pObject);
          // Each child gets AID as its parent before its own write, so the key this write reports
          // reaches the child rows.
          p->ID_Parent = AID;
          p->Write();
        }
        DB_On_Commit(this, [this] {
          // Once the write is committed, children marked deleted leave the list; walking backwards
          // keeps the indices of unvisited children valid.
          for (int i = OL_Criterion->Count() - 1; i >= 0; --i)
            if (OL_Criterion->As<TMCS_Criterion>(i)->iAction == dbaDel) OL_Criterion->Delete(i);
        });
      });
}

void Delete_Criterion(int32_t AID, bool ARecursive, TCriterion_Type ACriterion_Type) {
  // All deletions, recursive ones included, run inside one Write_In_Transaction call.
  Write_In_Transaction([&] {
    // Only these types can have child criteria; for any other type no child query runs.
    const bool bHas_Children = ACriterion_Type == tcVide || ACriterion_Type == tcPremier ||
                               ACriterion_Type == tcPE_Enumeration || ACriterion_Type == tcPE_Lien ||
                               ACriterion_Type == tcTE_Lie;
    if (ARecursive && bHas_Children) {
      std::vector<std::pair<int32_t, TCriterion_Type>> Children;
      auto Query = Create_Query();
      Query->Set_SQL(
          "SELECT ID_MCS_Criterion,iCriterion_Type FROM MCS_Criterion WHERE "
          "ID_MCS_Criterion_Parent=:pID_MCS_Criterion_Parent ");
      Set_Param_Integer(*Query, "pID_MCS_Criterion_Parent", AID, false);
      // The children are collected and the query is closed before any recursive call.
      for (Query->Open(); !Query->Eof(); Query->Next())
        Children.emplace_back(Query->Fields(0).AsInteger(),
                              static_cast<TCriterion_Type>(Query->Fields(1).AsInteger()));
      Query->Close();
      // Children have higher keys than their parent: a damaged row never makes a loop.
      for (const auto& [iChild, Type] : Children)
        if (iChild > AID) Delete_Criterion(iChild, true, Type);
    }
    // The preselection exists only for its criterion.
    for (const char* sSQL : {"DELETE FROM MCS_Preselection WHERE ID_MCS_Criterion = :pID_MCS_Criterion",
                             "DELETE FROM MCS_Criterion WHERE ID_MCS_Criterion = :pID_MCS_Criterion"}) {
      // A fresh query is built for each of the two statements: the preselection rows are deleted
      // before the criterion row.
      auto Query = Create_Query();
      Query->Set_SQL(sSQL);
      Set_Param_Integer(*Query, "pID_MCS_Criterion", AID, false);
      Exec_SQL(*Query, nullptr, true);
    }
  });
}
