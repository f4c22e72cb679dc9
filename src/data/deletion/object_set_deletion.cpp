// Sets of objects deleted into the trash or for good, the emptying of the
// trash and the deletions that deletion settings extend to linked objects.
// The set lives in a temporary object table: the right check, the rights
// deletion and the link cuts are one statement each over it, whatever the
// size of the subtrees.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/data_manager/data_manager.h"
#include "data/deletion/deletion.h"
#include "data/objects/object_lifecycle.h"
#include "data/objects/object_sql.h"
#include "data/objects/objects.h"
#include "data/upward_calls.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "foundation/database/write_support.h"
#include "foundation/objects/sort_codes.h"
#include "lumden/link_values.h"
#include "lumden/type_codes.h"
#include "platform/object_list.h"
#include "platform/text/string_list.h"
#include "structure/cache/structure_cache.h"

namespace {
const char* const sFunction = "Delete_Objects";

std::unique_ptr<TStringList> List_Of(const std::vector<int32_t>& AIDs) {
  auto List = std::make_unique<TStringList>();
  for (int32_t iID : AIDs) List->Add(std::to_string(iID));
  return List;
}

// The given objects none of whose ancestors (climbing through the list while
// the parent is positive) is itself given.
std::vector<int32_t> Top_Objects(const std::vector<int32_t>& AGiven, TObjectList& ATree) {
  std::map<int32_t, int32_t> mapParent;
  for (TObject* p : ATree) {
    auto* pObject = static_cast<TS_Object*>(p);
    mapParent[pObject->ID] = pObject->ID_Parent;
  }
  const std::set<int32_t> setGiven(AGiven.begin(), AGiven.end());
  std::vector<int32_t> Tops;
  for (int32_t iID : AGiven) {
    bool bBelow_Given = false;
    std::set<int32_t> setSeen{iID};
    for (auto It = mapParent.find(iID); It != mapParent.end() && It->second > 0;
         It = mapParent.find(It->second)) {
      if (setGiven.count(It->second)) {
        bBelow_Given = true;
        break;
      }
      if (!setSeen.insert(It->second).second) break;  // a loop of parents
    }
    if (!bBelow_Given) Tops.push_back(iID);
  }
  return Tops;
}

int32_t Scalar_Of(const std::string& ASQL, bool ABind_User) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  if (ABind_User) Bind_Active_User(*Query);
  Query->Open();
  return Query->Eof() || Query->Fields(0).IsNull() ? 0 : Query->Fields(0).AsInteger();
}

void Execute(const std::string& ASQL) {
  auto Query = Create_Query();
  Query->Set_SQL(ASQL);
  Exec_SQL(*Query, nullptr, true);
}

// The top objects and every object below them, without right filter. A walk
// starts from at most 951 parents.
void Fill_Subtrees(const std::string& ATable, const std::vector<int32_t>& ATops) {
  Fill_Object_Table_From_Preselection(ATable, List_Of(ATops).get());
  for (size_t iFirst = 0; iFirst < ATops.size(); iFirst += iMax_IDs_Per_Statement) {
    const size_t iLast = std::min(ATops.size(), iFirst + iMax_IDs_Per_Statement);
    const std::vector<int32_t> Slice(ATops.begin() + static_cast<std::ptrdiff_t>(iFirst),
                                     ATops.begin() + static_cast<std::ptrdiff_t>(iLast));
    Fill_Object_Table_From_Parent(ATable, 0, true, false, List_Of(Slice).get(), 0);
  }
}

// Users of the users' type cannot go into the trash.
void Check_No_User(const std::string& ATable, int32_t AID_OT) {
  if (AID_OT <= 0 || AID_OT != Get_ID_OT_User()) return;
  if (Scalar_Of("SELECT COUNT(*) FROM " + ATable + " T INNER JOIN RM_User ON RM_User.ID_S_Object = T.ID_Entite",
                false) > 0)
    throw EObject_User();
}

// Every object of the table must be untagged and held with the structure
// right by one of the user's groups. Each object counts once however many of
// the user's groups hold the right, so a right held twice on one object
// cannot stand in for a right missing on another.
void Check_Deletion_Right(const std::string& ATable) {
  auto Query = Create_Query();
  Query->Set_SQL("SELECT COUNT(*), SUM(CASE WHEN COALESCE(Entite.iTag, 0) = 0 AND EXISTS (SELECT 1 FROM "
                 "RM_Right_Object INNER JOIN RM_Users_Group_User ON RM_Users_Group_User.ID_RM_Users_Group = "
                 "RM_Right_Object.ID_RM_Users_Group WHERE RM_Right_Object.ID_S_Object = T.ID_Entite AND "
                 "RM_Right_Object.iRight >= 4 AND " + std::string(sUser_Condition) +
                 ") THEN 1 ELSE 0 END) FROM " + ATable + " T LEFT JOIN Entite ON Entite.ID_Entite = T.ID_Entite");
  Bind_Active_User(*Query);
  Query->Open();
  const int32_t iRows = Query->Fields(0).AsInteger();
  const int32_t iDeletable = Query->Fields(1).IsNull() ? 0 : Query->Fields(1).AsInteger();
  if (iDeletable < iRows) throw EObjects_Not_Deletable();
}

void Run_Removal_Models(const std::string& ATable, int32_t AID_OT) {
  TUpward_Entry<void(int32_t, int32_t, TObjectList*)>& Entry =
      Data_Upward_Calls().Execute_Model_Applications_On_Objects;
  if (!Entry.Reached()) return;  // no model application exists
  std::unique_ptr<TObjectList> Objects(Create_OL_Object_From_Table(ATable, false, iSort_Order_Asc, iTD_Object));
  if (Objects->Empty()) return;
  Entry(eOn_Object_Removed, AID_OT, Objects.get());
}

// The links of the duplicable attributes of the type, both ways.
void Cut_Duplicable_Links(const std::string& ATable, int32_t AID_OT) {
  std::unique_ptr<TObjectList> Attributes(Create_OL_Duplicable_Attribute(AID_OT, nullptr));
  if (Attributes->Empty()) return;
  Fill_Attribute_Table_From_OL(Attributes.get(), true);
  const std::string sLink_Types = " AND Lien.ID_Type_Lien IN (SELECT Propriete_Entite.ID_Type_Lien FROM "
                                  "Propriete_Entite INNER JOIN " + Get_Temp_Attribute_Table_Name() +
                                  " A ON A.ID_Propriete_Entite = Propriete_Entite.ID_Propriete_Entite)";
  for (const char* sEnd : {"ID_Entite_Source", "ID_Entite_Destination"})
    Execute("DELETE FROM Lien WHERE Lien." + std::string(sEnd) + " IN (SELECT ID_Entite FROM " + ATable + ")" +
            sLink_Types);
}

void Delete_Into_Trash(const std::vector<int32_t>& AGiven, TObjectList& ATree, int32_t AID_OT,
                       const std::string& ATable) {
  int32_t iID_OT = AID_OT;
  if (iID_OT == -1 && !ATree.Empty()) iID_OT = static_cast<TS_Object*>(ATree.First())->ID_OT;
  for (TObject* p : ATree)
    if (static_cast<TS_Object*>(p)->ID_OT != iID_OT) throw EDelete_Objects_Many_OTs();
  Fill_Subtrees(ATable, Top_Objects(AGiven, ATree));
  Check_No_User(ATable, iID_OT);
  Check_Deletion_Right(ATable);
  std::map<int32_t, TS_Object*> mapObject;
  for (TObject* p : ATree) mapObject[static_cast<TS_Object*>(p)->ID] = static_cast<TS_Object*>(p);
  for (int32_t iID : AGiven) {
    const auto It = mapObject.find(iID);
    const int32_t iParent = It != mapObject.end() ? It->second->ID_Parent : Get_Object_ID_Parent(iID);
    Move_Object(iID, iID_OT, iParent, iID_Trash, 0, false, iMove_Into_Trash, true);
  }
  Run_Removal_Models(ATable, iID_OT);
  Execute("DELETE FROM RM_Right_Object WHERE ID_RM_Users_Group <> 1 AND ID_S_Object IN (SELECT ID_Entite FROM " +
          ATable + ")");
  Cut_Duplicable_Links(ATable, iID_OT);
}
}  // namespace

void Delete_Objects(TStringList* ASL_ID_Object, bool AInto_Trash, int32_t AID_OT) {
  const std::vector<int32_t> Given = Read_ID_List(ASL_ID_Object, sFunction);
  if (Given.empty()) return;
  std::unique_ptr<TObjectList> Tree(
      Create_OL_Object_Tree_Sorted_From_SL_ID(List_Of(Given).get(), true, iTD_Object));
  if (!AInto_Trash) {
    // Objects below another given one go with its cascade, once.
    Write_In_Transaction([&] {
      for (int32_t iID : Top_Objects(Given, *Tree)) Delete_Object(iID, iTD_Object, true, true);
    });
    return;
  }
  // The table is made before the transaction and dropped however it ends.
  TScoped_Object_Table Table;
  Write_In_Transaction([&] { Delete_Into_Trash(Given, *Tree, AID_OT, Table.sName); });
}

void Empty_Trash(int32_t AID_OT) {
  std::unique_ptr<TStringList> IDs(Create_SL_ID_Object(AID_OT, iID_Trash, false, true));
  Delete_Objects(IDs.get(), false, -1);
}

void Delete_Objects_From_Deletion_Settings(TStringList* ASL_ID_Object, int32_t AID_Deletion_Settings) {
  TS_Attribute_Set* pSettings = Get_Deletion_Settings(AID_Deletion_Settings);
  if (!pSettings)
    throw EDev("Delete_Objects_From_Deletion_Settings: no deletion settings " +
               std::to_string(AID_Deletion_Settings) + ".");
  const std::vector<int32_t> Given = Read_ID_List(ASL_ID_Object, "Delete_Objects_From_Deletion_Settings");
  if (Given.empty()) return;
  // The linked objects of every level, read before anything changes.
  TObjectList Values(true);
  {
    std::unique_ptr<TData_Manager> Manager(Create_Data_Manager(armRight_Link, false, 1u << dmqData, qctUndefined));
    Manager->Add_To_Preselection(List_Of(Given).get());
    Manager->Add_To_Attributes(pSettings, true, false, 0);
    Manager->Read();
    for (int32_t iID : Given) Manager->Update_OL_Data(&Values, pSettings, dftLinear, iID, true);
  }
  // Groups by destination type, in the order of their first value.
  std::vector<std::pair<int32_t, std::vector<int32_t>>> Groups;
  for (TObject* p : Values) {
    auto* pLink = dynamic_cast<TD_Data_Link*>(p);
    if (!pLink) continue;
    const int32_t iID_OT = Get_Attribute_ID_OT_Destination(pLink->ID_Attribute);
    auto It = std::find_if(Groups.begin(), Groups.end(), [&](const auto& AGroup) { return AGroup.first == iID_OT; });
    if (It == Groups.end()) It = Groups.insert(Groups.end(), {iID_OT, {}});
    TStringList* pIDs = pLink->Get_SL_ID_Object_Lkd();
    for (int i = 0; pIDs && i < pIDs->Count(); ++i) It->second.push_back(std::stoi(pIDs->Strings(i)));
  }
  const int32_t iID_OT_Settings = pSettings->Get_ID_OT();
  bool bSettings_Type_Done = false;
  // One transaction: a failing group leaves no earlier group in the trash.
  Write_In_Transaction([&] {
    for (auto& [iID_OT, IDs] : Groups) {
      if (iID_OT == iID_OT_Settings) {
        IDs.insert(IDs.end(), Given.begin(), Given.end());
        bSettings_Type_Done = true;
      }
      std::vector<int32_t> Unique;
      for (int32_t iID : IDs)
        if (std::find(Unique.begin(), Unique.end(), iID) == Unique.end()) Unique.push_back(iID);
      Delete_Objects(List_Of(Unique).get(), true, iID_OT);
    }
    if (!bSettings_Type_Done) Delete_Objects(List_Of(Given).get(), true, iID_OT_Settings);
  });
}
