// The equivalence classes: construction, copies and the write of a set and of
// the rows of its four tables. Keys and pending actions reach memory only at
// the outermost commit, so a rolled-back write leaves the objects as they were.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "analysis/equivalences/equivalences.h"
#include "foundation/database/db_session.h"
#include "foundation/database/nested_transactions.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/row_description.h"
#include "foundation/database/write_support.h"
#include "platform/database/ado_query.h"
#include "platform/text/ustring.h"

// Defines the equivalences and their sets: one set row in Eq_Equivalence_Set, plus one row per
// equivalence in the table of the set's kind. Kind_Row builds each kind's row description from
// Equivalence_Tables: the set column, then the kind's left column, then an integer or text right
// column. Writing a set writes its own row first, then passes its key to every equivalence it
// holds and writes each one. If any equivalence write throws, every key assigned so far is put
// back. Equivalences pending deletion leave the list only through a commit effect. The abstract
// classes refuse Write by throwing EAbstract_Equivalence.
EAbstract_Equivalence::EAbstract_Equivalence()
    : EDev(TRaw{}, "A TEq_Equivalence Object was created. Object of this class cannot be created.",
           iEC_EAbstract_Equivalence) {}
EAbstract_Equivalence::~EAbstract_Equivalence() = default;

namespace {
// The set column carries cwOn_Insert and is shared by all four kinds.
constexpr auto Set_Column =
    Column<&TEq_Equivalence::ID_Equivalence_Set>("ID_Eq_Equivalence_Set", ckInteger, nrOf_Kind, cwOn_Insert);
constexpr auto Integer_Right = Column<&TEq_iEquivalence::ID_Right>("ID_Equivalent_Object", ckInteger);
constexpr auto Text_Right = Column<&TEq_sEquivalence::sID_Right>("sID_Equivalent_Object", ckText);

template <class T>
TColumn<T> Right_Column() {
  // Chosen at compile time: classes derived from TEq_sEquivalence get the text column, every other
  // class gets the integer one.
  if constexpr (std::is_base_of_v<TEq_sEquivalence, T>)
    return Text_Right;
  else
    return Integer_Right;
}

template <TEquivalence_Set_Type AKind, class T>
const TRow_Description<T>& Kind_Row() {
  // The kind is used as the index into Equivalence_Tables, so the kind values must follow that
  // array's order. Each kind and class pair gets one static row, built on the first call.
  constexpr TEquivalence_Table Table = Equivalence_Tables[AKind];
  static const TRow_Description<T> Row(
      Table.sTable, {Set_Column, Column<&TEq_Equivalence::ID_Left>(Table.sLeft, ckInteger), Right_Column<T>()});
  return Row;
}

// An equivalence's row: nothing refers to it, so deleting it deletes that row only.
template <class T>
void Write_Class_Row(const TRow_Description<T>& ARow, T& AEquivalence) {
  // An unchanged equivalence writes nothing.
  if (AEquivalence.iAction == dbaNone) return;
  // For a deletion, the row goes from the kind's own table by its key on the main connection.
  Write_Row(ARow, AEquivalence,
            [&ARow](int32_t AID) { Delete_Row(ARow.Table(), AID, Get_Main_Connection(), true, nullptr); });
}

// The applied inputs and outputs lose the set, then its row goes.
void Delete_Set_Row(int32_t AID) {
  // The references in MA_Applied_IO are cleared first, so no applied row is left pointing at a
  // deleted set.
  auto Query = Create_Query();
  Query->Set_SQL(
      "UPDATE MA_Applied_IO SET ID_Eq_Equivalence_Set = NULL "
      "WHERE ID_Eq_Equivalence_Set = :pID_Eq_Equivalence_Set ");
  Set_Param_Integer(*Query, "pID_Eq_Equivalence_Set", AID, false);
  Exec_SQL(*Query, nullptr, true);
  // The same query object is reused, and the parameter is bound again for the new SQL text.
  Query->Set_SQL("DELETE FROM Eq_Equivalence_Set WHERE ID_Eq_Equivalence_Set = :pID_Eq_Equivalence_Set");
  Set_Param_Integer(*Query, "pID_Eq_Equivalence_Set", AID, false);
  Exec_SQL(*Query, nullptr, true);
}
}  // namespace

const TRow_Layout& Equivalence_Row(int AKind) {
  // Any other value, including one out of range, falls to the attribute string kind.
  switch (AKind) {
    case estObject_ID:
      return Kind_Row<estObject_ID, TEq_S_Object_ID>();
    case estObject_sID:
      return Kind_Row<estObject_sID, TEq_S_Object_sID>();
    case estAttribute_ID:
      return Kind_Row<estAttribute_ID, TEq_S_Attribute_ID>();
    default:
      return Kind_Row<estAttribute_sID, TEq_S_Attribute_sID>();
  }
}

const TRow_Description<TEq_Equivalence_Set>& Equivalence_Set_Row() {
  using T = TEq_Equivalence_Set;
  // The kind of a stored set never changes.
  static const TRow_Description<T> Row(
      "Eq_Equivalence_Set", {Column<&T::sName>("sName", ckText), Column<&T::iOrder>("iOrder", ckInteger),
                             Column<&T::iEquivalence_Set_Type>("iEquivalence_Set_Type", ckInteger, nrOf_Kind,
                                                               cwOn_Insert)});
  return Row;
}

// --- TEq_Equivalence and its two abstract kinds ---

TEq_Equivalence::TEq_Equivalence() { TD = 0; }
TEq_Equivalence::TEq_Equivalence(const TEq_Equivalence& AEquivalence) = default;
TEq_Equivalence::~TEq_Equivalence() { DB_Forget_Commit_Effects(this); }
TID_Object* TEq_Equivalence::Copy() { return new TEq_Equivalence(*this); }
// The abstract classes have no table, so only the four row classes can be written.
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
// Eof is not checked, so the caller must have the query on a row.
TEq_S_Object_ID::TEq_S_Object_ID(const TADOQuery& AQuery) : TEq_S_Object_ID() {
  Kind_Row<estObject_ID, TEq_S_Object_ID>().Read(AQuery, *this);
}
TEq_S_Object_ID::~TEq_S_Object_ID() { DB_Forget_Commit_Effects(this); }
TID_Object* TEq_S_Object_ID::Copy() { return new TEq_S_Object_ID(*this); }
void TEq_S_Object_ID::Write() { Write_Class_Row(Kind_Row<estObject_ID, TEq_S_Object_ID>(), *this); }

TEq_S_Object_sID::TEq_S_Object_sID() { TD = iTD_Equivalences_Object_String; }
TEq_S_Object_sID::TEq_S_Object_sID(const TEq_S_Object_sID& AEquivalence) = default;
TEq_S_Object_sID::TEq_S_Object_sID(const TADOQuery& AQuery) : TEq_S_Object_sID() {
  Kind_Row<estObject_sID, TEq_S_Object_sID>().Read(AQuery, *this);
}
TEq_S_Object_sID::~TEq_S_Object_sID() { DB_Forget_Commit_Effects(this); }
TID_Object* TEq_S_Object_sID::Copy() { return new TEq_S_Object_sID(*this); }
void TEq_S_Object_sID::Write() { Write_Class_Row(Kind_Row<estObject_sID, TEq_S_Object_sID>(), *this); }

// The attribute kinds leave TD at the 0 that TEq_Equivalence sets, unlike the two object kinds.
TEq_S_Attribute_ID::TEq_S_Attribute_ID() = default;
TEq_S_Attribute_ID::TEq_S_Attribute_ID(const TEq_S_Attribute_ID& AEquivalence) = default;
TEq_S_Attribute_ID::TEq_S_Attribute_ID(const TADOQuery& AQuery) : TEq_S_Attribute_ID() {
  Kind_Row<estAttribute_ID, TEq_S_Attribute_ID>().Read(AQuery, *this);
}
TEq_S_Attribute_ID::~TEq_S_Attribute_ID() { DB_Forget_Commit_Effects(this); }
TID_Object* TEq_S_Attribute_ID::Copy() { return new TEq_S_Attribute_ID(*this); }
void TEq_S_Attribute_ID::Write() { Write_Class_Row(Kind_Row<estAttribute_ID, TEq_S_Attribute_ID>(), *this); }

TEq_S_Attribute_sID::TEq_S_Attribute_sID() = default;
TEq_S_Attribute_sID::TEq_S_Attribute_sID(const TEq_S_Attribute_sID& AEquivalence) = default;
TEq_S_Attribute_sID::TEq_S_Attribute_sID(const TADOQuery& AQuery) : TEq_S_Attribute_sID() {
  Kind_Row<estAttribute_sID, TEq_S_Attribute_sID>().Read(AQuery, *this);
}
TEq_S_Attribute_sID::~TEq_S_Attribute_sID() { DB_Forget_Commit_Effects(this); }
TID_Object* TEq_S_Attribute_sID::Copy() { return new TEq_S_Attribute_sID(*this); }
void TEq_S_Attribute_sID::Write() { Write_Class_Row(Kind_Row<estAttribute_sID, TEq_S_Attribute_sID>(), *this); }

// --- TEq_Equivalence_Set ---

TEq_Equivalence_Set::TEq_Equivalence_Set() : OL_Equivalence(std::make_unique<TObjectList>(true)) {
  TD = iTD_Equivalence_Set;
}

TEq_Equivalence_Set::TEq_Equivalence_Set(const TEq_Equivalence_Set& ASet)
    : TNamed_Object(ASet),
      OL_Equivalence(std::make_unique<TObjectList>(true)),
      iEquivalence_Set_Type(ASet.iEquivalence_Set_Type) {
  // Each equivalence is copied through Copy into a new owning list.
  for (TObject* p : *ASet.OL_Equivalence) OL_Equivalence->Add(static_cast<TEq_Equivalence*>(p)->Copy());
}

TEq_Equivalence_Set::TEq_Equivalence_Set(const TADOQuery& AQuery) : TEq_Equivalence_Set() {
  // As with the equivalences, the query must already be on a row.
  Equivalence_Set_Row().Read(AQuery, *this);
}

TEq_Equivalence_Set::~TEq_Equivalence_Set() { DB_Forget_Commit_Effects(this); }
TID_Object* TEq_Equivalence_Set::Copy() { return new TEq_Equivalence_Set(*this); }
TObjectList* TEq_Equivalence_Set::Get_OL_Equivalence() { return OL_Equivalence.get(); }

void TEq_Equivalence_Set::Write() {
  // The lambda receives the set's key, which may be new, after the set's own row has been written.
  Write_Row(Equivalence_Set_Row(), *this, Delete_Set_Row, [this](int32_t iID) {
    // The equivalences take the set's key as they are written (a new set's
    // key too); those deleted leave the list once everything commits.
    std::vector<std::pair<TEq_Equivalence*, int32_t>> vFormer_Sets;
    try {
      // Every equivalence gets the key and is written; Write_Class_Row skips the unchanged ones.
      for (int i = OL_Equivalence->Count() - 1; i >= 0; --i) {
        auto* p = static_cast<TEq_Equivalence*>(OL_Equivalence->Items(i));
        // The former key is saved before it is overwritten, so a throw also restores the key of
        // the equivalence whose write failed.
        vFormer_Sets.emplace_back(p, p->ID_Equivalence_Set);
        p->ID_Equivalence_Set = iID;
        p->Write();
        // Its pending action changes at the commit: dbaDel is still there.
        if (p->iAction == dbaDel) DB_On_Commit(this, [this, p] { OL_Equivalence->Remove(p); });
      }
    } catch (...) {
      // Every equivalence touched so far gets its former key back, and the error is rethrown
      // unchanged.
      for (auto& [p, iFormer] : vFormer_Sets) p->ID_Equivalence_Set = iFormer;
      throw;
    }
  });
}
