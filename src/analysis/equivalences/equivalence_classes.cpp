// The equivalence classes: construction, copies and the write of a set and of
// the rows of its four tables. Keys and pending actions reach memory only at
// the outermost commit, so a rolled-back write leaves the objects as they were.
#include <string>
#include <utility>
#include <vector>

#include "analysis/equivalences/equivalences.h"
#include "foundation/database/db_session.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/write_support.h"
#include "platform/database/ado_query.h"
#include "platform/text/ustring.h"

EAbstract_Equivalence::EAbstract_Equivalence()
    : EDev(TRaw{}, "A TEq_Equivalence Object was created. Object of this class cannot be created.",
           iEC_EAbstract_Equivalence) {}
EAbstract_Equivalence::~EAbstract_Equivalence() = default;

namespace {
// Where a row class writes: its table, its left column and whether its right
// side is a text.
struct TEquivalence_Table {
  const char* sTable;
  const char* sLeft;
  bool bText;
};

constexpr TEquivalence_Table Object_ID{"Eq_S_Object_ID", "ID_S_Object", false};
constexpr TEquivalence_Table Object_sID{"Eq_S_Object_sID", "ID_S_Object", true};
constexpr TEquivalence_Table Attribute_ID{"Eq_S_Attribute_ID", "ID_S_Attribute", false};
constexpr TEquivalence_Table Attribute_sID{"Eq_S_Attribute_sID", "ID_S_Attribute", true};

void Write_Class_Row(TEq_Equivalence& AEquivalence, const TEquivalence_Table& ATable, int32_t AID_Right,
               const std::string& AsID_Right) {
  const TDB_Action iAction = AEquivalence.iAction;
  if (iAction == dbaNone) return;
  const std::string sTable = ATable.sTable;
  const std::string sLeft = ATable.sLeft;
  const std::string sRight = ATable.bText ? "sID_Equivalent_Object" : "ID_Equivalent_Object";
  int32_t iID = AEquivalence.ID;
  Write_In_Transaction([&] {
    auto Query = Create_Query();
    if (iAction == dbaAdd)
      Query->Set_SQL("INSERT INTO " + sTable + " (ID_Eq_Equivalence_Set," + sLeft + "," + sRight +
                     ") VALUES (:pID_Eq_Equivalence_Set,:p" + sLeft + ",:p" + sRight + ") ");
    else if (iAction == dbaModif)
      Query->Set_SQL("UPDATE " + sTable + " SET " + sLeft + " = :p" + sLeft + ", " + sRight + " = :p" + sRight +
                     " WHERE ID_" + sTable + " = :pID_" + sTable);
    else
      Query->Set_SQL("DELETE FROM " + sTable + " WHERE ID_" + sTable + " = :pID_" + sTable);
    if (iAction != dbaDel) {
      Set_Param_Integer(*Query, "p" + sLeft, AEquivalence.ID_Left, false);
      if (ATable.bText)
        Set_Param_String(*Query, "p" + sRight, AsID_Right);
      else
        Set_Param_Integer(*Query, "p" + sRight, AID_Right, false);
    }
    if (iAction == dbaAdd) {
      Set_Param_Integer(*Query, "pID_Eq_Equivalence_Set", AEquivalence.ID_Equivalence_Set, false);
      iID = Exec_Insert_Get_ID(*Query, sTable);
    } else {
      Set_Param_Integer(*Query, "pID_" + sTable, AEquivalence.ID, false);
      Exec_SQL(*Query, nullptr, true);
    }
  });
  Commit_Write(&AEquivalence, iID, Action_After_Write(iAction));
}

// The columns key, set, left, right of the current row.
void Read_Row(const TADOQuery& AQuery, TEq_Equivalence& AEquivalence) {
  AEquivalence.ID = AQuery.Fields(0).AsInteger();
  AEquivalence.ID_Equivalence_Set = AQuery.Fields(1).AsInteger();
  AEquivalence.ID_Left = AQuery.Fields(2).AsInteger();
  AEquivalence.iAction = dbaNone;
}
}  // namespace

// --- TEq_Equivalence and its two abstract kinds ---

TEq_Equivalence::TEq_Equivalence() { TD = 0; }
TEq_Equivalence::TEq_Equivalence(const TEq_Equivalence& AEquivalence) = default;
TEq_Equivalence::~TEq_Equivalence() { DB_Forget_Commit_Effects(this); }
TID_Object* TEq_Equivalence::Copy() { return new TEq_Equivalence(*this); }
void TEq_Equivalence::Write() { throw EAbstract_Equivalence(); }
int32_t TEq_Equivalence::Get_ID_Left() { return ID_Left; }
void TEq_Equivalence::Set_ID_Left(int32_t AID_Left) { ID_Left = AID_Left; }

TEq_iEquivalence::TEq_iEquivalence() = default;
TEq_iEquivalence::TEq_iEquivalence(const TEq_iEquivalence& AEquivalence) = default;
TEq_iEquivalence::~TEq_iEquivalence() { DB_Forget_Commit_Effects(this); }
TID_Object* TEq_iEquivalence::Copy() { return new TEq_iEquivalence(*this); }
void TEq_iEquivalence::Write() { throw EAbstract_Equivalence(); }
int32_t TEq_iEquivalence::Get_ID_Right() { return ID_Right; }
void TEq_iEquivalence::Set_ID_Right(int32_t AID_Right) { ID_Right = AID_Right; }

TEq_sEquivalence::TEq_sEquivalence() = default;
TEq_sEquivalence::TEq_sEquivalence(const TEq_sEquivalence& AEquivalence) = default;
TEq_sEquivalence::~TEq_sEquivalence() { DB_Forget_Commit_Effects(this); }
TID_Object* TEq_sEquivalence::Copy() { return new TEq_sEquivalence(*this); }
void TEq_sEquivalence::Write() { throw EAbstract_Equivalence(); }
std::string TEq_sEquivalence::Get_ID_Right() { return sID_Right; }
void TEq_sEquivalence::Set_ID_Right(const std::string& AID_Right) { sID_Right = AID_Right; }

// --- The four row classes ---

TEq_S_Object_ID::TEq_S_Object_ID() { TD = iTD_Equivalences_Object_Integer; }
TEq_S_Object_ID::TEq_S_Object_ID(const TEq_S_Object_ID& AEquivalence) = default;
TEq_S_Object_ID::TEq_S_Object_ID(const TADOQuery& AQuery) : TEq_S_Object_ID() {
  Read_Row(AQuery, *this);
  ID_Right = AQuery.Fields(3).AsInteger();
}
TEq_S_Object_ID::~TEq_S_Object_ID() { DB_Forget_Commit_Effects(this); }
TID_Object* TEq_S_Object_ID::Copy() { return new TEq_S_Object_ID(*this); }
void TEq_S_Object_ID::Write() { Write_Class_Row(*this, Object_ID, ID_Right, ""); }

TEq_S_Object_sID::TEq_S_Object_sID() { TD = iTD_Equivalences_Object_String; }
TEq_S_Object_sID::TEq_S_Object_sID(const TEq_S_Object_sID& AEquivalence) = default;
TEq_S_Object_sID::TEq_S_Object_sID(const TADOQuery& AQuery) : TEq_S_Object_sID() {
  Read_Row(AQuery, *this);
  sID_Right = Field_Trimmed(AQuery.Fields(3));
}
TEq_S_Object_sID::~TEq_S_Object_sID() { DB_Forget_Commit_Effects(this); }
TID_Object* TEq_S_Object_sID::Copy() { return new TEq_S_Object_sID(*this); }
void TEq_S_Object_sID::Write() { Write_Class_Row(*this, Object_sID, 0, sID_Right); }

TEq_S_Attribute_ID::TEq_S_Attribute_ID() = default;
TEq_S_Attribute_ID::TEq_S_Attribute_ID(const TEq_S_Attribute_ID& AEquivalence) = default;
TEq_S_Attribute_ID::TEq_S_Attribute_ID(const TADOQuery& AQuery) : TEq_S_Attribute_ID() {
  Read_Row(AQuery, *this);
  ID_Right = AQuery.Fields(3).AsInteger();
}
TEq_S_Attribute_ID::~TEq_S_Attribute_ID() { DB_Forget_Commit_Effects(this); }
TID_Object* TEq_S_Attribute_ID::Copy() { return new TEq_S_Attribute_ID(*this); }
void TEq_S_Attribute_ID::Write() { Write_Class_Row(*this, Attribute_ID, ID_Right, ""); }

TEq_S_Attribute_sID::TEq_S_Attribute_sID() = default;
TEq_S_Attribute_sID::TEq_S_Attribute_sID(const TEq_S_Attribute_sID& AEquivalence) = default;
TEq_S_Attribute_sID::TEq_S_Attribute_sID(const TADOQuery& AQuery) : TEq_S_Attribute_sID() {
  Read_Row(AQuery, *this);
  sID_Right = Field_Trimmed(AQuery.Fields(3));
}
TEq_S_Attribute_sID::~TEq_S_Attribute_sID() { DB_Forget_Commit_Effects(this); }
TID_Object* TEq_S_Attribute_sID::Copy() { return new TEq_S_Attribute_sID(*this); }
void TEq_S_Attribute_sID::Write() { Write_Class_Row(*this, Attribute_sID, 0, sID_Right); }

// --- TEq_Equivalence_Set ---

TEq_Equivalence_Set::TEq_Equivalence_Set() : OL_Equivalence(std::make_unique<TObjectList>(true)) {
  TD = iTD_Equivalence_Set;
}

TEq_Equivalence_Set::TEq_Equivalence_Set(const TEq_Equivalence_Set& ASet)
    : TNamed_Object(ASet),
      OL_Equivalence(std::make_unique<TObjectList>(true)),
      iEquivalence_Set_Type(ASet.iEquivalence_Set_Type) {
  for (TObject* p : *ASet.OL_Equivalence) OL_Equivalence->Add(static_cast<TEq_Equivalence*>(p)->Copy());
}

TEq_Equivalence_Set::TEq_Equivalence_Set(const TADOQuery& AQuery) : TEq_Equivalence_Set() {
  ID = AQuery.Fields(0).AsInteger();
  sName = Field_Trimmed(AQuery.Fields(1));
  iOrder = AQuery.Fields(2).AsInteger();
  iEquivalence_Set_Type = static_cast<TEquivalence_Set_Type>(AQuery.Fields(3).AsInteger());
  iAction = dbaNone;
}

TEq_Equivalence_Set::~TEq_Equivalence_Set() { DB_Forget_Commit_Effects(this); }
TID_Object* TEq_Equivalence_Set::Copy() { return new TEq_Equivalence_Set(*this); }
TObjectList* TEq_Equivalence_Set::Get_OL_Equivalence() { return OL_Equivalence.get(); }

void TEq_Equivalence_Set::Write() {
  const TDB_Action iSet_Action = iAction;
  int32_t iID = ID;
  Write_In_Transaction([&] {
    auto Query = Create_Query();
    if (iSet_Action == dbaAdd) {
      Query->Set_SQL(
          "INSERT INTO Eq_Equivalence_Set (sName,iOrder,iEquivalence_Set_Type) VALUES "
          "(:pName,:pOrder,:pEquivalence_Set_Type) ");
      Set_Param_String(*Query, "pName", sName);
      Set_Param_Integer(*Query, "pOrder", iOrder, false);
      Set_Param_Integer(*Query, "pEquivalence_Set_Type", iEquivalence_Set_Type, false);
      iID = Exec_Insert_Get_ID(*Query, "Eq_Equivalence_Set");
    } else if (iSet_Action == dbaModif) {
      // The kind of a stored set never changes.
      Query->Set_SQL(
          "UPDATE Eq_Equivalence_Set SET sName = :pName, iOrder = :pOrder "
          "WHERE ID_Eq_Equivalence_Set = :pID_Eq_Equivalence_Set");
      Set_Param_String(*Query, "pName", sName);
      Set_Param_Integer(*Query, "pOrder", iOrder, false);
      Set_Param_Integer(*Query, "pID_Eq_Equivalence_Set", ID, false);
      Exec_SQL(*Query, nullptr, true);
    } else if (iSet_Action == dbaDel) {
      Query->Set_SQL(
          "UPDATE MA_Applied_IO SET ID_Eq_Equivalence_Set = NULL "
          "WHERE ID_Eq_Equivalence_Set = :pID_Eq_Equivalence_Set ");
      Set_Param_Integer(*Query, "pID_Eq_Equivalence_Set", ID, false);
      Exec_SQL(*Query, nullptr, true);
      Query->Set_SQL("DELETE FROM Eq_Equivalence_Set WHERE ID_Eq_Equivalence_Set = :pID_Eq_Equivalence_Set");
      Set_Param_Integer(*Query, "pID_Eq_Equivalence_Set", ID, false);
      Exec_SQL(*Query, nullptr, true);
      return;
    }
    // The equivalences take the set's key as they are written (a new set's
    // key too); those deleted leave the list once everything commits.
    std::vector<std::pair<TEq_Equivalence*, int32_t>> vFormer_Sets;
    try {
      for (int i = OL_Equivalence->Count() - 1; i >= 0; --i) {
        auto* p = static_cast<TEq_Equivalence*>(OL_Equivalence->Items(i));
        vFormer_Sets.emplace_back(p, p->ID_Equivalence_Set);
        p->ID_Equivalence_Set = iID;
        p->Write();
        // Its pending action changes at the commit: dbaDel is still there.
        if (p->iAction == dbaDel) DB_On_Commit(this, [this, p] { OL_Equivalence->Remove(p); });
      }
    } catch (...) {
      for (auto& [p, iFormer] : vFormer_Sets) p->ID_Equivalence_Set = iFormer;
      throw;
    }
  });
  Commit_Write(this, iID, Action_After_Write(iSet_Action));
}
