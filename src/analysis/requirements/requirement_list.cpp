// TMCS_Requirement_List: construction (empty, row, copy, XML), criteria and
// sub-lists with their weights, and the write of the whole tree.
#include <limits>
#include <memory>

#include "analysis/requirements/requirement_lists.h"
#include "foundation/database/write_support.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/login/translation.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "platform/sys_utils.h"
#include "platform/text/date_time.h"
#include "structure/cache/structure_cache.h"

namespace {
// Criteria and sub-lists that share the weights of a list: the live
// selection criteria of the root criterion, and the sub-lists.
int Weighted_Siblings(TMCS_Requirement_List& AList) {
  // The count is the number of entries in the sub-list collection plus the direct children of the
  // root criterion that are selection criteria not marked dbaDel. For example, 2 sub-lists and 3
  // live criteria give 5.
  int n = AList.OL_Sub_RL->Count();
  if (AList.Criterion_Preselection)
    for (TObject* pObject : *AList.Criterion_Preselection->OL_Criterion) {
      auto* p = static_cast<TMCS_Criterion*>(pObject);
      if (p->bSelection_Criterion && p->iAction != dbaDel) ++n;
    }
  return n;
}

// Normalises the criteria of the list (linked-type levels skipped) so that
// their weights sum to 1; exactly 0 or 1 changes nothing.
void Normalise(TObjectList* AChildren) {
  // Recurses into each live criterion's own children before summing this level. Each level is
  // therefore scaled on its own, and a parent's weight is unaffected by how its children are
  // scaled.
  double fSum = 0.0;
  for (TObject* pObject : *AChildren) {
    auto* p = static_cast<TMCS_Criterion*>(pObject);
    if (p->iAction == dbaDel || !p->bSelection_Criterion) continue;
    TObjectList* pGrand_Children = p->Get_OL_Criteres_Enfants(false);
    if (!pGrand_Children->Empty()) Normalise(pGrand_Children);
    fSum += p->fWeight;
  }
  // The comparison is exact. A zero sum returns early, which avoids dividing by zero. Weights 0.2
  // and 0.6 (sum 0.8) become 0.25 and 0.75.
  if (fSum == 0.0 || fSum == 1.0) return;
  for (TObject* pObject : *AChildren) {
    auto* p = static_cast<TMCS_Criterion*>(pObject);
    if (p->iAction == dbaDel || !p->bSelection_Criterion) continue;
    p->Set_Weight(p->fWeight / fSum);
    // Marking the criterion dbaModif makes the rescaled weight count as a change to be written.
    p->Set_Action(dbaModif);
  }
}

// The row records when it was inserted, whatever date the list holds.
TDateTime Insertion_Time(const TMCS_Requirement_List&) { return Now(); }
// This is the setter paired with Insertion_Time, so reading a row puts the stored date back into
// fCreation_Date while a write stores Now().
void Set_Creation_Date(TMCS_Requirement_List& AList, TDateTime ADate) { AList.fCreation_Date = ADate; }
}  // namespace

// The row description is a function-local static, built once on first use and shared by Read in
// the query constructor and by Write_Row in Write. Each column binds either a member or a
// getter/setter pair to a column name and kind.
const TRow_Description<TMCS_Requirement_List>& Requirement_List_Row() {
  using L = TMCS_Requirement_List;
  static const TRow_Description<L> Row(
      "MCS_Requirement_List",
      {Column<&TNamed_Object::sName>("sName", ckText),
       Column<&L::iAggregation_Function>("iAggregation_Function", ckInteger),
       Column<&Insertion_Time, &Set_Creation_Date>("fCreation_Date", ckDate, nrOf_Kind, cwOn_Insert),
       Column<&L::fWeight>("fWeight", ckFloat),
       Column<&TTree_Object::ID_Parent>("ID_MCS_Requirement_List_Parent", ckInteger, nrNot_Positive, cwOn_Insert),
       Column<&L::ID_RL_Owner>("ID_MCS_Requirement_List_Owner", ckInteger, nrNot_Positive, cwOn_Insert),
       Column<&L::ID_OT>("ID_S_Object_Type", ckInteger, nrOf_Kind, cwOn_Insert),
       Column<&L::iRequirement_List_Type>("iRequirement_List_Type", ckInteger, nrOf_Kind, cwOn_Insert),
       Column<&L::ID_Choice_Guide>("ID_CG_Choice_Guide", ckInteger, nrNot_Positive, cwOn_Insert),
       Column<&L::ID_Question>("ID_CG_Question", ckInteger, nrNot_Positive, cwOn_Insert),
       Column<&L::ID_Answer>("ID_CG_Answer", ckInteger, nrNot_Positive, cwOn_Insert),
       Column<&L::ID_Exportation>("ID_E_Exportation", ckInteger, nrNot_Positive, cwOn_Insert)});
  return Row;
}

// A new list is dated today and gets the default translated name. Its sub-list collection is
// created empty.
TMCS_Requirement_List::TMCS_Requirement_List()
    : fCreation_Date(Date()), OL_Sub_RL(std::make_unique<TObjectList>(true)) {
  TD = iTD_Requirement_List;
  sName = Tr("Nouveau Cahier des Charges");
}

// This is a deep copy. The root criterion and every sub-list are duplicated through their Copy
// methods, so the copy never shares children with AList.
TMCS_Requirement_List::TMCS_Requirement_List(const TMCS_Requirement_List& AList)
    : TTree_Object(AList),
      ID_OT(AList.ID_OT),
      ID_RL_Owner(AList.ID_RL_Owner),
      iRequirement_List_Type(AList.iRequirement_List_Type),
      ID_Choice_Guide(AList.ID_Choice_Guide),
      ID_Question(AList.ID_Question),
      ID_Answer(AList.ID_Answer),
      ID_Exportation(AList.ID_Exportation),
      iAggregation_Function(AList.iAggregation_Function),
      fCreation_Date(AList.fCreation_Date),
      fWeight(AList.fWeight),
      OL_Sub_RL(std::make_unique<TObjectList>(true)) {
  if (AList.Criterion_Preselection)
    Criterion_Preselection.reset(static_cast<TMCS_Criterion*>(AList.Criterion_Preselection->Copy()));
  for (TObject* p : *AList.OL_Sub_RL) OL_Sub_RL->Add(static_cast<TMCS_Requirement_List*>(p)->Copy());
}

// The query constructor delegates to the default constructor. At end of query the list keeps the
// defaults (today's date, default name), and otherwise Read overwrites the bound columns.
TMCS_Requirement_List::TMCS_Requirement_List(const TADOQuery& AQuery) : TMCS_Requirement_List() {
  if (AQuery.Eof()) return;
  Requirement_List_Row().Read(AQuery, *this);
}

// Missing attributes fall back to NaN for the date, 1.0 for the weight and 0 for the identifiers
// and enums. A file written at lower than complete verbosity therefore reads back with these
// values.
TMCS_Requirement_List::TMCS_Requirement_List(const TXML_Node& ANode, const std::string& ADir_Files)
    : TTree_Object(ANode, ADir_Files), fCreation_Date(NaN), OL_Sub_RL(std::make_unique<TObjectList>(true)) {
  TD = iTD_Requirement_List;
  iAggregation_Function = static_cast<TAggregation_Function>(Get_XML_Attribute_Int(ANode, "iAgg_Func", 0));
  ID_OT = Get_XML_Attribute_Int(ANode, "ID_OT", 0);
  fCreation_Date = Get_XML_Attribute_Float(ANode, "fDate", NaN);
  iRequirement_List_Type = static_cast<TRequirement_List_Type>(Get_XML_Attribute_Int(ANode, "iRLT", 0));
  ID_Choice_Guide = Get_XML_Attribute_Int(ANode, "ID_CG", 0);
  ID_Question = Get_XML_Attribute_Int(ANode, "ID_Question", 0);
  ID_Answer = Get_XML_Attribute_Int(ANode, "ID_Answer", 0);
  ID_RL_Owner = Get_XML_Attribute_Int(ANode, "ID_RL_Owner", 0);
  ID_Exportation = Get_XML_Attribute_Int(ANode, "ID_Export", 0);
  fWeight = Get_XML_Attribute_Float(ANode, "fWeight", 1.0);
  if (TXML_Node Root = Select_XML_Node(ANode, "Criterion", "tx")) {
    // A node that builds some other kind of object is dropped when pObject goes out of scope.
    std::unique_ptr<TObject> pObject = Create_Object_From_XML_Node(Root, ADir_Files);
    if (auto* p = dynamic_cast<TMCS_Criterion*>(pObject.get())) {
      // The pointer is released from the unique_ptr before reset, so ownership passes to
      // Criterion_Preselection with no double delete.
      pObject.release();
      Criterion_Preselection.reset(p);
    }
  }
  if (TXML_Node Sub_Lists = Select_XML_Node(ANode, "RLs", "tx"))
    for (const TXML_Node& Child : Sub_Lists.Child_Elements()) {
      std::unique_ptr<TObject> pObject = Create_Object_From_XML_Node(Child, ADir_Files);
      // Only children that build a TMCS_Requirement_List are kept, and they are released into
      // OL_Sub_RL. Any other child is destroyed here.
      if (auto* p = dynamic_cast<TMCS_Requirement_List*>(pObject.get())) {
        pObject.release();
        OL_Sub_RL->Add(p);
      }
    }
}

// Removes the commit callbacks that Write registered under this pointer, since their lambdas
// capture this.
TMCS_Requirement_List::~TMCS_Requirement_List() { DB_Forget_Commit_Effects(this); }

TXML_Node TMCS_Requirement_List::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                              TXML_Verbosity AVerbosity, const std::string& ADir_Files,
                                              bool AUse_RPath, const std::string& AName) {
  TXML_Node Element = TTree_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  // The scalar attributes are written only at complete verbosity, under the same names the XML
  // constructor reads. The root criterion and sub-lists are written at every verbosity.
  if (AVerbosity == xmlvComplete) {
    Set_XML_Attribute_Int(ADocument, Element, "ID_OT", false, ID_OT);
    Set_XML_Attribute_Int(ADocument, Element, "ID_RL_Owner", false, ID_RL_Owner);
    Set_XML_Attribute_Int(ADocument, Element, "iRLT", false, iRequirement_List_Type);
    Set_XML_Attribute_Int(ADocument, Element, "ID_CG", false, ID_Choice_Guide);
    Set_XML_Attribute_Int(ADocument, Element, "ID_Question", false, ID_Question);
    Set_XML_Attribute_Int(ADocument, Element, "ID_Answer", false, ID_Answer);
    Set_XML_Attribute_Int(ADocument, Element, "iAgg_Func", false, iAggregation_Function);
    Set_XML_Attribute_Float(ADocument, Element, "fDate", false, fCreation_Date);
    Set_XML_Attribute_Float(ADocument, Element, "fWeight", false, fWeight);
    Set_XML_Attribute_Int(ADocument, Element, "ID_Export", false, ID_Exportation);
  }
  if (Criterion_Preselection)
    Criterion_Preselection->Add_XML_Node(ADocument, Element, AVerbosity, ADir_Files, AUse_RPath, "");
  TXML_Node List;
  // Sub-lists go under an "RLs" element, which the XML constructor looks for when reading back.
  Fill_XML_From_OL(OL_Sub_RL.get(), AVerbosity, ADocument, List, "RLs", Element, AUse_RPath, ADir_Files);
  return Element;
}

// The list's own action takes precedence. Otherwise a change anywhere below it, in a sub-list at
// any depth or in the root criterion, reports dbaModif so the tree still gets written.
TDB_Action TMCS_Requirement_List::Get_Action() {
  if (iAction != dbaNone) return iAction;
  for (TObject* p : *OL_Sub_RL)
    if (static_cast<TMCS_Requirement_List*>(p)->Get_Action() != dbaNone) return dbaModif;
  if (Criterion_Preselection && Criterion_Preselection->Get_Action() != dbaNone) return dbaModif;
  return dbaNone;
}

TID_Object* TMCS_Requirement_List::Copy() { return new TMCS_Requirement_List(*this); }
int32_t TMCS_Requirement_List::Get_Icon() { return Get_OT_Icon(ID_OT); }

void TMCS_Requirement_List::Set_ID_OT(int32_t AID_OT) {
  ID_OT = AID_OT;
  // Keeps the root criterion on the same object type as the list.
  if (Criterion_Preselection) Criterion_Preselection->Set_ID_OT(AID_OT);
}
int32_t TMCS_Requirement_List::Get_ID_OT() { return ID_OT; }
void TMCS_Requirement_List::Set_Aggregation_Function(TAggregation_Function AFunction) {
  iAggregation_Function = AFunction;
}
TAggregation_Function TMCS_Requirement_List::Get_Aggregation_Function() { return iAggregation_Function; }
TDateTime TMCS_Requirement_List::Get_Creation_Date() { return fCreation_Date; }
void TMCS_Requirement_List::Set_Weight(double AWeight) { fWeight = AWeight; }
double TMCS_Requirement_List::Get_Weight() { return fWeight; }
void TMCS_Requirement_List::Set_Requirement_List_Type(TRequirement_List_Type AType) { iRequirement_List_Type = AType; }
TRequirement_List_Type TMCS_Requirement_List::Get_Requirement_List_Type() { return iRequirement_List_Type; }
void TMCS_Requirement_List::Set_ID_Requirement_List_Owner(int32_t AID) { ID_RL_Owner = AID; }
void TMCS_Requirement_List::Set_Preselection_Criterion(TMCS_Criterion* ACriterion) {
  // reset deletes any previous root criterion, and the list then owns ACriterion.
  Criterion_Preselection.reset(ACriterion);
}
TMCS_Criterion* TMCS_Requirement_List::Get_Preselection_Criterion() { return Criterion_Preselection.get(); }
TObjectList* TMCS_Requirement_List::Get_OL_Criterion() {
  // Returns nullptr when the list has no root criterion.
  return Criterion_Preselection ? Criterion_Preselection->Get_OL_Criteres_Enfants(false) : nullptr;
}

void TMCS_Requirement_List::Add_Criterion(TMCS_Criterion* ACriterion) {
  // The sibling count is taken before the addition. With 2 existing siblings the new criterion
  // starts at 1/2, and the root criterion's Adjust_Weights then rescales.
  const int n = Weighted_Siblings(*this);
  ACriterion->fWeight = n == 0 ? 1.0 : 1.0 / n;
  // Ownership of ACriterion passes in every case: when there is no root criterion it is deleted
  // before the throw, so the caller must not touch it afterwards.
  if (!Criterion_Preselection) {
    delete ACriterion;
    throw EDev("TMCS_Requirement_List.Add_Criterion", "the list has no root criterion");
  }
  Criterion_Preselection->Add_Criterion(ACriterion);
  Criterion_Preselection->Adjust_Weights();
}

void TMCS_Requirement_List::Add_Sub_RL(TMCS_Requirement_List* ASub_RL) {
  const int n = Weighted_Siblings(*this);
  // Example with 1 sub-list at 0.4 and 2 criteria at 0.3: n is 3, so the new list gets 1/3 and the
  // sum becomes 4/3. Adjust_Weights then divides, giving 0.3, 0.225, 0.225 and 0.25.
  ASub_RL->fWeight = n == 0 ? 1.0 : 1.0 / n;
  OL_Sub_RL->Add(ASub_RL);
  Adjust_Weights();
}

TObjectList* TMCS_Requirement_List::Get_OL_Sub_RL() { return OL_Sub_RL.get(); }
void TMCS_Requirement_List::Set_ID_Choice_Guide(int32_t AID) { ID_Choice_Guide = AID; }
int32_t TMCS_Requirement_List::Get_ID_Choice_Guide() { return ID_Choice_Guide; }
void TMCS_Requirement_List::Set_ID_Question(int32_t AID) { ID_Question = AID; }
int32_t TMCS_Requirement_List::Get_ID_Question() { return ID_Question; }
void TMCS_Requirement_List::Set_ID_Answer(int32_t AID) { ID_Answer = AID; }
int32_t TMCS_Requirement_List::Get_ID_Answer() { return ID_Answer; }
void TMCS_Requirement_List::Set_ID_Exportation(int32_t AID) { ID_Exportation = AID; }
int32_t TMCS_Requirement_List::Get_ID_Exportation() { return ID_Exportation; }

// Live selection criteria of the root and sub-lists not marked dbaDel share one sum. Each
// criterion's children are normalised first on their own level.
void TMCS_Requirement_List::Adjust_Weights() {
  double fSum = 0.0;
  if (Criterion_Preselection)
    for (TObject* pObject : *Criterion_Preselection->OL_Criterion) {
      auto* p = static_cast<TMCS_Criterion*>(pObject);
      if (p->iAction == dbaDel || !p->bSelection_Criterion) continue;
      TObjectList* pChildren = p->Get_OL_Criteres_Enfants(false);
      if (!pChildren->Empty()) Normalise(pChildren);
      fSum += p->fWeight;
    }
  for (TObject* pObject : *OL_Sub_RL) {
    auto* p = static_cast<TMCS_Requirement_List*>(pObject);
    if (p->iAction != dbaDel) fSum += p->fWeight;
  }
  // A sum already at 0 or 1 within Same_Weight leaves the weights as they are. The 0 case also
  // avoids dividing by zero.
  if (Same_Weight(fSum, 0.0) || Same_Weight(fSum, 1.0)) return;
  if (Criterion_Preselection)
    for (TObject* pObject : *Criterion_Preselection->OL_Criterion) {
      auto* p = static_cast<TMCS_Criterion*>(pObject);
      if (p->iAction == dbaDel || !p->bSelection_Criterion) continue;
      p->fWeight /= fSum;
      p->Set_Action(dbaModif);
    }
  for (TObject* pObject : *OL_Sub_RL) {
    auto* p = static_cast<TMCS_Requirement_List*>(pObject);
    if (p->iAction == dbaDel) continue;
    p->fWeight /= fSum;
    p->Set_Action(dbaModif);
  }
}

// Weights are rescaled before the row is written, so the stored weights of criteria and sub-lists
// sum to 1 whenever their sum was not 0.
void TMCS_Requirement_List::Write() {
  Adjust_Weights();
  Write_Row(
      Requirement_List_Row(), *this,
      [this](int32_t AID) {
        // A sub-list goes with its own sub-lists, so that no stored list is
        // left with a parent that no longer exists; a root list with every
        // list it owns.
        if (AID > 0) Delete_Requirement_List(AID, iTD_Requirement_List, true, ID_RL_Owner < 1);
        // The in-memory sub-lists are emptied only once the commit happens, after the stored rows
        // are gone.
        DB_On_Commit(this, [this] { OL_Sub_RL->Clear(); });
      },
      [this](int32_t AID) {
        if (Criterion_Preselection) {
          // The root criterion is linked to this list's row id before it is written.
          Criterion_Preselection->Set_ID_RL(AID);
          Criterion_Preselection->Write();
        }
        for (int i = OL_Sub_RL->Count() - 1; i >= 0; --i) {
          auto* p = OL_Sub_RL->As<TMCS_Requirement_List>(i);
          p->ID_Parent = AID;
          // Every list in a tree records the root's id as its owner. For example, root 10 with no
          // owner gives its child owner 10, and that child passes 10 on to its own children.
          p->ID_RL_Owner = ID_RL_Owner > 0 ? ID_RL_Owner : AID;
          p->Write();
        }
        DB_On_Commit(this, [this] {
          // Counting down keeps the remaining indexes valid while marked entries are deleted.
          for (int i = OL_Sub_RL->Count() - 1; i >= 0; --i)
            if (OL_Sub_RL->As<TMCS_Requirement_List>(i)->iAction == dbaDel) OL_Sub_RL->Delete(i);
        });
      });
}
