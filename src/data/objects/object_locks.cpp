#include "data/objects/object_locks.h"

#include <algorithm>
#include <string>

#include "data/objects/object_sql.h"
#include "data/objects/object_statements.h"
#include "data/objects/object_type_lookup.h"
#include "foundation/database/db_session.h"
#include "foundation/database/query_layer.h"

namespace {
// A select of the table's rows that locks them until the transaction ends on
// the server kinds; AColumns (the key when empty) are read as they are locked.
// ARows: at most that many rows match (a list of distinct keys).
std::string Locking_Select(const std::string& ATable, const std::string& ACondition, const std::string& AColumns = "",
                           size_t ARows = 0) {
  const TDB_Type iKind = Connection_Kind(Get_Main_Connection());
  const std::string sKey = "ID_" + ATable;
  const std::string sColumns = AColumns.empty() ? sKey : AColumns;
  if (iKind == dbtSQLServer)
    return "SELECT " + sColumns + " FROM " + ATable + " WITH (UPDLOCK, ROWLOCK) WHERE " + sKey + ACondition;
  if (iKind != dbtMySQL) {
    std::string sSQL = "SELECT " + sColumns + " FROM " + ATable + " WHERE " + sKey + ACondition;
    return iKind == dbtACCESS ? sSQL : sSQL + " FOR UPDATE";
  }
  // The keys looked up one by one in the key's index: for a list that is a
  // good part of a small table MariaDB would rather walk a whole index (the
  // key's, or the type's, which holds it) and lock every row it passes, so
  // that two writers of different rows wait for each other, or deadlock. The
  // order and the bound make the lookups the cheaper plan.
  std::string sSQL = "SELECT " + sColumns + " FROM " + ATable + " FORCE INDEX (PRIMARY) WHERE " + sKey + ACondition;
  if (ARows > 0) sSQL += " ORDER BY " + sKey + " LIMIT " + std::to_string(ARows);
  return sSQL + " FOR UPDATE";
}

// Whether the row is there.
bool Lock_Row(const std::string& ATable, int32_t AID) {
  return !Read_Integers(Locking_Select(ATable, " = :pID"), {{"pID", AID}}).empty();
}
}  // namespace

bool Takes_Row_Locks() { return Connection_Kind(Get_Main_Connection()) != dbtACCESS; }

TLocked_Parent Lock_Children_Of(int32_t AID_Parent, int32_t AID_OT) {
  TLocked_Parent Parent;
  if (!Takes_Row_Locks()) return Parent;
  if (AID_Parent > 0) {
    // The flag comes with the lock: a creation then knows without a
    // statement of its own whether it has a flag to write.
    const std::vector<int32_t> Flag =
        Read_Integers(Locking_Select("Entite", " = :pID", "A_Des_Enfants"), {{"pID", AID_Parent}});
    Parent.bLocked = !Flag.empty();
    Parent.bHas_Children = Parent.bLocked && Flag[0] == 1;
    return Parent;
  }
  Lock_Row("S_Object_Type", AID_OT);
  return Parent;
}

void Lock_Children_Of_Both(int32_t AID_Parent_1, int32_t AID_Parent_2, int32_t AID_OT) {
  if (!Takes_Row_Locks()) return;
  // Every writer takes a type's row before object rows, and object rows by
  // increasing key: two writers never wait for each other.
  if (AID_Parent_1 <= 0 || AID_Parent_2 <= 0) Lock_Row("S_Object_Type", AID_OT);
  const int32_t iFirst = std::min(AID_Parent_1, AID_Parent_2), iSecond = std::max(AID_Parent_1, AID_Parent_2);
  if (iFirst > 0) Lock_Row("Entite", iFirst);
  if (iSecond > 0 && iSecond != iFirst) Lock_Row("Entite", iSecond);
}

void Lock_Names_Of(int32_t AID_OT) {
  if (Takes_Row_Locks() && OT_Requires_Distinct_Names(AID_OT)) Lock_Row("S_Object_Type", AID_OT);
}

TLocked_Parent Lock_Names_And_Children_Of(int32_t AID_Parent, int32_t AID_OT) {
  // For the roots and the trash the children's lock is the type's row already.
  if (AID_Parent > 0) Lock_Names_Of(AID_OT);
  return Lock_Children_Of(AID_Parent, AID_OT);
}

std::set<int32_t> Lock_Objects(const std::vector<int32_t>& AIDs) {
  std::vector<int32_t> Sorted = AIDs;
  std::sort(Sorted.begin(), Sorted.end());
  Sorted.erase(std::unique(Sorted.begin(), Sorted.end()), Sorted.end());
  std::set<int32_t> Existing;
  for (size_t i = 0; i < Sorted.size(); i += iMax_IDs_Per_Statement) {
    const std::vector<int32_t> Batch(Sorted.begin() + i,
                                     Sorted.begin() + std::min(Sorted.size(), i + iMax_IDs_Per_Statement));
    const std::string sSQL = Locking_Select("Entite", In_Condition(Batch, "Lock_Objects"), "", Batch.size());
    for (int32_t iID : Read_Integers(sSQL, {}))
      Existing.insert(iID);
  }
  return Existing;
}
