// The loader of every guide with its questions, answers and lists: each
// table read once, grouped by owner, each owner looked up only when the
// owner column changes.
#include <memory>

#include "analysis/choice_guides/choice_guide_internals.h"
#include "analysis/requirements/requirement_lists.h"
#include "foundation/database/query_layer.h"
#include "foundation/objects/object_lists.h"
#include "lumden/object_lists.h"
#include "lumden/type_codes.h"
#include "platform/database/ado_query.h"

namespace {
// Looks an item up by ID in the list and casts it to T. Callers treat a null result as no such
// item.
template <class T>
T* Find_Guide_Item(TObjectList& AList, int32_t AID) {
  return static_cast<T*>(Get_Object_In_OL(&AList, AID, true));
}

// The lists of types 1 to 3 go to the item each names; the others (an owner
// not loaded, or a second list of one owner) are freed with the loaded list.
void Give_Lists(TObjectList& AGuides, TObjectList& AQuestions, TObjectList& AAnswers) {
  std::unique_ptr<TObjectList> Lists(Create_OL_Requirement_List(0, iTD_Choice_Guide));
  // The loop walks backwards so that Extract_At removes entries without shifting the indices still
  // to be visited.
  for (int i = Lists->Count() - 1; i >= 0; --i) {
    auto* pRL = Lists->As<TMCS_Requirement_List>(i);
    TCG_Basic* pOwner = nullptr;
    // The owner is chosen by guide ID first, then question ID, then answer ID. A list that holds a
    // guide ID is therefore never checked against a question.
    if (pRL->Get_ID_Choice_Guide() >= 1)
      pOwner = Find_Guide_Item<TCG_Choice_Guide>(AGuides, pRL->Get_ID_Choice_Guide());
    else if (pRL->Get_ID_Question() >= 1)
      pOwner = Find_Guide_Item<TCG_Question>(AQuestions, pRL->Get_ID_Question());
    else
      pOwner = Find_Guide_Item<TCG_Answer>(AAnswers, pRL->Get_ID_Answer());
    // Lists left in place here are freed when Lists goes out of scope.
    if (!pOwner || pOwner->RL) continue;
    pOwner->Set_RL(static_cast<TMCS_Requirement_List*>(Lists->Extract_At(i)));
  }
}
}  // namespace

TObjectList* Create_OL_Choice_Guide() {
  auto Guides = std::make_unique<TObjectList>(true);
  auto Query = Create_Query();
  Query->Set_SQL(Choice_Guide_Row().Select() + " ORDER BY ID_CG_Choice_Guide");
  Query->Open();
  for (; !Query->Eof(); Query->Next()) Guides->Add(new TCG_Choice_Guide(*Query));
  Query->Close();
  // With no guides there is nothing to own questions, so the other queries are skipped.
  if (Guides->Empty()) return Guides.release();

  // Non-owning indexes: each question belongs to its guide's OL_Question and each answer to its
  // question's OL_Answer. These lists only serve lookups by ID.
  TObjectList Questions(false), Answers(false);
  Query->Set_SQL(Question_Row().Select() + " ORDER BY ID_CG_Choice_Guide, iOrder");
  const int iGuide_Column = Question_Row().Position("ID_CG_Choice_Guide");
  Query->Open();
  TCG_Choice_Guide* pGuide = nullptr;
  bool bFirst = true;
  int32_t iLast_Guide = 0;
  for (; !Query->Eof(); Query->Next()) {
    // A null owner column counts as 0.
    const int32_t iGuide = Query->Fields(iGuide_Column).IsNull() ? 0 : Query->Fields(iGuide_Column).AsInteger();
    // Rows arrive ordered by guide, so a lookup happens only when the guide changes. bFirst forces
    // the lookup on the first row even when its guide is 0. Rows whose guide is not loaded are
    // skipped without creating a question.
    if (bFirst || iGuide != iLast_Guide) pGuide = Find_Guide_Item<TCG_Choice_Guide>(*Guides, iGuide);
    bFirst = false;
    iLast_Guide = iGuide;
    if (!pGuide) continue;
    auto* pQuestion = new TCG_Question(*Query);
    pGuide->OL_Question->Add(pQuestion);
    Questions.Add(pQuestion);
  }
  Query->Close();
  // Sorted by ID for the lookups by Find_Guide_Item that follow.
  Questions.Sort(Compare_ID_Asc);

  if (!Questions.Empty()) {
    Query->Set_SQL(Answer_Row().Select() + " ORDER BY ID_CG_Question, iOrder");
    const int iQuestion_Column = Answer_Row().Position("ID_CG_Question");
    Query->Open();
    TCG_Question* pQuestion = nullptr;
    bFirst = true;
    int32_t iLast_Question = 0;
    for (; !Query->Eof(); Query->Next()) {
      const int32_t iQuestion =
          Query->Fields(iQuestion_Column).IsNull() ? 0 : Query->Fields(iQuestion_Column).AsInteger();
      // The same run grouping as for guides, here by question. Answers of a question that was not
      // loaded are never created.
      if (bFirst || iQuestion != iLast_Question) pQuestion = Find_Guide_Item<TCG_Question>(Questions, iQuestion);
      bFirst = false;
      iLast_Question = iQuestion;
      if (!pQuestion) continue;
      auto* pAnswer = new TCG_Answer(*Query);
      pQuestion->OL_Answer->Add(pAnswer);
      Answers.Add(pAnswer);
    }
    Query->Close();
    Answers.Sort(Compare_ID_Asc);
  }
  // Done last, when guides, questions and answers are all known, so each list can find its owner.
  Give_Lists(*Guides, Questions, Answers);
  return Guides.release();
}
