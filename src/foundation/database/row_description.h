// One row description per table: the table, its key and its columns (name,
// kind, NULL rule, when written), each column tied to the member that holds
// it. The class's SELECT list, its row reader's positions, its INSERT and
// UPDATE statements and their binders all follow from it, so a column is
// spelt once. A persistent class declares its description in its own file:
//
//   const TRow_Description<TS_Unit>& Unit_Row() {
//     static const TRow_Description<TS_Unit> Row("S_Unit", {Column<&TS_Unit::sName>("sName", ckText)});
//     return Row;
//   }
//
// Its row constructor calls Row.Read, its readers select Row.Select(), and
// its Write is Write_Row(Row, *this, its delete routine). A column that the
// class holds otherwise than as stored is read and bound through two
// functions of the object, Column<Get, Set>; a write that carries more than
// its row (children, a set of its own) gives Write_Row what it writes after.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/database/query_layer.h"
#include "foundation/database/write_support.h"
#include "foundation/objects/base_objects.h"
#include "platform/database/ado_query.h"

// What a column holds and how it is bound and read:
//   ckText     a std::string, trimmed when read; NULL reads "".
//   ckInteger  an integer or an enumeration; NULL reads 0. Held in a
//              std::optional, an empty value is NULL and NULL reads empty.
//   ckFloat    a double; NaN or infinite is NULL, and NULL reads NaN.
//   ckDate     a TDateTime bound as a date; NaN is NULL, and NULL reads NaN.
//   ckFlag     a bool in an integer column: written 0 or the kind's true (-1
//              on the embedded kind, 1 elsewhere); NULL or 0 reads false.
enum TColumn_Kind : uint8_t { ckText, ckInteger, ckFloat, ckDate, ckFlag };
// The NULL rule beyond the kind's own: nrNot_Positive writes an integer of 0
// or less as NULL (an optional reference to another row).
enum TNull_Rule : uint8_t { nrOf_Kind, nrNot_Positive };
// cwOn_Insert: written when the row is inserted, then fixed (no UPDATE sets it).
// cwShared: left out of the UPDATE by key; set by an UPDATE of its own under
// a wider WHERE (the row and the rows that copy it), Update_Shared.
// cwAlways_Shared: set by both UPDATEs.
enum TColumn_Write : uint8_t { cwAlways, cwOn_Insert, cwShared, cwAlways_Shared };
constexpr bool Updated_By_Key(TColumn_Write AWrite) { return AWrite == cwAlways || AWrite == cwAlways_Shared; }
constexpr bool Updated_Shared(TColumn_Write AWrite) { return AWrite == cwShared || AWrite == cwAlways_Shared; }

struct TColumn_Spec {
  const char* sName;
  TColumn_Kind Kind;
  TNull_Rule Null;
  TColumn_Write Write;
  // A date a user gives (Date_Column): the French label by which the
  // refusal of a date outside the range names the field; nullptr names the
  // parameter.
  const char* sLabel = nullptr;
};

// The untyped part: the names and the statements, built once.
class TRow_Layout {
 public:
  // The key is "ID_" + the table. EDev naming the table without columns, or
  // for an empty or repeated column name, or one that clashes with the key
  // or its parameter.
  TRow_Layout(std::string ATable, std::vector<TColumn_Spec> AColumns);

  const std::string& Table() const { return sTable; }
  const std::string& Key() const { return sKey; }
  const std::vector<TColumn_Spec>& Columns() const { return Specs; }
  // Positions in a row laid out as the SELECT list: the key is 0, the
  // columns follow in their order; -1 for a name that is not a column.
  int Position(const std::string& AColumn) const;
  int Count() const { return static_cast<int>(Specs.size()) + 1; }
  // "key, c1, c2...", each prefixed with "AAlias." when one is given (for
  // joins, which may select more columns after these).
  std::string Select_List(const std::string& AAlias = "") const;
  // "SELECT <list> FROM <table>", to which a caller adds WHERE and ORDER BY.
  const std::string& Select() const { return sSelect; }
  // Every column, bound as ":p" + its name.
  const std::string& Insert() const { return sInsert; }
  // The cwAlways and cwAlways_Shared columns of the row whose key is ":pID";
  // "" when there are none.
  const std::string& Update() const { return sUpdate; }
  // "UPDATE <table> SET <the shared columns> WHERE <AWhere>"; "" when no
  // column is shared.
  std::string Update_Shared(const std::string& AWhere) const;

 protected:
  // ":p" + name without the colon, as the query layer names parameters.
  std::vector<std::string> Params;

 private:
  std::string sTable;
  std::string sKey;
  std::vector<TColumn_Spec> Specs;
  std::string sSelect;
  std::string sInsert;
  std::string sUpdate;
  std::string sShared_Set;
};

// A column of the class TClass: its declaration and the reader and binder of its member.
template <class TClass>
struct TColumn : TColumn_Spec {
  void (*Read)(TClass& AObject, const TADOField& AField, TColumn_Kind AKind);
  void (*Bind)(const TClass& AObject, TADOQuery& AQuery, const std::string& AParam, const TColumn_Spec& ASpec);
};

namespace row_description_detail {
template <class TMember_Pointer>
struct TMember_Of;
template <class TValue, class TOwner>
struct TMember_Of<TValue TOwner::*> {
  using TType = TValue;
  using TClass = TOwner;
};

template <class TValue>
struct TOptional : std::false_type {};
template <class TValue>
struct TOptional<std::optional<TValue>> : std::true_type {};

// Which kinds a value of type TValue can hold.
template <class TValue>
consteval bool Fits(TColumn_Kind AKind) {
  if constexpr (TOptional<TValue>::value) {
    using TInner = typename TValue::value_type;
    return !std::is_same_v<TInner, bool> && (std::is_integral_v<TInner> || std::is_enum_v<TInner>) &&
           AKind == ckInteger;
  } else if constexpr (std::is_same_v<TValue, std::string>) return AKind == ckText;
  else if constexpr (std::is_same_v<TValue, bool>) return AKind == ckFlag;
  else if constexpr (std::is_same_v<TValue, double>) return AKind == ckFloat || AKind == ckDate;
  else if constexpr (std::is_integral_v<TValue> || std::is_enum_v<TValue>) return AKind == ckInteger;
  else return false;
}

template <class TValue>
TValue Read_Value(const TADOField& AField, TColumn_Kind AKind) {
  if constexpr (TOptional<TValue>::value) {
    if (AField.IsNull()) return std::nullopt;
    return static_cast<typename TValue::value_type>(AField.AsInteger());
  } else if constexpr (std::is_same_v<TValue, std::string>) return Field_Trimmed(AField);
  else if constexpr (std::is_same_v<TValue, bool>) return AField.AsBoolean();
  else if constexpr (std::is_same_v<TValue, double>) return AKind == ckDate ? Field_Date(AField) : Field_Float(AField);
  else return static_cast<TValue>(AField.AsInteger());
}

template <class TValue>
void Bind_Value(const TValue& AValue, TADOQuery& AQuery, const std::string& AParam, const TColumn_Spec& ASpec) {
  constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  if constexpr (TOptional<TValue>::value) {
    if (AValue)
      Set_Param_Integer(AQuery, AParam, static_cast<int32_t>(*AValue), ASpec.Null == nrNot_Positive);
    else
      Set_Param_Integer(AQuery, AParam, 0, true);
  } else if constexpr (std::is_same_v<TValue, std::string>) Set_Param_String(AQuery, AParam, AValue);
  else if constexpr (std::is_same_v<TValue, bool>) Set_Param_Boolean(AQuery, AParam, AValue);
  else if constexpr (std::is_same_v<TValue, double>) {
    if (ASpec.Kind == ckDate && ASpec.sLabel)
      Set_Param_DateTime(AQuery, AParam, AValue, NaN, TDate_Subject{dhField, ASpec.sLabel});
    else if (ASpec.Kind == ckDate)
      Set_Param_DateTime(AQuery, AParam, AValue, NaN);
    else
      Set_Param_Float(AQuery, AParam, AValue, NaN);
  } else
    Set_Param_Integer(AQuery, AParam, static_cast<int32_t>(AValue), ASpec.Null == nrNot_Positive);
}

template <class TClass, auto AMember>
void Read_Member(TClass& AObject, const TADOField& AField, TColumn_Kind AKind) {
  using TValue = typename TMember_Of<decltype(AMember)>::TType;
  AObject.*AMember = Read_Value<TValue>(AField, AKind);
}

template <class TClass, auto AMember>
void Bind_Member(const TClass& AObject, TADOQuery& AQuery, const std::string& AParam, const TColumn_Spec& ASpec) {
  using TValue = typename TMember_Of<decltype(AMember)>::TType;
  Bind_Value<TValue>(AObject.*AMember, AQuery, AParam, ASpec);
}

// The value and the class of a getter TValue (*)(const TOwner&).
template <class TGet>
struct TGetter_Of;
template <class TValue, class TOwner>
struct TGetter_Of<TValue (*)(const TOwner&)> {
  using TType = std::remove_cvref_t<TValue>;
  using TClass = TOwner;
};

template <class TClass, auto AGet, auto ASet>
void Read_Through(TClass& AObject, const TADOField& AField, TColumn_Kind AKind) {
  ASet(AObject, Read_Value<typename TGetter_Of<decltype(AGet)>::TType>(AField, AKind));
}

template <class TClass, auto AGet, auto ASet>
void Bind_Through(const TClass& AObject, TADOQuery& AQuery, const std::string& AParam, const TColumn_Spec& ASpec) {
  Bind_Value<typename TGetter_Of<decltype(AGet)>::TType>(AGet(AObject), AQuery, AParam, ASpec);
}

// What Column makes: the declaration, given its reader and binder by the
// description of the class (a member of a base class serves its subclasses).
template <auto AMember>
struct TMember_Column : TColumn_Spec {
  template <class TClass>
  operator TColumn<TClass>() const {
    static_assert(std::is_base_of_v<typename TMember_Of<decltype(AMember)>::TClass, TClass>,
                  "the member belongs to the described class or one of its bases");
    return {{*this}, &Read_Member<TClass, AMember>, &Bind_Member<TClass, AMember>};
  }
};

// What Column<Get, Set> makes.
template <auto AGet, auto ASet>
struct TAccessor_Column : TColumn_Spec {
  template <class TClass>
  operator TColumn<TClass>() const {
    static_assert(std::is_base_of_v<typename TGetter_Of<decltype(AGet)>::TClass, TClass>,
                  "the getter takes the described class or one of its bases");
    return {{*this}, &Read_Through<TClass, AGet, ASet>, &Bind_Through<TClass, AGet, ASet>};
  }
};

consteval void Check_Column(bool AFits, TColumn_Kind AKind, TNull_Rule ANull) {
  if (!AFits) throw "the value's type cannot hold the column's kind";
  if (ANull == nrNot_Positive && AKind != ckInteger) throw "only an integer is NULL when not positive";
}
}  // namespace row_description_detail

// A column held by AMember. Checked as the program builds: a kind that the
// member's type cannot hold, or nrNot_Positive on anything but an integer,
// does not compile.
template <auto AMember>
consteval row_description_detail::TMember_Column<AMember> Column(const char* AName, TColumn_Kind AKind,
                                                                  TNull_Rule ANull = nrOf_Kind,
                                                                  TColumn_Write AWrite = cwAlways) {
  using TValue = typename row_description_detail::TMember_Of<decltype(AMember)>::TType;
  row_description_detail::Check_Column(row_description_detail::Fits<TValue>(AKind), AKind, ANull);
  return {{AName, AKind, ANull, AWrite}};
}

// A date column held by AMember that a user gives: a date outside the range
// is refused naming the field by ALabel, its French label (marked with
// Tr_Noop), in the active language.
template <auto AMember>
consteval row_description_detail::TMember_Column<AMember> Date_Column(const char* AName, const char* ALabel,
                                                                       TColumn_Write AWrite = cwAlways) {
  row_description_detail::TMember_Column<AMember> Spec = Column<AMember>(AName, ckDate, nrOf_Kind, AWrite);
  Spec.sLabel = ALabel;
  return Spec;
}

// A column read through ASet(object, value) and bound from AGet(object), for
// a member held otherwise than as stored: AGet is TValue (*)(const TClass&),
// ASet void (*)(TClass&, TValue), TValue one of the kind's types. Checked as
// Column<AMember> is.
template <auto AGet, auto ASet>
consteval row_description_detail::TAccessor_Column<AGet, ASet> Column(const char* AName, TColumn_Kind AKind,
                                                                       TNull_Rule ANull = nrOf_Kind,
                                                                       TColumn_Write AWrite = cwAlways) {
  using TGetter = row_description_detail::TGetter_Of<decltype(AGet)>;
  static_assert(std::is_invocable_v<decltype(ASet), typename TGetter::TClass&, typename TGetter::TType>,
                "the setter takes the getter's class and value");
  row_description_detail::Check_Column(row_description_detail::Fits<typename TGetter::TType>(AKind), AKind, ANull);
  return {{AName, AKind, ANull, AWrite}};
}

// The description of the rows of TClass, whose key is its ID.
template <class TClass>
class TRow_Description : public TRow_Layout {
  static_assert(std::is_base_of_v<TID_Object, TClass>, "a described row is a persistent object's");

 public:
  TRow_Description(std::string ATable, std::initializer_list<TColumn<TClass>> AColumns)
      : TRow_Layout(std::move(ATable), std::vector<TColumn_Spec>(AColumns.begin(), AColumns.end())),
        Typed(AColumns) {}

  // Reads the query's current row, laid out as the SELECT list (more columns
  // may follow), into AObject: key, columns, and no pending action.
  void Read(const TADOQuery& AQuery, TClass& AObject) const {
    AObject.ID = AQuery.Fields(0).AsInteger();
    for (size_t i = 0; i < Typed.size(); ++i) Typed[i].Read(AObject, AQuery.Fields(static_cast<int>(i) + 1), Typed[i].Kind);
    AObject.iAction = dbaNone;
  }
  // Binds the columns of the INSERT (every column) or of the UPDATE by key
  // (the key's ":pID" is the caller's).
  void Bind(TADOQuery& AQuery, const TClass& AObject, bool AInsert) const {
    for (size_t i = 0; i < Typed.size(); ++i)
      if (AInsert || Updated_By_Key(Typed[i].Write)) Typed[i].Bind(AObject, AQuery, Params[i], Typed[i]);
  }
  // Binds the columns of Update_Shared.
  void Bind_Shared(TADOQuery& AQuery, const TClass& AObject) const {
    for (size_t i = 0; i < Typed.size(); ++i)
      if (Updated_Shared(Typed[i].Write)) Typed[i].Bind(AObject, AQuery, Params[i], Typed[i]);
  }

 private:
  std::vector<TColumn<TClass>> Typed;
};

namespace row_description_detail {
// The class of a reader void (*)(TOwner&, const TADOField&).
template <class TRead>
struct TReader_Of;
template <class TOwner>
struct TReader_Of<void (*)(TOwner&, const TADOField&)> {
  using TClass = TOwner;
};

template <class TClass, auto ARead>
void Read_Field(TClass& AObject, const TADOField& AField, TColumn_Kind) {
  ARead(AObject, AField);
}

// What Column_Of makes.
template <auto ARead, auto AGet>
struct TField_Column : TColumn_Spec {
  template <class TClass>
  operator TColumn<TClass>() const {
    static_assert(std::is_base_of_v<typename TReader_Of<decltype(ARead)>::TClass, TClass> &&
                      std::is_base_of_v<typename TGetter_Of<decltype(AGet)>::TClass, TClass>,
                  "the reader and the getter take the described class or one of its bases");
    return {{*this}, &Read_Field<TClass, ARead>, &Bind_Through<TClass, AGet, nullptr>};
  }
};
}  // namespace row_description_detail

// A column bound from AGet(object), as Column<Get, Set> is, but read by
// ARead(object, field) from the field itself: for a value that is not read
// as its kind reads it (a text kept as stored, untrimmed; a word that stands
// for a code). ARead is void (*)(TClass&, const TADOField&).
template <auto ARead, auto AGet>
consteval row_description_detail::TField_Column<ARead, AGet> Column_Of(const char* AName, TColumn_Kind AKind,
                                                                        TNull_Rule ANull = nrOf_Kind,
                                                                        TColumn_Write AWrite = cwAlways) {
  using TValue = typename row_description_detail::TGetter_Of<decltype(AGet)>::TType;
  row_description_detail::Check_Column(row_description_detail::Fits<TValue>(AKind), AKind, ANull);
  return {{AName, AKind, ANull, AWrite}};
}

// A text column kept as stored, untrimmed (folders, file names, separators,
// an XML text): read into and bound from AMember, a std::string member.
template <auto AMember>
void Read_As_Stored(typename row_description_detail::TMember_Of<decltype(AMember)>::TClass& AObject,
                    const TADOField& AField) {
  static_assert(std::is_same_v<typename row_description_detail::TMember_Of<decltype(AMember)>::TType, std::string>,
                "a text kept as stored is held in a std::string");
  AObject.*AMember = AField.AsString();
}
template <auto AMember>
std::string Stored_As_Is(const typename row_description_detail::TMember_Of<decltype(AMember)>::TClass& AObject) {
  return AObject.*AMember;
}
template <auto AMember>
consteval auto Column_As_Stored(const char* AName, TColumn_Write AWrite = cwAlways) {
  return Column_Of<Read_As_Stored<AMember>, Stored_As_Is<AMember>>(AName, ckText, nrOf_Kind, AWrite);
}

// For a table whose rows are told apart by their columns fixed at insertion
// (a group's right on an item) rather than by their key: "UPDATE <table> SET
// <the other columns> WHERE <each fixed column> = its parameter"; "" when
// no column is fixed or every one is.
inline std::string Update_By_Fixed_Columns(const TRow_Layout& ARow) {
  std::string sSet, sWhere;
  for (const TColumn_Spec& Spec : ARow.Columns()) {
    std::string& rPart = Spec.Write == cwOn_Insert ? sWhere : sSet;
    rPart.append(rPart.empty() ? "" : Spec.Write == cwOn_Insert ? " AND " : ", ");
    rPart.append(Spec.sName).append(" = :p").append(Spec.sName);
  }
  if (sSet.empty() || sWhere.empty()) return "";
  return "UPDATE " + ARow.Table() + " SET " + sSet + " WHERE " + sWhere;
}

// Writes AObject's row, told apart by its fixed columns, under AAction (which
// the caller may have worked out apart from the object): dbaAdd inserts it;
// dbaModif updates the row of its fixed columns, or inserts it when there is
// none. The key is not taken. Returns what was done, dbaAdd or dbaModif;
// another action writes nothing and comes back as given.
template <class TClass>
TDB_Action Store_Row_By_Fixed_Columns(const TRow_Description<TClass>& ARow, const TClass& AObject,
                                      TDB_Action AAction) {
  if (AAction != dbaAdd && AAction != dbaModif) return AAction;
  auto Query = Create_Query();
  if (AAction == dbaModif) {
    Query->Set_SQL(Update_By_Fixed_Columns(ARow));
    ARow.Bind(*Query, AObject, true);
    if (Exec_SQL(*Query, nullptr, true) > 0) return dbaModif;
  }
  Query->Set_SQL(ARow.Insert());
  ARow.Bind(*Query, AObject, true);
  Exec_SQL(*Query, nullptr, true);
  return dbaAdd;
}

// --- A row written within a larger write
// For a class whose write goes on after its row (its children, its lists,
// under the new key) before one commit: the row's statements alone, in the
// caller's transaction, with nothing reaching the object (the caller commits
// the key and the action). AOverride binds after the description, for a
// column whose value at this write is not its member's (a parent's key the
// object takes only at the commit, a value derived when writing); it sets
// only parameters of the statement at hand.

// The row's INSERT (every column); the new key.
template <class TClass, class TOverride>
int32_t Insert_Described_Row(const TRow_Description<TClass>& ARow, const TClass& AObject, TOverride&& AOverride) {
  auto Query = Create_Query();
  Query->Set_SQL(ARow.Insert());
  ARow.Bind(*Query, AObject, true);
  AOverride(*Query);
  return Exec_Insert_Get_ID(*Query, ARow.Table());
}

// The row's UPDATE (the columns updated by key) at AObject's key; the rows it
// changed, 0 also when every column is fixed at insertion.
template <class TClass, class TOverride>
int32_t Update_Described_Row(const TRow_Description<TClass>& ARow, const TClass& AObject, TOverride&& AOverride) {
  if (ARow.Update().empty()) return 0;
  auto Query = Create_Query();
  Query->Set_SQL(ARow.Update());
  ARow.Bind(*Query, AObject, false);
  AOverride(*Query);
  Set_Param_Integer(*Query, "pID", AObject.ID, false);
  return Exec_SQL(*Query, nullptr, true);
}

// AAction on the row as Write_Row applies it, without its transaction and
// commit: dbaAdd inserts, dbaModif updates, dbaDel calls ADelete(ID). The
// row's key after it, the new one after dbaAdd. AOverride(Query, bInsert)
// as above, told which statement it binds.
template <class TClass, class TDelete, class TOverride>
int32_t Apply_Row_Action(const TRow_Description<TClass>& ARow, const TClass& AObject, TDB_Action AAction,
                         TDelete&& ADelete, TOverride&& AOverride) {
  switch (AAction) {
    case dbaAdd: return Insert_Described_Row(ARow, AObject, [&](TADOQuery& AQuery) { AOverride(AQuery, true); });
    case dbaModif: Update_Described_Row(ARow, AObject, [&](TADOQuery& AQuery) { AOverride(AQuery, false); }); break;
    case dbaDel: ADelete(AObject.ID); break;
    case dbaNone: break;
  }
  return AObject.ID;
}

template <class TClass, class TDelete>
int32_t Apply_Row_Action(const TRow_Description<TClass>& ARow, const TClass& AObject, TDB_Action AAction,
                         TDelete&& ADelete) {
  return Apply_Row_Action(ARow, AObject, AAction, ADelete, [](TADOQuery&, bool) {});
}

// Applies AObject's pending action to its row in one nested transaction:
// dbaAdd inserts it and takes the new key; dbaModif updates the columns not
// fixed at insertion in the row of its key; dbaDel calls ADelete(ID), the
// class's delete routine (which deletes what exists only for the row too).
// AAfter(key), when given, writes in the same transaction what the row's
// write carries besides the row (its children, a set of its own), after the
// row is inserted (with its new key), updated or left as it is; not after a
// deletion. The key and the action after the write reach the object at the
// outermost commit, after the effects AAfter registers; a failure rolls back
// and raises again.
template <class TClass, class TDelete, class TAfter>
void Write_Row(const TRow_Description<TClass>& ARow, TClass& AObject, TDelete&& ADelete, TAfter&& AAfter) {
  const TDB_Action iWrite = AObject.iAction;
  Write_In_Transaction([&] {
    const int32_t iID = Apply_Row_Action(ARow, AObject, iWrite, ADelete);
    if (iWrite != dbaDel) AAfter(iID);
    Commit_Write(&AObject, iID, Action_After_Write(iWrite));
  });
}

template <class TClass, class TDelete>
void Write_Row(const TRow_Description<TClass>& ARow, TClass& AObject, TDelete&& ADelete) {
  Write_Row(ARow, AObject, ADelete, [](int32_t) {});
}

// The shared columns of AObject written to the rows of AWhere, which names
// AObject's key ":pID" (its row and those that copy it): for a class whose
// copies follow their source on some columns. The rows it changed, 0 also
// when no column is shared. In the caller's transaction, as the functions
// above.
template <class TClass>
int32_t Update_Shared_Columns(const TRow_Description<TClass>& ARow, const TClass& AObject, const std::string& AWhere) {
  const std::string sSQL = ARow.Update_Shared(AWhere);
  if (sSQL.empty()) return 0;
  auto Query = Create_Query();
  Query->Set_SQL(sSQL);
  ARow.Bind_Shared(*Query, AObject);
  Set_Param_Integer(*Query, "pID", AObject.ID, false);
  return Exec_SQL(*Query, nullptr, true);
}
