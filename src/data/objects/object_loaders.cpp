// Lists of objects read with the active user's rights: from a temporary
// object table, under a parent or of a type, from a preselection, in tree
// order, and the candidates of a link form.
#include <memory>
#include <string>
#include <unordered_set>

#include "data/objects/object_kinds.h"
#include "data/objects/object_sql.h"
#include "data/objects/object_type_lookup.h"
#include "data/objects/objects.h"
#include "data/values/value_kinds.h"
#include "foundation/helpers/coded_error.h"
#include "foundation/objects/object_lists.h"
#include "foundation/database/query_layer.h"
#include "foundation/objects/sort_codes.h"
#include "platform/text/string_list.h"

namespace {
// Roots hold NULL or 0: both sort as 0. Every order ends with the
// identifier, so that an object's rows stay together.
std::string Order_By(int32_t AOrder_Code) {
  switch (AOrder_Code) {
    case iSort_Order_Asc: return " ORDER BY COALESCE(Entite.ID_Pere, 0), COALESCE(Entite.Ordre, 0), Entite.ID_Entite";
    case iSort_Parent_Asc: return " ORDER BY COALESCE(Entite.ID_Pere, 0), Entite.ID_Entite";
    default: return " ORDER BY Listed.ID_Entite";
  }
}

// Names are ordered in C++: the databases' collations differ.
void Sort_By_Name(TObjectList& AList) {
  TSort_Comparator By_Name = Get_Sort_Comparator(iSort_Name_Asc);
  AList.Sort([By_Name](TObject* A, TObject* B) {
    const int iName = By_Name ? By_Name(A, B) : 0;
    if (iName != 0) return iName;
    const int32_t iA = static_cast<TID_Object*>(A)->ID, iB = static_cast<TID_Object*>(B)->ID;
    return iA < iB ? -1 : (iA > iB ? 1 : 0);
  });
}

// Takes out of the list every object in the trash: the roots of the trash
// and everything below them, found by a walk down the trash (the list may
// not hold the objects in between).
void Remove_Trash_Contents(TObjectList& AList) {
  if (AList.Empty()) return;
  TScoped_Object_Table Trash;
  if (Fill_Object_Table_From_Parent(Trash.sName, iID_Trash, true, false, nullptr, 0) == 0) return;
  std::unordered_set<int32_t> In_Trash;
  auto Query = Create_Query();
  Query->Set_SQL("SELECT ID_Entite FROM " + Trash.sName);
  for (Query->Open(); !Query->Eof(); Query->Next()) In_Trash.insert(Query->Fields(0).AsInteger());
  for (int i = AList.Count() - 1; i >= 0; --i)
    if (In_Trash.count(static_cast<TS_Object*>(AList[i])->ID)) AList.Delete(i);
}

// The set under a parent (positive or the trash) or of a type.
int32_t Fill_Parent_Or_Type_Set(const std::string& ATable_Name, int32_t AID_OT, int32_t AID_Parent, bool AAll_Levels,
                                bool AWith_Folders) {
  if (AID_Parent > 0 || AID_Parent == iID_Trash)
    return Fill_Object_Table_From_Parent(ATable_Name, AID_Parent, AAll_Levels, true, nullptr, AID_OT);
  return Fill_Object_Table_From_OT(ATable_Name, AID_OT, AAll_Levels, AWith_Folders, nullptr);
}

bool Is_Empty(const TStringList* AList) { return !AList || AList->Count() == 0; }
}  // namespace

TObjectList* Create_OL_Object_From_Table(const std::string& ATable_Name, bool AWith_Folders, int32_t AOrder_Code,
                                         int32_t AKind) {
  const char* const sFunction = "Create_OL_Object_From_Table";
  Check_Object_Table(ATable_Name, sFunction);
  Check_Object_Kind_From_Rows(AKind, sFunction);
  // One row per listed object and group of the user that holds a right on
  // it, read from the list outward: the "+" keep the list's and the group's
  // indexes out of the plan, which would otherwise walk every object or every
  // right of the group in the base. An object's rows come together (every
  // order ends with the identifier) and it takes the highest of their rights.
  std::string sSQL =
      "SELECT Entite.ID_Entite, Entite.Nom, Entite.ID_Type_Entite, Entite.ID_Pere, Entite.Dossier, "
      "Entite.A_Des_Enfants, Entite.Date_Ajout, Entite.ID_Proprietaire, RM_Right_Object.iRight, Entite.Ordre, "
      "Entite.iTag FROM ((" + ATable_Name + " Listed INNER JOIN Entite ON Entite.ID_Entite = +Listed.ID_Entite) "
      "INNER JOIN RM_Right_Object ON RM_Right_Object.ID_S_Object = Entite.ID_Entite) INNER JOIN "
      "RM_Users_Group_User ON RM_Users_Group_User.ID_RM_Users_Group = +RM_Right_Object.ID_RM_Users_Group WHERE " +
      std::string(sUser_Condition);
  if (!AWith_Folders) sSQL += " AND (Entite.Dossier = 0 OR Entite.Dossier IS NULL)";
  sSQL += Order_By(AOrder_Code);
  auto Query = Create_Query();
  Query->Set_SQL(sSQL);
  Bind_Active_User(*Query);
  Query->Open();
  auto List = std::make_unique<TObjectList>(true);
  TObject_Type_Run Types;
  TS_Object* pLast = nullptr;
  for (; !Query->Eof(); Query->Next()) {
    if (pLast && pLast->ID == Query->Fields(0).AsInteger()) {
      const auto iRight = static_cast<TDB_Right>(Query->Fields(8).AsInteger());
      if (iRight > pLast->iRight) pLast->iRight = iRight;
      continue;
    }
    std::unique_ptr<TS_Object> Object = New_Object_From_Row(AKind, *Query, sFunction);
    Types.Apply(*Object);
    pLast = Object.get();
    List->Add(Object.release());
  }
  if (AOrder_Code == iSort_Name_Asc) Sort_By_Name(*List);
  return List.release();
}

TObjectList* Create_OL_Object(int32_t AID_OT, int32_t AID_Parent, bool AAll_Levels, bool AWith_Folders,
                              bool AWithout_Trash, int32_t AKind) {
  Check_Object_Kind_From_Rows(AKind, "Create_OL_Object");
  TScoped_Object_Table Table;
  if (Fill_Parent_Or_Type_Set(Table.sName, AID_OT, AID_Parent, AAll_Levels, AWith_Folders) == 0)
    return new TObjectList(true);
  // Read by parent then order, the trash's contents taken out keep that order.
  TObjectList* pList = Create_OL_Object_From_Table(Table.sName, AWith_Folders, iSort_Order_Asc, AKind);
  if (AWithout_Trash) Remove_Trash_Contents(*pList);
  return pList;
}

TStringList* Create_SL_ID_Object_From_Table(const std::string& ATable_Name, bool AWith_Folders) {
  Check_Object_Table(ATable_Name, "Create_SL_ID_Object_From_Table");
  std::string sSQL = "SELECT Entite.ID_Entite FROM " +
                     Rights_Join("(Entite INNER JOIN " + ATable_Name + " Listed ON Listed.ID_Entite = Entite.ID_Entite)") +
                     " WHERE " + sUser_Condition;
  if (!AWith_Folders) sSQL += " AND (Entite.Dossier = 0 OR Entite.Dossier IS NULL)";
  sSQL += " GROUP BY Entite.ID_Entite ORDER BY Entite.ID_Entite";
  auto Query = Create_Query();
  Query->Set_SQL(sSQL);
  Bind_Active_User(*Query);
  Query->Open();
  auto List = std::make_unique<TStringList>();
  for (; !Query->Eof(); Query->Next()) List->Add(std::to_string(Query->Fields(0).AsInteger()));
  return List.release();
}

TStringList* Create_SL_ID_Object(int32_t AID_OT, int32_t AID_Parent, bool AAll_Levels, bool AWith_Folders) {
  TScoped_Object_Table Table;
  Fill_Parent_Or_Type_Set(Table.sName, AID_OT, AID_Parent, AAll_Levels, AWith_Folders);
  return Create_SL_ID_Object_From_Table(Table.sName, AWith_Folders);
}

TObjectList* Create_OL_Object_From_Preselection(TStringList* ASL_ID, int32_t AOrder_Code, int32_t AKind) {
  Check_Object_Kind_From_Rows(AKind, "Create_OL_Object_From_Preselection");
  if (Is_Empty(ASL_ID)) return new TObjectList(true);
  TScoped_Object_Table Table;
  if (Fill_Object_Table_From_Preselection(Table.sName, ASL_ID) == 0) return new TObjectList(true);
  return Create_OL_Object_From_Table(Table.sName, true, AOrder_Code, AKind);
}

TObjectList* Create_OL_Object_Link_Form(TStringList* ASL_ID_Parent, TStringList* ASL_ID_OT, int32_t AKind) {
  Check_Object_Kind_From_Rows(AKind, "Create_OL_Object_Link_Form");
  if (Is_Empty(ASL_ID_Parent) && Is_Empty(ASL_ID_OT)) return new TObjectList(true);
  TScoped_Object_Table Table;
  if (!Is_Empty(ASL_ID_OT)) Fill_Object_Table_From_OT(Table.sName, 0, false, true, ASL_ID_OT);
  if (!Is_Empty(ASL_ID_Parent)) Fill_Object_Table_From_Parent(Table.sName, 0, false, true, ASL_ID_Parent, 0);
  return Create_OL_Object_From_Table(Table.sName, true, iSort_Order_Asc, AKind);
}

TObjectList* Create_OL_Object_Tree_Sorted(TObjectList* AOL_Object, bool AKeep_Ancestors, int32_t AKind) {
  TObjectList Copies(true);
  if (AOL_Object)
    for (TObject* p : *AOL_Object)
      if (auto* pObject = dynamic_cast<TS_Object*>(p)) Copies.Add(pObject->Copy());
  return Take_OL_Object_Tree_Sorted(Copies, AKeep_Ancestors, AKind);
}

TObjectList* Take_OL_Object_Tree_Sorted(TObjectList& AOL_Object, bool AKeep_Ancestors, int32_t AKind) {
  TObjectList Working(true);
  std::unordered_set<TObject*> Given;
  std::unordered_set<int32_t> Held;
  const bool bOwned = AOL_Object.OwnsObjects();
  AOL_Object.Set_OwnsObjects(false);
  for (TObject* p : AOL_Object) {
    if (auto* pObject = dynamic_cast<TS_Object*>(p)) {
      Working.Add(pObject);
      Given.insert(pObject);
      Held.insert(pObject->ID);
    } else if (bOwned) {
      delete p;
    }
  }
  AOL_Object.Clear();
  std::vector<TS_Object*> Climbers;
  for (TObject* p : Working) Climbers.push_back(static_cast<TS_Object*>(p));
  for (TS_Object* pObject : Climbers) {
    // Each ancestor added is held, so a loop of parents ends the climb.
    for (int32_t iID_Parent = pObject->ID_Parent; iID_Parent >= 1 && !Held.count(iID_Parent);) {
      std::unique_ptr<TS_Object> Ancestor(Create_Object(iID_Parent, AKind, otNone));
      if (Ancestor->ID < 1) break;
      Held.insert(Ancestor->ID);
      iID_Parent = Ancestor->ID_Parent;
      Working.Add(Ancestor.release());
    }
  }
  Sort_OL(&Working, iSort_Tree);
  // The given objects change hands; ancestors are kept only when asked.
  auto Result = std::make_unique<TObjectList>(true);
  Working.Set_OwnsObjects(false);
  for (TObject* p : Working) {
    if (Given.count(p) || AKeep_Ancestors) {
      Result->Add(p);
      continue;
    }
    delete p;
  }
  Working.Clear();
  return Result.release();
}

TObjectList* Create_OL_Object_Tree_Sorted_From_SL_ID(TStringList* ASL_ID, bool AKeep_Ancestors, int32_t AKind) {
  std::unique_ptr<TObjectList> Objects(Create_OL_Object_From_Preselection(ASL_ID, iSort_Order_Asc, AKind));
  return Create_OL_Object_Tree_Sorted(Objects.get(), AKeep_Ancestors, AKind);
}

TStringList* Create_SL_ID_Object_Without_Data(int32_t AID_Attribute) {
  const char* const sFunction = "Create_SL_ID_Object_Without_Data";
  auto Query = Create_Query();
  Query->Set_SQL("SELECT Type_Donnee, ID_Type_Entite FROM Propriete_Entite WHERE ID_Propriete_Entite = :pID_Attribute");
  Set_Param_Integer(*Query, "pID_Attribute", AID_Attribute, false);
  Query->Open();
  if (Query->Eof()) throw EAttribute_Not_Found(AID_Attribute);
  const int32_t iData_Kind = Query->Fields(0).AsInteger();
  const int32_t iID_OT = Query->Fields(1).AsInteger();
  // Links have no value table of their own to scan.
  const std::string sValues = Value_Table_Of(iData_Kind);
  if (sValues.empty()) throw ETD_Not_Handled(sFunction, iData_Kind);
  Query->Set_SQL("SELECT Entite.ID_Entite FROM Entite WHERE Entite.ID_Type_Entite = :pID_OT AND NOT EXISTS (SELECT 1 "
                 "FROM " + sValues + " V WHERE V.ID_Entite = Entite.ID_Entite AND V.ID_Propriete_Entite = "
                 ":pID_Attribute) ORDER BY Entite.ID_Entite");
  Set_Param_Integer(*Query, "pID_OT", iID_OT, false);
  Set_Param_Integer(*Query, "pID_Attribute", AID_Attribute, false);
  Query->Open();
  auto List = std::make_unique<TStringList>();
  for (; !Query->Eof(); Query->Next()) List->Add(std::to_string(Query->Fields(0).AsInteger()));
  return List.release();
}

int Compare_OT_ID(TObject* A, TObject* B) {
  auto Key = [](TObject* p) {
    auto* pObject = dynamic_cast<TS_Object*>(p);
    return std::make_pair(pObject ? pObject->ID_OT : 0, pObject ? pObject->ID : 0);
  };
  const auto KA = Key(A), KB = Key(B);
  return KA < KB ? -1 : (KB < KA ? 1 : 0);
}
