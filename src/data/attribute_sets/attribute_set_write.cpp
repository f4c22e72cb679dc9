// Writing and deleting attribute sets and their levels. Every write runs in a
// nested transaction; keys, orders, parents and pending actions reach memory
// only at the outermost commit, so a rolled-back write leaves the set as it was.
#include <algorithm>
#include <string>
#include <vector>

#include "data/attribute_sets/attribute_sets.h"
#include "foundation/database/db_session.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "foundation/database/write_support.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/objects/object_lists.h"
#include "platform/text/format.h"
#include "platform/text/ustring.h"

namespace {

TS_Attribute_Set_Level* Level_At(TObjectList& AList, int i) {
  return static_cast<TS_Attribute_Set_Level*>(AList.Items(i));
}

// The row of a level as it is to be written; returns its key.
int32_t Write_Level_Row(TS_Attribute_Set_Level& ALevel, int32_t AID_Set, int32_t AID_Parent, int32_t AOrder,
                        TDB_Action AAction) {
  int32_t iID = ALevel.ID;
  Write_In_Transaction([&] {
    if (AAction == dbaDel) {
      if (ALevel.ID > 0) Delete_Attribute_Set_Levels(iTD_Attribute_Set_Level, ALevel.ID);
      return;
    }
    // The set, the parent and the order where this write places the level
    // (the set and the parent only when it is inserted: a stored level keeps them).
    auto Placed = [&](TADOQuery& AQuery) {
      Set_Param_Integer(AQuery, "piOrder", AOrder, false);
      if (AAction != dbaAdd) return;
      Set_Param_Integer(AQuery, "pID_S_Attribute_Set", AID_Set, false);
      Set_Param_Integer(AQuery, "pID_AS_Level_Parent", AID_Parent, true);
    };
    if (AAction == dbaAdd)
      iID = Insert_Described_Row(Attribute_Set_Level_Row(), ALevel, Placed);
    else if (AAction == dbaModif && Update_Described_Row(Attribute_Set_Level_Row(), ALevel, Placed) == 0)
      // A level that is no longer stored would otherwise be reported written.
      throw EDev("TS_Attribute_Set_Level.Write", Fmt("The level %d is not stored.", ALevel.ID));
  });
  return iID;
}

// The levels of the list below AID_Level (by former keys), depth first.
void Collect_Subtree(TObjectList& AList, int32_t AID_Level, std::vector<TS_Attribute_Set_Level*>& ASubtree) {
  for (TObject* p : AList) {
    auto* pLevel = static_cast<TS_Attribute_Set_Level*>(p);
    if (pLevel->ID_Parent != AID_Level || pLevel->ID == AID_Level) continue;
    if (std::find(ASubtree.begin(), ASubtree.end(), pLevel) != ASubtree.end()) continue;  // a loop of parents
    ASubtree.push_back(pLevel);
    Collect_Subtree(AList, pLevel->ID, ASubtree);
  }
}

void Write_Levels(TS_Attribute_Set& ASet, int32_t AID_Set, int32_t ANew_Parent, int32_t AOld_Parent,
                  std::vector<TS_Attribute_Set_Level*>& AVisited) {
  TObjectList& OL = *ASet.OL_Level;
  std::vector<TS_Attribute_Set_Level*> Siblings;
  for (int i = 0; i < OL.Count(); ++i)
    if (TS_Attribute_Set_Level* p = Level_At(OL, i); p->ID_Parent == AOld_Parent &&
                                                       std::find(AVisited.begin(), AVisited.end(), p) == AVisited.end())
      Siblings.push_back(p);
  std::stable_sort(Siblings.begin(), Siblings.end(), [](TS_Attribute_Set_Level* A, TS_Attribute_Set_Level* B) {
    return A->iOrder < B->iOrder;
  });
  int32_t iCounter = 0;
  for (TS_Attribute_Set_Level* pLevel : Siblings) {
    AVisited.push_back(pLevel);
    TDB_Action iAction = pLevel->iAction;
    int32_t iOrder = pLevel->iOrder;
    if (iAction != dbaDel) {
      if (iOrder != iCounter) {
        iOrder = iCounter;
        if (iAction == dbaNone) iAction = dbaModif;
      }
      ++iCounter;
    }
    const int32_t iID = Write_Level_Row(*pLevel, AID_Set, ANew_Parent, iOrder, iAction);
    if (iAction == dbaDel) {
      // Its stored subtree went with its row; what is below it in memory goes too,
      // rather than being written under a deleted parent.
      std::vector<TS_Attribute_Set_Level*> Subtree{pLevel};
      Collect_Subtree(OL, pLevel->ID, Subtree);
      AVisited.insert(AVisited.end(), Subtree.begin(), Subtree.end());
      DB_On_Commit(&ASet, [&ASet, Subtree] {
        for (TS_Attribute_Set_Level* p : Subtree) ASet.OL_Level->Remove(p);
      });
      continue;
    }
    DB_On_Commit(&ASet, [pLevel, iID, AID_Set, ANew_Parent, iOrder] {
      pLevel->ID = iID;
      pLevel->ID_Attribute_Set = AID_Set;
      pLevel->ID_Parent = ANew_Parent;
      pLevel->iOrder = iOrder;
      pLevel->iAction = dbaNone;
    });
    Write_Levels(ASet, AID_Set, iID, pLevel->ID, AVisited);
  }
}

// Deletes the levels of the sets that the condition selects, then the sets.
void Delete_Sets_Where(const std::string& AWhere, const std::string& AParam, int32_t AValue) {
  Write_In_Transaction([&] {
    auto Query = Create_Query();
    Query->Set_SQL("DELETE FROM S_Attribute_Set_Level WHERE ID_S_Attribute_Set IN (SELECT ID_S_Attribute_Set FROM "
                   "S_Attribute_Set WHERE " + AWhere + ")");
    Set_Param_Integer(*Query, AParam, AValue, false);
    Exec_SQL(*Query, nullptr, true);
    Query = Create_Query();
    Query->Set_SQL("DELETE FROM S_Attribute_Set WHERE " + AWhere);
    Set_Param_Integer(*Query, AParam, AValue, false);
    Exec_SQL(*Query, nullptr, true);
  });
}

// The keys of the levels selected by the condition and of every level below them.
std::vector<int32_t> Level_Subtrees(const std::string& AWhere, int32_t AValue) {
  std::vector<int32_t> vIDs;
  auto Query = Create_Query();
  Query->Set_SQL("SELECT ID_S_Attribute_Set_Level FROM S_Attribute_Set_Level WHERE " + AWhere);
  Set_Param_Integer(*Query, "pID", AValue, false);
  for (Query->Open(); !Query->Eof(); Query->Next()) vIDs.push_back(Query->Fields(0).AsInteger());
  // One statement per depth for the whole frontier; a loop of parents ends it.
  std::vector<int32_t> vFrontier = vIDs;
  while (!vFrontier.empty()) {
    std::vector<int32_t> vNext;
    for (size_t iStart = 0; iStart < vFrontier.size(); iStart += iMax_IDs_Per_Statement) {
      const std::string sIn =
          Join_IDs(vFrontier, iStart, std::min(vFrontier.size(), iStart + iMax_IDs_Per_Statement));
      auto Children = Create_Query();
      Children->Set_SQL("SELECT ID_S_Attribute_Set_Level FROM S_Attribute_Set_Level WHERE ID_AS_Level_Parent IN (" +
                        sIn + ")");
      for (Children->Open(); !Children->Eof(); Children->Next()) {
        const int32_t iID = Children->Fields(0).AsInteger();
        if (std::find(vIDs.begin(), vIDs.end(), iID) != vIDs.end()) continue;
        vIDs.push_back(iID);
        vNext.push_back(iID);
      }
    }
    vFrontier = std::move(vNext);
  }
  return vIDs;
}

void Delete_Level_Keys(const std::vector<int32_t>& AIDs) {
  for (size_t iStart = 0; iStart < AIDs.size(); iStart += iMax_IDs_Per_Statement) {
    const std::string sIn = Join_IDs(AIDs, iStart, std::min(AIDs.size(), iStart + iMax_IDs_Per_Statement));
    auto Query = Create_Query();
    Query->Set_SQL("DELETE FROM S_Attribute_Set_Level WHERE ID_S_Attribute_Set_Level IN (" + sIn + ")");
    Exec_SQL(*Query, nullptr, true);
  }
}
}  // namespace

void TS_Attribute_Set::Write() {
  Write_In_Transaction([this] {
    const TDB_Action iOwn_Action = iAction;
    const int32_t iID = Apply_Row_Action(Attribute_Set_Row(), *this, iOwn_Action, [](int32_t AID) {
      if (AID > 0) Delete_Attribute_Sets(iTD_Attribute_Set, AID);
    });
    if (iOwn_Action != dbaDel && iID > 0) {
      std::vector<TS_Attribute_Set_Level*> Visited;
      Write_Levels(*this, iID, 0, 0, Visited);
    }
    DB_On_Commit(this, [this, iID, iOwn_Action] {
      ID = iID;
      iAction = Action_After_Write(iOwn_Action);
      OL_Level->Sort(Compare_ID_Asc);
    });
  });
}

void Write_Attribute_Set_Levels(TS_Attribute_Set& ASet, int32_t ANew_Parent, int32_t AOld_Parent) {
  std::vector<TS_Attribute_Set_Level*> Visited;
  Write_In_Transaction([&] { Write_Levels(ASet, ASet.ID, ANew_Parent, AOld_Parent, Visited); });
}

void Write_Attribute_Set_Level(TS_Attribute_Set_Level& ALevel) {
  const TDB_Action iAction = ALevel.iAction;
  const int32_t iID = Write_Level_Row(ALevel, ALevel.ID_Attribute_Set, ALevel.ID_Parent, ALevel.iOrder, iAction);
  DB_On_Commit(&ALevel, [&ALevel, iID, iAction] {
    ALevel.ID = iID;
    ALevel.iAction = Action_After_Write(iAction);
  });
}

void Delete_Attribute_Set_Levels(int32_t ATD, int32_t AID) {
  if (ATD != iTD_Attribute_Set_Level && ATD != iTD_Attribute) throw EDelete_Function(iTD_Attribute_Set_Level, ATD);
  Write_In_Transaction([&] {
    Delete_Level_Keys(Level_Subtrees(ATD == iTD_Attribute ? "ID_S_Attribute = :pID" : "ID_S_Attribute_Set_Level = :pID",
                                     AID));
  });
}

void Delete_Attribute_Sets(int32_t ATD, int32_t AID) {
  if (ATD != iTD_Attribute_Set && ATD != iTD_Object_Type) throw EDelete_Function(iTD_Attribute_Set, ATD);
  // The levels exist only for their set: they go in the same transaction.
  if (ATD == iTD_Attribute_Set)
    Delete_Sets_Where("ID_S_Attribute_Set = :pID", "pID", AID);
  else
    Delete_Sets_Where("ID_S_Object_Type = :pID", "pID", AID);
}

void Delete_Users_Group_Attribute_Sets(int32_t AID_Users_Group) {
  Delete_Sets_Where("ID_RM_Users_Group = :pID", "pID", AID_Users_Group);
}
