// The classes of choice guides in memory: constructors, copies, pending
// actions and the plain accessors.
#include "lumden/choice_guides.h"

#include "analysis/choice_guides/choice_guide_internals.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/write_support.h"
#include "lumden/type_codes.h"
#include "platform/database/ado_query.h"
#include "structure/languages/active_language.h"

namespace {
// Builds the choice guide, question and answer objects in memory. Row descriptions map their
// columns, so a query constructor fills each object from the current row, and the creators attach
// a new requirement list of the matching type. Each object owns its requirement list RL, which
// holds the object type ID and is copied with the object. A guide owns its questions and a
// question owns its answers, so both copy constructors copy the whole tree. Get_Action reports the
// object's own action first, then the requirement list's, then dbaModif when any child is pending.
TMCS_Requirement_List* Copy_Of(const std::unique_ptr<TMCS_Requirement_List>& ARL) {
  // The copy becomes owned by the new object's RL, so the two objects never share a list; with no
  // list, the copy has none either.
  return ARL ? static_cast<TMCS_Requirement_List*>(ARL->Copy()) : nullptr;
}

// A question modified as soon as one of its items is.
bool Any_Pending(const TObjectList& AList) {
  // Every item is cast without a check, so the list must hold only TID_Object descendants; an
  // empty list gives false.
  for (TObject* p : AList)
    if (static_cast<TID_Object*>(p)->Get_Action() != dbaNone) return true;
  return false;
}
}  // namespace

// The column orders are the ones the public constructors document.
const TRow_Description<TCG_Choice_Guide>& Choice_Guide_Row() {
  using G = TCG_Choice_Guide;
  // Built once on the first call and shared by every read. ID_OT here is the guide's own field,
  // which Set_ID_OT keeps in step with the requirement list.
  static const TRow_Description<G> Row("CG_Choice_Guide",
                                       {Column<&TNamed_Object::sName>("sName", ckText),
                                        Column<&G::sDescription>("sDescription", ckText),
                                        Column<&G::sTheme>("sTheme", ckText),
                                        Column<&G::ID_OT>("ID_S_Object_Type", ckInteger),
                                        Column<&G::sRPath_Extraction_File>("sRPath_Extraction_File", ckText)});
  return Row;
}

// The parent, the guide and the information object are bound by the write
// from what it passes (see Write_Under).
const TRow_Description<TCG_Question>& Question_Row() {
  using Q = TCG_Question;
  // The information type has no column: the query constructor derives it from the two information
  // keys after this row is read.
  static const TRow_Description<Q> Row(
      "CG_Question",
      {Column<&Q::iQuestion_Type>("iQuestion_Type", ckInteger, nrOf_Kind, cwOn_Insert),
       Column<&TNamed_Object::sName>("sName", ckText),
       Column<&TTree_Object::ID_Parent>("ID_CG_Question_Parent", ckInteger, nrNot_Positive),
       Column<&TNamed_Object::iOrder>("iOrder", ckInteger),
       Column<&TTree_Object::bParent>("bHas_Children", ckFlag),
       Column<&Q::sDefault_Value>("sDefault_Value", ckText),
       Column<&Q::ID_Object_Information>("ID_S_Object_Information", ckInteger, nrNot_Positive),
       Column<&Q::ID_CG>("ID_CG_Choice_Guide", ckInteger, nrOf_Kind, cwOn_Insert),
       Column<&Q::sExtraction_Bookmark>("sExtraction_Bookmark", ckText),
       Column<&Q::ID_Attribute_Information>("ID_S_Attribute_Information", ckInteger, nrNot_Positive)});
  return Row;
}

const TRow_Description<TCG_Answer>& Answer_Row() {
  using A = TCG_Answer;
  // An answer row holds only its order, its name and the key of its question.
  static const TRow_Description<A> Row("CG_Answer", {Column<&TNamed_Object::iOrder>("iOrder", ckInteger),
                                                     Column<&TNamed_Object::sName>("sName", ckText),
                                                     Column<&A::ID_Question>("ID_CG_Question", ckInteger)});
  return Row;
}

// --- TCG_Basic

TCG_Basic::TCG_Basic() = default;
// Copies the tree fields, then gives the copy its own requirement list or none.
TCG_Basic::TCG_Basic(const TCG_Basic& AObject) : TTree_Object(AObject), RL(Copy_Of(AObject.RL)) {}
TCG_Basic::~TCG_Basic() { DB_Forget_Commit_Effects(this); }

// Deleting the object also marks its requirement list for deletion; no other action is passed on
// to the list.
void TCG_Basic::Set_Action(TDB_Action AAction) {
  TTree_Object::Set_Action(AAction);
  if (AAction == dbaDel && RL) RL->Set_Action(dbaDel);
}
TDB_Action TCG_Basic::Get_Action() {
  // The object's own action wins. Otherwise a list with a pending change makes the object report
  // that list's action, and with no list the result is dbaNone.
  if (iAction != dbaNone) return iAction;
  return RL ? RL->Get_Action() : dbaNone;
}
TMCS_Requirement_List* TCG_Basic::Get_RL() { return RL.get(); }
void TCG_Basic::Set_RL(TMCS_Requirement_List* ARL) {
  // Takes ownership of ARL and destroys the previous list. Passing the list already held does
  // nothing, which keeps reset from destroying the list it would keep. Passing null drops the
  // list.
  if (ARL != RL.get()) RL.reset(ARL);
}
void TCG_Basic::Set_ID_OT(int32_t AID_OT) {
  // The type ID lives in the requirement list: without a list the call is ignored, and Get_ID_OT
  // then returns 0.
  if (RL) RL->Set_ID_OT(AID_OT);
}
int32_t TCG_Basic::Get_ID_OT() { return RL ? RL->Get_ID_OT() : 0; }

// --- TCG_Choice_Guide

TCG_Choice_Guide::TCG_Choice_Guide() : OL_Question(std::make_unique<TObjectList>(true)) { TD = iTD_Choice_Guide; }
// Every question is copied through Copy, and each question's copy constructor copies its answers,
// so the new guide owns a separate tree.
TCG_Choice_Guide::TCG_Choice_Guide(const TCG_Choice_Guide& AObject)
    : TCG_Basic(AObject),
      sDescription(AObject.sDescription),
      sTheme(AObject.sTheme),
      sRPath_Extraction_File(AObject.sRPath_Extraction_File),
      OL_Question(std::make_unique<TObjectList>(true)),
      ID_OT(AObject.ID_OT) {
  for (TObject* p : *AObject.OL_Question) OL_Question->Add(static_cast<TCG_Question*>(p)->Copy());
}
// An exhausted query leaves a default guide: an empty question list and no requirement list.
TCG_Choice_Guide::TCG_Choice_Guide(const TADOQuery& AQuery) : TCG_Choice_Guide() {
  if (!AQuery.Eof()) Choice_Guide_Row().Read(AQuery, *this);
}
TCG_Choice_Guide::~TCG_Choice_Guide() = default;

// The base call only updates the requirement list; the guide's own ID_OT is the column the row
// description writes, so both are set.
void TCG_Choice_Guide::Set_ID_OT(int32_t AID_OT) {
  TCG_Basic::Set_ID_OT(AID_OT);
  ID_OT = AID_OT;
}
TDB_Action TCG_Choice_Guide::Get_Action() {
  TDB_Action Action = TCG_Basic::Get_Action();
  // A guide with no action of its own or of its list still reports dbaModif when any question has
  // a pending action.
  if (Action == dbaNone && Any_Pending(*OL_Question)) return dbaModif;
  return Action;
}
TID_Object* TCG_Choice_Guide::Copy() { return new TCG_Choice_Guide(*this); }

void TCG_Choice_Guide::Set_Description(const std::string& ADescription) {
  // For a stored guide (ID 1 or more), a translation that Set_Active_Language_Translation accepts
  // leaves sDescription untouched. A new guide, or a refused translation, stores the text in the
  // field.
  if (ID >= 1 && Set_Active_Language_Translation(TD, ID, ADescription, ftDescription)) return;
  sDescription = ADescription;
}
std::string TCG_Choice_Guide::Get_Description() {
  // A non-empty translation wins; an empty one falls back to the stored field.
  std::string s = Get_Active_Language_Translation(TD, ID, ftDescription);
  return s.empty() ? sDescription : s;
}
void TCG_Choice_Guide::Set_Theme(const std::string& ATheme) { sTheme = ATheme; }
std::string TCG_Choice_Guide::Get_Theme() { return sTheme; }
void TCG_Choice_Guide::Set_RPath_Extraction_File(const std::string& APath) { sRPath_Extraction_File = APath; }
std::string TCG_Choice_Guide::Get_RPath_Extraction_File() { return sRPath_Extraction_File; }
TObjectList* TCG_Choice_Guide::Get_OL_Question() { return OL_Question.get(); }

// --- TCG_Question

TCG_Question::TCG_Question() : OL_Answer(std::make_unique<TObjectList>(true)) { TD = iTD_Choice_Guide_Question; }
// Each answer is copied into a new owning list, so the copy shares no answers with the source.
TCG_Question::TCG_Question(const TCG_Question& AObject)
    : TCG_Basic(AObject),
      iQuestion_Type(AObject.iQuestion_Type),
      sDefault_Value(AObject.sDefault_Value),
      iInformation_Type(AObject.iInformation_Type),
      ID_Object_Information(AObject.ID_Object_Information),
      ID_Attribute_Information(AObject.ID_Attribute_Information),
      ID_CG(AObject.ID_CG),
      sExtraction_Bookmark(AObject.sExtraction_Bookmark),
      OL_Answer(std::make_unique<TObjectList>(true)) {
  for (TObject* p : *AObject.OL_Answer) OL_Answer->Add(static_cast<TCG_Answer*>(p)->Copy());
}
TCG_Question::TCG_Question(const TADOQuery& AQuery) : TCG_Question() {
  // An exhausted query leaves a default question, with iInformation_Type at its default.
  if (AQuery.Eof()) return;
  Question_Row().Read(AQuery, *this);
  // The attribute key wins over the object key. With attribute 7 and object 3 the result is
  // itAttribute; with 0 and 3 it is itIndependant; with both at 0 or below it is itNone.
  iInformation_Type = ID_Attribute_Information > 0   ? itAttribute
                      : ID_Object_Information > 0    ? itIndependant
                                                     : itNone;
}
TCG_Question::~TCG_Question() = default;

TDB_Action TCG_Question::Get_Action() {
  TDB_Action Action = TCG_Basic::Get_Action();
  if (Action == dbaNone && Any_Pending(*OL_Answer)) return dbaModif;
  return Action;
}
TID_Object* TCG_Question::Copy() { return new TCG_Question(*this); }
TQuestion_Type TCG_Question::Get_Question_Type() { return iQuestion_Type; }
void TCG_Question::Set_Question_Type(TQuestion_Type AType) { iQuestion_Type = AType; }
std::string TCG_Question::Get_Default_Value() { return sDefault_Value; }
void TCG_Question::Set_Default_Value(const std::string& AValue) { sDefault_Value = AValue; }
std::string TCG_Question::Get_Extraction_Bookmark() { return sExtraction_Bookmark; }
void TCG_Question::Set_Extraction_Bookmark(const std::string& ABookmark) { sExtraction_Bookmark = ABookmark; }
int32_t TCG_Question::Get_ID_Object_Information() { return ID_Object_Information; }
void TCG_Question::Set_ID_Object_Information(int32_t AID) { ID_Object_Information = AID; }
int32_t TCG_Question::Get_ID_Attribute_Information() { return ID_Attribute_Information; }
void TCG_Question::Set_ID_Attribute_Information(int32_t AID) { ID_Attribute_Information = AID; }
int32_t TCG_Question::Get_ID_CG() { return ID_CG; }
void TCG_Question::Set_ID_CG(int32_t AID) { ID_CG = AID; }
TInformation_Type TCG_Question::Get_Information_Type() { return iInformation_Type; }
void TCG_Question::Set_Information_Type(TInformation_Type AType) {
  iInformation_Type = AType;
  // Switching to itNone or itIndependant clears the attribute key but keeps ID_Object_Information,
  // even for itNone.
  if (AType == itNone || AType == itIndependant) ID_Attribute_Information = 0;
}
TObjectList* TCG_Question::Get_OL_Answer() { return OL_Answer.get(); }

// --- TCG_Answer

TCG_Answer::TCG_Answer() { TD = iTD_Choice_Guide_Answer; }
TCG_Answer::TCG_Answer(const TCG_Answer& AObject) : TCG_Basic(AObject), ID_Question(AObject.ID_Question) {}
TCG_Answer::TCG_Answer(const TADOQuery& AQuery) : TCG_Answer() {
  if (!AQuery.Eof()) Answer_Row().Read(AQuery, *this);
}
TCG_Answer::~TCG_Answer() = default;
TID_Object* TCG_Answer::Copy() { return new TCG_Answer(*this); }
int32_t TCG_Answer::Get_ID_Question() { return ID_Question; }
void TCG_Answer::Set_ID_Question(int32_t AID) { ID_Question = AID; }

// --- creators

namespace {
template <class T>
T* With_List(T* AItem, TRequirement_List_Type AType) {
  // Passes 0 to the factory, then sets the list's type; Set_RL gives the item ownership of the
  // list.
  TMCS_Requirement_List* pRL = Create_Requirement_List(0);
  pRL->Set_Requirement_List_Type(AType);
  AItem->Set_RL(pRL);
  return AItem;
}
}  // namespace

TCG_Choice_Guide* Create_CG_Choice_Guide() { return With_List(new TCG_Choice_Guide(), rltChoice_Guide); }
TCG_Question* Create_CG_Question() { return With_List(new TCG_Question(), rltQuestion); }
TCG_Answer* Create_CG_Answer() { return With_List(new TCG_Answer(), rltAnswer); }
