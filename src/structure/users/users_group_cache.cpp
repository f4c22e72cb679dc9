// The group cache: the groups of the active user with their rights,
// memberships, attribute sets and tasks.
#include <algorithm>
#include <vector>

#include "foundation/database/connection_errors.h"
#include "foundation/helpers/progress.h"
#include "foundation/database/query_layer.h"
#include "foundation/startup/session_state.h"
#include "lumden/login.h"
#include "structure/rights/rights.h"
#include "structure/structure_state.h"
#include "structure/users/tasks.h"
#include "structure/upward_calls.h"
#include "structure/users/users.h"

namespace {
// The groups of which the user is a member, as a sub-query.
constexpr char sGroups_Of_User[] =
    "(SELECT M.ID_RM_Users_Group FROM RM_Users_Group_User M WHERE M.ID_RM_User = :pID_User)";

// A view over the loaded groups that owns none of them. Find works only because the vector is
// sorted by ascending ID. Load_Users_Groups sorts the list before it builds the index.
class TGroup_Index {
 public:
  explicit TGroup_Index(const TObjectList& AGroups) {
    // The pointers keep the list's order. Each item is cast without a type check, so the list must
    // hold only TRM_Users_Group objects.
    for (TObject* p : AGroups) vGroups.push_back(static_cast<TRM_Users_Group*>(p));
  }
  // By binary search: the groups are sorted by identifier.
  TRM_Users_Group* Find(int32_t AID) const {
    // lower_bound returns the first group whose ID is not less than AID, or end.
    auto it = std::lower_bound(vGroups.begin(), vGroups.end(), AID,
                               [](TRM_Users_Group* p, int32_t iID) { return p->ID < iID; });
    // The equality check is needed because lower_bound can stop on a larger ID. With IDs 3, 7 and
    // 12, Find(8) lands on 12 and returns nullptr.
    return it != vGroups.end() && (*it)->ID == AID ? *it : nullptr;
  }

 private:
  std::vector<TRM_Users_Group*> vGroups;
};

// Binds :pID_User and opens the query. The caller owns the result. Every statement given here
// embeds sGroups_Of_User, which needs that parameter.
std::unique_ptr<TADOQuery> Open_For_User(const std::string& ASQL, int32_t AID_User) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Set_Param_Integer(*Query, "pID_User", AID_User, false);
  Query->Open();
  return Query;
}

// Each row (group in column AGroup_Column) given to its cached group.
template <class TAdd>
void For_Cached_Groups(TADOQuery& AQuery, const TGroup_Index& AIndex, int AGroup_Column, TAdd&& AAdd) {
  // A row whose group is not in the index is skipped without error.
  for (; !AQuery.Eof(); AQuery.Next())
    if (TRM_Users_Group* p = AIndex.Find(AQuery.Fields(AGroup_Column).AsInteger())) AAdd(*p, AQuery);
}

// Rows whose group (column 2) is cached, each read into an item of that group's list.
template <class TItem>
void Read_Into(const std::string& ASQL, int32_t AID_User, const TGroup_Index& AIndex,
               std::unique_ptr<TObjectList> TRM_Users_Group::*AList) {
  // Column 2 of each SELECT passed here holds the group ID. TItem must be constructible from the
  // current row.
  auto Query = Open_For_User(ASQL, AID_User);
  For_Cached_Groups(*Query, AIndex, 2, [AList](TRM_Users_Group& AGroup, TADOQuery& ARow) {
    (AGroup.*AList)->Add(new TItem(ARow));
  });
}

// Out_Finish runs from the destructor, so the progress display is closed even when a load step
// throws. Five steps are declared for the stages below.
struct TProgress_Guard {
  std::shared_ptr<IOut> Out = Foundation_State().Out;
  TProgress_Guard() { Out_Start(Out, 5, ""); }
  ~TProgress_Guard() { Out_Finish(Out); }
};
}  // namespace

void Load_Users_Groups() {
  TStructure_State& State = Structure_State();
  // The cache is emptied and marked unloaded first. If anything below throws, the cache stays
  // unloaded and the next Get_OL_Users_Group call tries again.
  State.OL_Users_Group->Clear();
  State.bUsers_Groups_Loaded = false;
  const int32_t iID_User = Get_Active_User_ID();
  // Without an active user, nothing is queried and the cache stays empty.
  if (iID_User <= 0) throw ENo_User_Connected();
  TProgress_Guard Progress;
  // The new list owns its groups and is filled apart from the state. It replaces the state's list
  // only once every step has succeeded.
  auto pGroups = std::make_unique<TObjectList>(true);
  {
    auto Query = Open_For_User(
        "SELECT " + Users_Group_Row().Select_List("G") + " FROM RM_Users_Group G WHERE G.ID_RM_Users_Group IN " +
            std::string(sGroups_Of_User),
        iID_User);
    for (; !Query->Eof(); Query->Next()) pGroups->Add(new TRM_Users_Group(*Query));
  }
  // Sorted here: binary searches must not depend on a database's order.
  pGroups->Sort([](TObject* A, TObject* B) {
    const int32_t a = static_cast<TRM_Users_Group*>(A)->ID, b = static_cast<TRM_Users_Group*>(B)->ID;
    // The comparator returns -1, 0 or 1, giving ascending ID order. For example, IDs 12, 3 and 7
    // become 3, 7 and 12.
    return a < b ? -1 : (a > b ? 1 : 0);
  });
  Out_Step(Progress.Out, 1);
  // This must come after the sort, because Find's binary search assumes the sorted order.
  const TGroup_Index Index(*pGroups);
  {
    auto Query = Open_For_User("SELECT F.ID_RM_Users_Group, F.iRight FROM RM_Right_Function F WHERE "
                               "F.ID_RM_Users_Group IN " + std::string(sGroups_Of_User),
                               iID_User);
    // Column 0 is the group and column 1 is the right's ordinal.
    For_Cached_Groups(*Query, Index, 0, [](TRM_Users_Group& AGroup, TADOQuery& AQuery) {
      const int32_t iRight = AQuery.Fields(1).AsInteger();
      // Ordinals outside the enumeration are dropped. With ten function rights, a stored 10 or -1
      // is ignored.
      if (iRight >= 0 && iRight < iFunction_Right_Count) AGroup.Add_Function_Right(static_cast<TFunction_Right>(iRight));
    });
  }
  Out_Step(Progress.Out, 1);
  Read_Into<TRM_Right_Object_Type>(
      "SELECT R.ID_RM_Right_Object_Type, R.iRight, R.ID_RM_Users_Group, R.ID_S_Object_Type, R.iRight_New_Object, "
      "R.iRight_Lkd_Object FROM RM_Right_Object_Type R WHERE R.ID_RM_Users_Group IN " +
          std::string(sGroups_Of_User) + " ORDER BY R.ID_RM_Users_Group, R.ID_S_Object_Type",
      iID_User, Index, &TRM_Users_Group::OL_Right_OT);
  Out_Step(Progress.Out, 1);
  Read_Into<TRM_Right_Attribute>(
      "SELECT R.ID_RM_Right_Attribute, R.iRight, R.ID_RM_Users_Group, R.ID_S_Attribute, P.ID_Type_Entite "
      "FROM RM_Right_Attribute R INNER JOIN Propriete_Entite P ON P.ID_Propriete_Entite = R.ID_S_Attribute "
      "WHERE R.ID_RM_Users_Group IN " + std::string(sGroups_Of_User) + " ORDER BY R.ID_RM_Users_Group, R.ID_S_Attribute",
      iID_User, Index, &TRM_Users_Group::OL_Right_Attribute);
  Out_Step(Progress.Out, 1);
  // Every member of those groups, not only the active user.
  Read_Into<TRM_Users_Group_User>(
      "SELECT " + Users_Group_User_Row().Select_List("U") + " FROM RM_Users_Group_User U "
      "WHERE U.ID_RM_Users_Group IN " + std::string(sGroups_Of_User) +
          " ORDER BY U.ID_RM_Users_Group, U.ID_RM_Users_Group_User",
      iID_User, Index, &TRM_Users_Group::OL_Users_Group_User);
  // Each attribute set is moved into its cached group. Sets for groups that are not in the index
  // are not taken.
  for (TUsers_Group_Attribute_Set& Set : Structure_Upward_Calls().Create_OL_Users_Group_Attribute_Set())
    if (TRM_Users_Group* p = Index.Find(Set.ID_Users_Group)) p->Attribute_Set = std::move(Set.Attribute_Set);
  {
    // Each task whose group is cached becomes its task; the others are freed with the list.
    std::unique_ptr<TObjectList> Tasks(Create_OL_Task(TTask_Types{1} << ttBusiness_Users_Group));
    // i advances only when the task stays. Extract removes the item at i, so the next task moves
    // into slot i.
    for (int i = 0; i < Tasks->Count();) {
      auto* pTask = static_cast<TS_Task*>(Tasks->Items(i));
      // An extracted task is handed to its group through Set_Task, which also enables the group's
      // task.
      if (TRM_Users_Group* p = Index.Find(pTask->ID_Users_Group))
        p->Set_Task(static_cast<TS_Task*>(Tasks->Extract(pTask)));
      else
        ++i;
    }
  }
  // The fully built list replaces the empty one left by the Clear above.
  State.OL_Users_Group = std::move(pGroups);
  State.bUsers_Groups_Loaded = true;
}

TObjectList* Get_OL_Users_Group() {
  // Loads on first use. It propagates ENo_User_Connected when no user is active.
  if (!Structure_State().bUsers_Groups_Loaded) Load_Users_Groups();
  return Structure_State().OL_Users_Group.get();
}

TRM_Users_Group* Get_Users_Group(int32_t AID_Users_Group) {
  // This is a linear scan because the sorted index lives only inside Load_Users_Groups. It returns
  // nullptr when no cached group has that ID.
  for (TObject* pObject : *Get_OL_Users_Group())
    if (auto* p = static_cast<TRM_Users_Group*>(pObject); p->ID == AID_Users_Group) return p;
  return nullptr;
}
