// Reading requirement lists and criteria back, deleting them, and the
// searches in loaded trees.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "analysis/requirements/requirement_lists.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/write_support.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/objects/object_lists.h"

namespace {
// The WHERE clause of a loader code and its parameters.
struct TSelection {
  std::string sWhere;
  std::vector<std::pair<std::string, int32_t>> Params;
};

// Maps a loader code to its WHERE clause. For example, iTD_Requirement_List with AID 7 selects
// list 7 and every list whose owner is 7. Any other code gets an empty clause and no parameters,
// so the query that uses it reads every row.
TSelection Selection_Of(int32_t AID, int32_t ATD) {
  switch (ATD) {
    case iTD_Exportation:
      return {"WHERE MCS_Requirement_List.iRequirement_List_Type = :pRLT ", {{"pRLT", rltExportation}}};
    case iTD_Choice_Guide:
      return {"WHERE MCS_Requirement_List.iRequirement_List_Type IN (:pRLT_CG, :pRLT_Question, :pRLT_Answer) ",
              {{"pRLT_CG", rltChoice_Guide}, {"pRLT_Question", rltQuestion}, {"pRLT_Answer", rltAnswer}}};
    case iTD_Requirement_List:
      return {"WHERE MCS_Requirement_List.ID_MCS_Requirement_List = :pID_MCS_Requirement_List "
              "OR MCS_Requirement_List.ID_MCS_Requirement_List_Owner = :pID_MCS_Requirement_List_Owner ",
              {{"pID_MCS_Requirement_List", AID}, {"pID_MCS_Requirement_List_Owner", AID}}};
    case iTD_Object_Type:
      return {"WHERE MCS_Requirement_List.ID_S_Object_Type = :pID_S_Object_Type "
              "AND MCS_Requirement_List.iRequirement_List_Type = :pRLT "
              "AND MCS_Requirement_List.ID_MCS_Requirement_List_Owner IS NULL ",
              {{"pID_S_Object_Type", AID}, {"pRLT", rltStandard}}};
    default: return {};
  }
}

// Joins the SQL, the clause and the ordering with no separator, so ASQL must end with a space and
// the clause already ends with one. Binds each of the selection's parameters, opens the query and
// returns it positioned on its first row.
std::unique_ptr<TADOQuery> Open_Selected(const std::string& ASQL, const TSelection& ASelection,
                                         const std::string& AOrder) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL + ASelection.sWhere + AOrder);
  for (const auto& [sName, iValue] : ASelection.Params) Set_Param_Integer(*Query, sName, iValue, false);
  Query->Open();
  return Query;
}

// Binary search by identifier in objects sorted by identifier.
template <class T>
T* Find_By_ID(const std::vector<T*>& AObjects, int32_t AID) {
  // AObjects must be sorted by ascending ID. lower_bound finds the first object with an ID not
  // below AID, and the equality test turns "not found" into nullptr. For example, with IDs 3, 5,
  // 9, AID 5 gives the second object and AID 6 gives nullptr.
  auto It = std::lower_bound(AObjects.begin(), AObjects.end(), AID,
                             [](T* p, int32_t iID) { return p->ID < iID; });
  return It != AObjects.end() && (*It)->ID == AID ? *It : nullptr;
}

// Maps every criterion in the subtree, the criterion itself included, by its ID. A later criterion
// with the same ID replaces the earlier one in the map.
void Collect_Criteria(TMCS_Criterion* ACriterion, std::unordered_map<int32_t, TMCS_Criterion*>& AMap) {
  AMap[ACriterion->ID] = ACriterion;
  for (TObject* p : *ACriterion->OL_Criterion) Collect_Criteria(static_cast<TMCS_Criterion*>(p), AMap);
}
// Walks the list's root criterion and then each sub-list recursively, so the map covers the whole
// tree under the top-level lists.
void Collect_Criteria(TMCS_Requirement_List* AList, std::unordered_map<int32_t, TMCS_Criterion*>& AMap) {
  if (AList->Criterion_Preselection) Collect_Criteria(AList->Criterion_Preselection.get(), AMap);
  for (TObject* p : *AList->OL_Sub_RL) Collect_Criteria(static_cast<TMCS_Requirement_List*>(p), AMap);
}

// Binds AID to the single parameter and executes the statement. When ARows is given, it receives
// the row count that Exec_SQL returns, which callers use to decide whether to run the next delete.
void Exec_With_ID(const std::string& ASQL, const std::string& AParam, int32_t AID, int32_t* ARows = nullptr) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Set_Param_Integer(*Query, AParam, AID, false);
  const int32_t iRows = Exec_SQL(*Query, nullptr, true);
  if (ARows) *ARows = iRows;
}
}  // namespace

TObjectList* Create_OL_Requirement_List(int32_t AID, int32_t ATD) {
  const TSelection Selection = Selection_Of(AID, ATD);
  const TRow_Description<TMCS_Requirement_List>& List_Row = Requirement_List_Row();
  // Every list read, in identifier order (sorted here, whatever the database's collation).
  std::vector<std::unique_ptr<TMCS_Requirement_List>> Owned;
  // Reads every list the selection matches and takes ownership of each one in Owned until it is
  // placed in the tree.
  for (auto Query = Open_Selected(List_Row.Select() + " ", Selection, "ORDER BY ID_MCS_Requirement_List");
       !Query->Eof(); Query->Next())
    Owned.push_back(std::make_unique<TMCS_Requirement_List>(*Query));
  std::sort(Owned.begin(), Owned.end(), [](const auto& A, const auto& B) { return A->ID < B->ID; });
  // Raw pointers in ID order, for Find_By_ID. They stay valid after release below, because release
  // gives up ownership without destroying anything.
  std::vector<TMCS_Requirement_List*> Lists;
  for (const auto& p : Owned) Lists.push_back(p.get());

  auto Result = std::make_unique<TObjectList>(true);
  // Walks from the highest ID down. For example, a list 12 with owner 5 and parent 9 goes into
  // list 9's sub-lists if 9 was read. If 9 is not in the selection, list 12 becomes a top-level
  // entry of Result. Lists without an owner always go to the top level.
  for (int i = static_cast<int>(Owned.size()) - 1; i >= 0; --i) {
    TMCS_Requirement_List* p = Owned[i].release();
    // A parent always has the lower key (it is inserted first): a row that
    // says otherwise is damaged and is not followed, so no loop can form.
    TMCS_Requirement_List* pParent =
        p->ID_RL_Owner >= 1 && p->ID_Parent < p->ID ? Find_By_ID(Lists, p->ID_Parent) : nullptr;
    if (pParent)
      pParent->OL_Sub_RL->Add(p);
    else
      Result->Add(p);
  }
  // Only the top level is sorted here. Siblings inside a sub-list were added from the highest ID
  // down.
  Result->Sort(Compare_ID_Asc);
  // Lists selected by object type are returned without their criteria or preselections.
  if (ATD == iTD_Object_Type) return Result.release();

  const TRow_Description<TMCS_Criterion>& Criterion_Row_ = Criterion_Row();
  std::vector<std::unique_ptr<TMCS_Criterion>> Criteria;
  // The same selection joined through the criteria's lists, so only criteria of the lists just
  // read are loaded.
  for (auto Query = Open_Selected(
           "SELECT " + Criterion_Row_.Select_List("MCS_Criterion") +
               " FROM (MCS_Criterion INNER JOIN MCS_Requirement_List ON "
               "MCS_Criterion.ID_MCS_Requirement_List=MCS_Requirement_List.ID_MCS_Requirement_List) ",
           Selection, "ORDER BY MCS_Criterion.ID_MCS_Criterion ");
       !Query->Eof(); Query->Next())
    Criteria.push_back(std::make_unique<TMCS_Criterion>(*Query));
  std::sort(Criteria.begin(), Criteria.end(), [](const auto& A, const auto& B) { return A->ID < B->ID; });
  std::vector<TMCS_Criterion*> Found;
  for (const auto& p : Criteria) Found.push_back(p.get());
  // Descending order again. A child moves into its parent only if the parent has a lower ID and
  // was read; otherwise it stays in Criteria and is destroyed on return. A parentless tcPremier
  // criterion becomes its list's root. If a list has roots 30 and 20, root 30 is set first and is
  // then replaced (and destroyed) by 20, so the lowest ID wins. Parentless criteria of any other
  // type are discarded.
  for (int i = static_cast<int>(Criteria.size()) - 1; i >= 0; --i) {
    std::unique_ptr<TMCS_Criterion>& p = Criteria[i];
    if (p->ID_Parent > 0) {
      TMCS_Criterion* pParent = p->ID_Parent < p->ID ? Find_By_ID(Found, p->ID_Parent) : nullptr;
      if (pParent) pParent->OL_Criterion->Add(p.release());
    } else if (p->iCriterion_Type == tcPremier) {
      TMCS_Requirement_List* pList = Find_By_ID(Lists, p->ID_RL);
      if (pList) pList->Criterion_Preselection = std::move(p);
    }
  }
  // Criteria left in Criteria were discarded; those moved belong to their trees.
  std::unordered_map<int32_t, TMCS_Criterion*> Reachable;
  // Only criteria that ended up inside the returned trees can receive preselected objects.
  for (TObject* p : *Result) Collect_Criteria(static_cast<TMCS_Requirement_List*>(p), Reachable);
  std::unordered_map<int32_t, std::vector<int32_t>> Preselections;
  // Groups the preselected object IDs by criterion, using the same selection again.
  for (auto Query = Open_Selected(
           "SELECT MCS_Preselection.ID_MCS_Criterion,MCS_Preselection.ID_S_Object FROM ((MCS_Preselection INNER "
           "JOIN MCS_Criterion ON MCS_Preselection.ID_MCS_Criterion=MCS_Criterion.ID_MCS_Criterion) INNER JOIN "
           "MCS_Requirement_List ON "
           "MCS_Criterion.ID_MCS_Requirement_List=MCS_Requirement_List.ID_MCS_Requirement_List) ",
           Selection, "ORDER BY MCS_Preselection.ID_MCS_Criterion");
       !Query->Eof(); Query->Next())
    Preselections[Query->Fields(0).AsInteger()].push_back(Query->Fields(1).AsInteger());
  // Rows for criteria that are not reachable are ignored. The remaining IDs are sorted and
  // de-duplicated, so 8, 3, 8 is stored as 3, 8.
  for (auto& [iCriterion, IDs] : Preselections) {
    auto It = Reachable.find(iCriterion);
    if (It == Reachable.end()) continue;
    std::sort(IDs.begin(), IDs.end());
    IDs.erase(std::unique(IDs.begin(), IDs.end()), IDs.end());
    Set_IDs_Text(*It->second->SL_IDs, IDs);
  }
  return Result.release();
}

TObjectList* Create_OL_Requirement_List_From_OT(int32_t AID_OT) {
  return Create_OL_Requirement_List(AID_OT, iTD_Object_Type);
}

// When the list is not found, or AID_RL is 0 or negative, the caller gets a new empty list whose
// root is a tcPremier criterion with link type tclVide. Lists that are not returned are destroyed
// along with the Lists object.
TMCS_Requirement_List* Create_Requirement_List(int32_t AID_RL) {
  if (AID_RL > 0) {
    std::unique_ptr<TObjectList> Lists(Create_OL_Requirement_List(AID_RL, iTD_Requirement_List));
    // The list asked for; when it is a sub-list, the lists of its owner come
    // back beside it, and it is returned alone.
    for (int i = 0; i < Lists->Count(); ++i)
      if (Lists->As<TMCS_Requirement_List>(i)->ID == AID_RL)
        return static_cast<TMCS_Requirement_List*>(Lists->Extract_At(i));
  }
  auto* pList = new TMCS_Requirement_List();
  auto* pRoot = new TMCS_Criterion();
  pRoot->iCriterion_Type = tcPremier;
  pRoot->iLink_Criterion_Type = tclVide;
  pList->Set_Preselection_Criterion(pRoot);
  return pList;
}

// Loads a single criterion without its children. If no row matches, or the ID is 0 or negative,
// the result is a default-constructed criterion. The caller owns the result.
TMCS_Criterion* Create_Criterion(int32_t AID_Criterion) {
  if (AID_Criterion > 0) {
    auto Query = Create_Query();
    Query->Set_SQL(Criterion_Row().Select() + " WHERE ID_MCS_Criterion = :pID_MCS_Criterion");
    Set_Param_Integer(*Query, "pID_MCS_Criterion", AID_Criterion, false);
    Query->Open();
    if (!Query->Eof()) {
      auto pCriterion = std::make_unique<TMCS_Criterion>(*Query);
      // Closes the first query before the preselection query opens.
      Query->Close();
      // Preselected objects are read only for root and tcTE_Lie criteria that do not cover the
      // whole object type.
      if ((pCriterion->iCriterion_Type == tcPremier || pCriterion->iCriterion_Type == tcTE_Lie) &&
          !pCriterion->bComplete_Object_Type) {
        auto Preselection = Create_Query();
        Preselection->Set_SQL(
            "SELECT MCS_Preselection.ID_S_Object FROM MCS_Preselection WHERE ID_MCS_Criterion = :pID_MCS_Criterion ");
        Set_Param_Integer(*Preselection, "pID_MCS_Criterion", AID_Criterion, false);
        std::vector<int32_t> IDs;
        for (Preselection->Open(); !Preselection->Eof(); Preselection->Next())
          IDs.push_back(Preselection->Fields(0).AsInteger());
        std::sort(IDs.begin(), IDs.end());
        IDs.erase(std::unique(IDs.begin(), IDs.end()), IDs.end());
        Set_IDs_Text(*pCriterion->SL_IDs, IDs);
      }
      return pCriterion.release();
    }
  }
  return new TMCS_Criterion();
}

void Delete_Requirement_List(int32_t AID, int32_t ATD, bool AWith_Sub_RL, bool AAs_Owner) {
  // An unsupported code throws before any transaction starts.
  if (ATD != iTD_Choice_Guide_Answer && ATD != iTD_Choice_Guide_Question && ATD != iTD_Choice_Guide &&
      ATD != iTD_Requirement_List && ATD != iTD_Object_Type)
    throw EDelete_Function(iTD_Requirement_List, ATD);
  // All deletes of one call, including the recursive ones, run inside this callback.
  Write_In_Transaction([&] {
    int32_t iRows = 0;
    switch (ATD) {
      case iTD_Choice_Guide_Answer: Exec_With_ID("DELETE FROM MCS_Requirement_List WHERE ID_CG_Answer = :pID_CG_Answer", "pID_CG_Answer", AID); break;
      // The question's answers lose their lists only if the question itself had list rows to
      // delete.
      case iTD_Choice_Guide_Question:
        Exec_With_ID("DELETE FROM MCS_Requirement_List WHERE ID_CG_Question = :pID_CG_Question", "pID_CG_Question",
                     AID, &iRows);
        if (iRows > 0)
          Exec_With_ID("DELETE FROM MCS_Requirement_List WHERE ID_CG_Answer IN (SELECT CG_Answer.ID_CG_Answer FROM "
                       "CG_Answer WHERE CG_Answer.ID_CG_Question = :pID_CG_Question)",
                       "pID_CG_Question", AID);
        break;
      // Each step runs only if the step before it deleted rows, and the second step overwrites
      // iRows. For example, a guide with no list rows of its own leaves the lists of its questions
      // and answers untouched.
      case iTD_Choice_Guide:
        Exec_With_ID("DELETE FROM MCS_Requirement_List WHERE ID_CG_Choice_Guide=:pID_CG_Choice_Guide",
                     "pID_CG_Choice_Guide", AID, &iRows);
        if (iRows > 0)
          Exec_With_ID("DELETE FROM MCS_Requirement_List WHERE ID_CG_Question IN (SELECT CG_Question.ID_CG_Question "
                       "FROM CG_Question WHERE CG_Question.ID_CG_Choice_Guide = :pID_CG_Choice_Guide)",
                       "pID_CG_Choice_Guide", AID, &iRows);
        if (iRows > 0)
          Exec_With_ID("DELETE FROM MCS_Requirement_List WHERE ID_CG_Answer IN (SELECT CG_Answer.ID_CG_Answer FROM "
                       "CG_Answer INNER JOIN CG_Question ON CG_Answer.ID_CG_Question = CG_Question.ID_CG_Question "
                       "WHERE CG_Question.ID_CG_Choice_Guide = :pID_CG_Choice_Guide)",
                       "pID_CG_Choice_Guide", AID);
        break;
      case iTD_Requirement_List:
        // As owner, one statement removes the list and every list it owns, without following
        // parent links.
        if (AWith_Sub_RL && AAs_Owner) {
          auto Query = Create_Query();
          Query->Set_SQL(
              "DELETE FROM MCS_Requirement_List WHERE ID_MCS_Requirement_List = :pID_MCS_Requirement_List OR "
              "ID_MCS_Requirement_List_Owner = :pID_MCS_Requirement_List_Owner");
          Set_Param_Integer(*Query, "pID_MCS_Requirement_List", AID, false);
          Set_Param_Integer(*Query, "pID_MCS_Requirement_List_Owner", AID, false);
          Exec_SQL(*Query, nullptr, true);
          break;
        }
        // Without ownership, the children are found through the parent column and deleted
        // recursively, each with its own children. The query is fully read and closed before any
        // recursive call runs.
        if (AWith_Sub_RL) {
          std::vector<int32_t> Children;
          auto Query = Create_Query();
          Query->Set_SQL(
              "SELECT ID_MCS_Requirement_List FROM MCS_Requirement_List WHERE "
              "ID_MCS_Requirement_List_Parent=:pID_MCS_Requirement_List_Parent ");
          Set_Param_Integer(*Query, "pID_MCS_Requirement_List_Parent", AID, false);
          for (Query->Open(); !Query->Eof(); Query->Next()) Children.push_back(Query->Fields(0).AsInteger());
          Query->Close();
          // Children have higher keys than their parent: a damaged row never makes a loop.
          for (int32_t iChild : Children)
            if (iChild > AID) Delete_Requirement_List(iChild, iTD_Requirement_List, true, false);
        }
        // Runs in every non-owner case. Without AWith_Sub_RL, only this row is deleted.
        Exec_With_ID("DELETE FROM MCS_Requirement_List WHERE ID_MCS_Requirement_List = :pID_MCS_Requirement_List",
                     "pID_MCS_Requirement_List", AID);
        break;
      // Reads the type's top-level lists (those without an owner), then deletes each one as owner
      // together with its owned lists.
      case iTD_Object_Type: {
        std::vector<int32_t> Lists;
        auto Query = Create_Query();
        Query->Set_SQL(
            "SELECT ID_MCS_Requirement_List FROM MCS_Requirement_List WHERE ID_S_Object_Type= :pID_OT AND "
            "ID_MCS_Requirement_List_Owner IS NULL ");
        Set_Param_Integer(*Query, "pID_OT", AID, false);
        for (Query->Open(); !Query->Eof(); Query->Next()) Lists.push_back(Query->Fields(0).AsInteger());
        Query->Close();
        for (int32_t iList : Lists) Delete_Requirement_List(iList, iTD_Requirement_List, true, true);
        break;
      }
      default: break;
    }
  });
}

// Searches level by level: every criterion at this level is compared first, then each criterion's
// children are searched in order. Objects that are not criteria are skipped. Returns nullptr for a
// null list or when nothing matches.
TMCS_Criterion* Get_Criterion(TObjectList* AOL_Criterion, int32_t AID) {
  if (!AOL_Criterion) return nullptr;
  for (TObject* pObject : *AOL_Criterion) {
    auto* p = dynamic_cast<TMCS_Criterion*>(pObject);
    if (p && p->ID == AID) return p;
  }
  for (TObject* pObject : *AOL_Criterion) {
    auto* p = dynamic_cast<TMCS_Criterion*>(pObject);
    if (!p) continue;
    if (TMCS_Criterion* pFound = Get_Criterion(p->Get_OL_Criteres_Enfants(true), AID)) return pFound;
  }
  return nullptr;
}

// Depth-first search that checks the list itself before its sub-lists in order, and returns the
// first match.
TMCS_Requirement_List* Get_RL(TMCS_Requirement_List* ARL, int32_t AID) {
  if (!ARL) return nullptr;
  if (ARL->ID == AID) return ARL;
  for (TObject* p : *ARL->OL_Sub_RL)
    if (TMCS_Requirement_List* pFound = Get_RL(static_cast<TMCS_Requirement_List*>(p), AID)) return pFound;
  return nullptr;
}

// Returns an empty string for IDs of 0 or below and for a missing row; otherwise the trimmed name.
std::string Get_RL_Name(int32_t AID) {
  if (AID <= 0) return "";
  auto Query = Create_Query();
  Query->Set_SQL("SELECT sName FROM MCS_Requirement_List WHERE ID_MCS_Requirement_List = :pID");
  Set_Param_Integer(*Query, "pID", AID, false);
  Query->Open();
  return Query->Eof() ? "" : Field_Trimmed(Query->Fields(0));
}

// Returns 0 for IDs of 0 or below and for a missing row.
int32_t Get_RL_ID_OT(int32_t AID) {
  if (AID <= 0) return 0;
  auto Query = Create_Query();
  Query->Set_SQL("SELECT ID_S_Object_Type FROM MCS_Requirement_List WHERE ID_MCS_Requirement_List = :pID");
  Set_Param_Integer(*Query, "pID", AID, false);
  Query->Open();
  return Query->Eof() ? 0 : Query->Fields(0).AsInteger();
}

TMCS_Criterion* Get_Criterion_From_Kinship_and_Attribute(TMCS_Requirement_List* ARL, int32_t AID_Attribute,
                                                         int32_t AID_Parent) {
  if (!ARL || !ARL->Criterion_Preselection) return nullptr;
  TMCS_Criterion* pRoot = ARL->Criterion_Preselection.get();
  // The parent is the root itself when the IDs match; otherwise it is searched for below the root.
  TMCS_Criterion* pParent = pRoot->ID == AID_Parent ? pRoot : Get_Criterion(pRoot->OL_Criterion.get(), AID_Parent);
  if (!pParent) return nullptr;
  // Only the parent's direct children are checked, and the first one with the attribute is
  // returned.
  for (TObject* pObject : *pParent->OL_Criterion) {
    auto* p = static_cast<TMCS_Criterion*>(pObject);
    if (p->ID_Attribute == AID_Attribute) return p;
  }
  return nullptr;
}

// Appends the criteria that have no children (the leaves), in depth-first order, to AOL_To_Fill. A
// criterion with children contributes only its leaves.
void Fill_Last_Criteria(TObjectList* AOL_Criterion, TObjectList* AOL_To_Fill) {
  if (!AOL_Criterion || !AOL_To_Fill) return;
  for (TObject* pObject : *AOL_Criterion) {
    auto* p = dynamic_cast<TMCS_Criterion*>(pObject);
    if (!p) continue;
    if (p->Get_OL_Criteres_Enfants(true)->Empty())
      AOL_To_Fill->Add(p);
    else
      Fill_Last_Criteria(p->Get_OL_Criteres_Enfants(true), AOL_To_Fill);
  }
}

TMCS_Criterion* Get_Last_Criterion(TObjectList* AOL_Criterion) {
  if (!AOL_Criterion || AOL_Criterion->Empty()) return nullptr;
  // With a single entry, the search descends through link criteria (tcPE_Lien or tcTE_Lie) that
  // have children; any other single entry is the answer.
  if (AOL_Criterion->Count() == 1) {
    auto* p = AOL_Criterion->As<TMCS_Criterion>(0);
    if ((p->iCriterion_Type == tcPE_Lien || p->iCriterion_Type == tcTE_Lie) &&
        !p->Get_OL_Criteres_Enfants(false)->Empty())
      return Get_Last_Criterion(p->Get_OL_Criteres_Enfants(false));
    return p;
  }
  // With several entries, the last one not marked dbaDel wins, and a tcPE_Lien entry with children
  // is replaced by the last criterion below it. For example, [A, B marked deleted] gives A. If
  // every entry is marked deleted, the result is nullptr.
  TMCS_Criterion* pResult = nullptr;
  for (TObject* pObject : *AOL_Criterion) {
    auto* p = static_cast<TMCS_Criterion*>(pObject);
    if (p->iAction == dbaDel) continue;
    if (p->iCriterion_Type == tcPE_Lien && !p->OL_Criterion->Empty())
      pResult = Get_Last_Criterion(p->Get_OL_Criteres_Enfants(false));
    else
      pResult = p;
  }
  return pResult;
}
