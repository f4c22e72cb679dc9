// The writes of guides, questions and answers, and the deletions of guides.
// Memory follows the outermost commit: new keys, parents re-pointed, actions
// reset and deleted items dropped only once everything is stored.
#include <map>
#include <set>
#include <vector>

#include "analysis/choice_guides/choice_guide_internals.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/write_support.h"
#include "foundation/helpers/coded_error.h"
#include "lumden/object_lifecycle.h"
#include "lumden/type_codes.h"
#include "platform/text/format.h"

namespace {
void Exec_With_ID(const char* ASQL, const char* AParam, int32_t AID) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Set_Param_Integer(*Query, AParam, AID, false);
  Exec_SQL(*Query, nullptr, true);
}

// The question's own information object goes when the question no longer
// holds one of its own.
void Discard_Information(TCG_Question& AQuestion, bool AUpdate_Row) {
  if (AUpdate_Row) {
    auto Query = Create_Query();
    Query->Set_SQL("UPDATE CG_Question SET   ID_S_Object_Information = :pID_S_Object_Information WHERE "
                   "ID_CG_Question = :pID_CG_Question ");
    Set_Param_Integer(*Query, "pID_S_Object_Information", 0, true);
    Set_Param_Integer(*Query, "pID_CG_Question", AQuestion.ID, false);
    Exec_SQL(*Query, nullptr, true);
  }
  Delete_Object(AQuestion.ID_Object_Information, iTD_Object, false, true);
  DB_On_Commit(&AQuestion, [p = &AQuestion] { p->ID_Object_Information = 0; });
}

// An item's list, written after the item; a new item's key goes to it first.
using TSet_Owner = void (TMCS_Requirement_List::*)(int32_t);
void Write_List(TMCS_Requirement_List* ARL, bool ANew, int32_t AID, TSet_Owner ASet_Owner) {
  if (!ARL) return;
  if (ANew) (ARL->*ASet_Owner)(AID);
  ARL->Write();
}

// Questions by parent in list order, so that each level is found once.
using TBy_Parent = std::map<int32_t, std::vector<TCG_Question*>>;
TBy_Parent Group_By_Parent(const TObjectList& AQuestions) {
  TBy_Parent Groups;
  for (TObject* p : AQuestions) {
    auto* pQuestion = static_cast<TCG_Question*>(p);
    Groups[pQuestion->ID_Parent].push_back(pQuestion);
  }
  return Groups;
}

void Write_Deleted(const TBy_Parent& AGroups, int32_t AID_Parent, std::set<TCG_Question*>& AVisited) {
  auto It = AGroups.find(AID_Parent);
  if (It == AGroups.end()) return;
  for (TCG_Question* p : It->second) {
    if (!AVisited.insert(p).second) continue;
    if (p->ID != 0) Write_Deleted(AGroups, p->ID, AVisited);
    if (p->iAction == dbaDel) p->write();
  }
}
}  // namespace

// Before anything is written: no two questions share a key (the children of
// a new question follow it by its temporary key, whatever its sign), and a
// question with something to write is reached from the top of its guide
// through questions that stay, since Write_Questions would pass it over.
static void Check_Questions(TCG_Choice_Guide& AGuide) {
  std::map<int32_t, TCG_Question*> By_ID;
  for (TObject* p : *AGuide.OL_Question) {
    auto* pQuestion = static_cast<TCG_Question*>(p);
    if (pQuestion->ID != 0 && !By_ID.emplace(pQuestion->ID, pQuestion).second)
      throw EDev("TCG_Choice_Guide.Write", Fmt("The question \"%s\" has a key that another question holds (%d).",
                                               pQuestion->sName.c_str(), pQuestion->ID));
  }
  for (TObject* p : *AGuide.OL_Question) {
    auto* pQuestion = static_cast<TCG_Question*>(p);
    if (pQuestion->iAction == dbaDel || pQuestion->Get_Action() == dbaNone) continue;
    int32_t iParent = pQuestion->ID_Parent;
    for (int iStep = 0; iParent != 0; ++iStep) {
      auto It = By_ID.find(iParent);
      if (It == By_ID.end() || It->second->iAction == dbaDel || iStep > AGuide.OL_Question->Count())
        throw EDev("TCG_Choice_Guide.Write",
                   Fmt("The question \"%s\" cannot be reached from the top of its guide.", pQuestion->sName.c_str()));
      iParent = It->second->ID_Parent;
    }
  }
}

// Writes the questions under the parent of key AID_Parent (in memory), whose
// stored key is AID_Stored_Parent, parents before children.
static void Write_Questions(const TBy_Parent& AGroups, int32_t AID_Parent, int32_t AID_Stored_Parent, int32_t AID_CG,
                            std::set<TCG_Question*>& AVisited) {
  auto It = AGroups.find(AID_Parent);
  if (It == AGroups.end()) return;
  for (TCG_Question* p : It->second) {
    if (p->iAction == dbaDel || !AVisited.insert(p).second) continue;
    const int32_t iOld_ID = p->ID;
    const int32_t iNew_ID = p->Write_Under(AID_Stored_Parent, AID_CG);
    if (iOld_ID != 0) Write_Questions(AGroups, iOld_ID, iNew_ID, AID_CG, AVisited);
  }
}

void TCG_Choice_Guide::Write() {
  if (iAction != dbaDel) Check_Questions(*this);
  const bool bNew = iAction == dbaAdd;
  Write_Row(
      Choice_Guide_Row(), *this, [](int32_t AID) { Delete_Choice_Guides(iTD_Choice_Guide, AID); },
      [this, bNew](int32_t AID) {
        Write_List(RL.get(), bNew, AID, &TMCS_Requirement_List::Set_ID_Choice_Guide);
        const TBy_Parent Groups = Group_By_Parent(*OL_Question);
        std::set<TCG_Question*> Visited;
        Write_Deleted(Groups, 0, Visited);
        Visited.clear();
        Write_Questions(Groups, 0, 0, AID, Visited);
        DB_On_Commit(this, [this] {
          for (int i = OL_Question->Count() - 1; i >= 0; --i)
            if (OL_Question->As<TCG_Question>(i)->iAction == dbaDel) OL_Question->Delete(i);
        });
      });
}

void TCG_Question::write() { Write_Under(ID_Parent, ID_CG); }

int32_t TCG_Question::Write_Under(int32_t AID_Parent, int32_t AID_CG) {
  int32_t iID = ID;
  Write_In_Transaction([this, AID_Parent, AID_CG, &iID] {
    const TDB_Action Action = iAction;
    if (iInformation_Type != itIndependant && ID_Object_Information > 0)
      Discard_Information(*this, Action != dbaAdd);
    const int32_t iObject_Information = iInformation_Type == itIndependant ? ID_Object_Information : 0;
    // The parent and the guide as passed, the information object as it stays.
    auto Bind_Passed = [&](TADOQuery& AQuery, bool AInsert) {
      Set_Param_Integer(AQuery, "pID_CG_Question_Parent", AID_Parent, true);
      Set_Param_Integer(AQuery, "pID_S_Object_Information", iObject_Information, true);
      if (AInsert) Set_Param_Integer(AQuery, "pID_CG_Choice_Guide", AID_CG, false);
    };
    auto Delete = [this](int32_t AID) {
      if (iInformation_Type == itIndependant && ID_Object_Information > 0) Discard_Information(*this, true);
      Delete_Requirement_List(AID, iTD_Choice_Guide_Question, true, false);
      Exec_With_ID("DELETE FROM CG_Question WHERE ID_CG_Question = :pID_CG_Question ", "pID_CG_Question", AID);
    };
    iID = Apply_Row_Action(Question_Row(), *this, Action, Delete, Bind_Passed);
    if (Action != dbaDel) {
      Write_List(RL.get(), Action == dbaAdd, iID, &TMCS_Requirement_List::Set_ID_Question);
      for (int i = OL_Answer->Count() - 1; i >= 0; --i) {
        auto* p = OL_Answer->As<TCG_Answer>(i);
        const int32_t iOld_Question = p->ID_Question;
        // The answer is written under the question's stored key, which it
        // keeps only once everything commits.
        p->ID_Question = iID;
        try {
          p->write();
        } catch (...) {
          p->ID_Question = iOld_Question;
          throw;
        }
        p->ID_Question = iOld_Question;
        DB_On_Commit(p, [p, iID] { p->ID_Question = iID; });
      }
      DB_On_Commit(this, [this] {
        for (int i = OL_Answer->Count() - 1; i >= 0; --i)
          if (OL_Answer->As<TCG_Answer>(i)->iAction == dbaDel) OL_Answer->Delete(i);
      });
    }
    DB_On_Commit(this, [this, AID_Parent, AID_CG] {
      ID_Parent = AID_Parent;
      ID_CG = AID_CG;
    });
    Commit_Write(this, iID, Action_After_Write(Action));
  });
  return iID;
}

void TCG_Answer::write() {
  const bool bNew = iAction == dbaAdd;
  Write_Row(
      Answer_Row(), *this,
      [](int32_t AID) {
        Delete_Requirement_List(AID, iTD_Choice_Guide_Answer, true, false);
        Exec_With_ID("DELETE FROM CG_Answer WHERE ID_CG_Answer = :pID_CG_Answer", "pID_CG_Answer", AID);
      },
      [this, bNew](int32_t AID) { Write_List(RL.get(), bNew, AID, &TMCS_Requirement_List::Set_ID_Answer); });
}

void Delete_Choice_Guides(int32_t ATD, int32_t AID) {
  Write_In_Transaction([ATD, AID] {
    switch (ATD) {
      case iTD_Choice_Guide:
        Delete_Requirement_List(AID, iTD_Choice_Guide, true, false);
        Exec_With_ID("DELETE FROM CG_Choice_Guide WHERE ID_CG_Choice_Guide = :pID_CG", "pID_CG", AID);
        break;
      case iTD_Object_Type:
        Exec_With_ID("DELETE FROM CG_Choice_Guide WHERE ID_S_Object_Type = :pID_OT", "pID_OT", AID);
        break;
      default: throw EDelete_Function(iTD_Choice_Guide, ATD);
    }
  });
}
