// Users groups: their fields, XML, memberships, task and writing.
#include <functional>
#include <map>
#include <vector>

#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/row_description.h"
#include "foundation/login/translation.h"
#include "foundation/xml/xml_factory.h"
#include "foundation/xml/xml_helpers.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"
#include "structure/rights/rights.h"
#include "structure/users/tasks.h"
#include "structure/upward_calls.h"
#include "structure/users/users.h"
#include "foundation/database/write_support.h"

namespace {
constexpr int32_t iIcon_Users_Group = 186;

// These are the XML attribute names indexed by function-right ordinal. Their order must follow the
// enumeration, because both the XML constructor and Add_XML_Node rely on it.
const char* const kFunction_Right_Attributes[iFunction_Right_Count] = {
    "bfraStructure",   "bfraRights", "bfraImportation", "bfraMultibase",   "bfruExportation",
    "bfruExtraction",  "bfruMCS",    "bfruText_Search", "bfruModels",      "bfruData_Mining"};

// A fresh business-group task. It stands in whenever a group has no task of its own.
std::unique_ptr<TS_Task> New_Group_Task() {
  auto pTask = std::make_unique<TS_Task>();
  pTask->iType = ttBusiness_Users_Group;
  return pTask;
}

// Each item is deep-copied through Copy. Items that are not TID_Object are skipped.
void Copy_List(const TObjectList& AFrom, TObjectList& ATo) {
  for (TObject* pObject : AFrom)
    if (auto* p = dynamic_cast<TID_Object*>(pObject)) ATo.Add(p->Copy());
}

// A missing list counts as nothing pending.
bool Any_Pending(const TObjectList* AList) {
  if (!AList) return false;
  for (TObject* pObject : *AList)
    if (auto* p = dynamic_cast<TID_Object*>(pObject); p && p->Get_Action() != dbaNone) return true;
  return false;
}

void Set_Action_Of_All(TObjectList& AList, TDB_Action AAction) {
  for (TObject* pObject : AList)
    if (auto* p = dynamic_cast<TID_Object*>(pObject)) p->Set_Action(AAction);
}

// A missing node leaves the list unchanged.
void Read_List(TObjectList& AList, const TXML_Node& ANode, const std::string& AList_Name,
               const std::string& ADir_Files) {
  TXML_Node List = Select_XML_Node(ANode, AList_Name);
  if (List) Fill_OL_From_XML(&AList, List, ADir_Files, "");
}
}  // namespace

// The group's own columns, in the order of the row constructor
// (lumden/users.h); its owner and type are fixed when it is inserted.
const TRow_Description<TRM_Users_Group>& Users_Group_Row() {
  using G = TRM_Users_Group;
  // Built once on first use. The owner and type columns are written only on insert, so later
  // updates never change them.
  static const TRow_Description<G> Row(
      "RM_Users_Group", {Column<&TNamed_Object::sName>("sName", ckText),
                         Column<&G::sDescription>("sDescription", ckText),
                         Column<&G::ID_User>("ID_RM_User", ckInteger, nrNot_Positive, cwOn_Insert),
                         Column<&G::iType>("iType", ckInteger, nrOf_Kind, cwOn_Insert),
                         Column<&TRM_LObject::sLogin>("sLogin", ckText)});
  return Row;
}

// New group: the lists are empty and the object rights stay unloaded (null) until first asked for.
// The attribute set is null, and a fresh task is created.
TRM_Users_Group::TRM_Users_Group()
    : OL_Right_OT(std::make_unique<TObjectList>()),
      OL_Right_Attribute(std::make_unique<TObjectList>()),
      OL_Users_Group_User(std::make_unique<TObjectList>()),
      Task(New_Group_Task()) {
  TD = iTD_Users_Group;
  iIcon = iIcon_Users_Group;
}

// The lists are deep-copied. The object-right list is copied only if the source has loaded it, so
// an unloaded source gives an unloaded copy. The source must have a task.
TRM_Users_Group::TRM_Users_Group(const TRM_Users_Group& AGroup)
    : TRM_LObject(AGroup),
      sDescription(AGroup.sDescription),
      iType(AGroup.iType),
      ID_User(AGroup.ID_User),
      Function_Rights(AGroup.Function_Rights),
      OL_Right_OT(std::make_unique<TObjectList>()),
      OL_Right_Attribute(std::make_unique<TObjectList>()),
      OL_Users_Group_User(std::make_unique<TObjectList>()),
      bTask_Enabled(AGroup.bTask_Enabled) {
  Copy_List(*AGroup.OL_Right_OT, *OL_Right_OT);
  Copy_List(*AGroup.OL_Right_Attribute, *OL_Right_Attribute);
  if (AGroup.OL_Right_Object) {
    OL_Right_Object = std::make_unique<TObjectList>();
    Copy_List(*AGroup.OL_Right_Object, *OL_Right_Object);
  }
  Copy_List(*AGroup.OL_Users_Group_User, *OL_Users_Group_User);
  if (AGroup.Attribute_Set) Attribute_Set.reset(AGroup.Attribute_Set->Copy());
  Task.reset(static_cast<TS_Task*>(AGroup.Task->Copy()));
}

// With no current row, the group keeps its defaults.
TRM_Users_Group::TRM_Users_Group(const TADOQuery& AQuery) : TRM_Users_Group() {
  if (AQuery.Eof()) return;
  Users_Group_Row().Read(AQuery, *this);
}

// Function rights come from boolean attributes. Each list is filled only from the node of its
// name. The object-right list is created only when Rights_Obj is present, so otherwise it stays
// unloaded.
TRM_Users_Group::TRM_Users_Group(const TXML_Node& ANode, const std::string& ADir_Files)
    : TRM_LObject(ANode, ADir_Files),
      OL_Right_OT(std::make_unique<TObjectList>()),
      OL_Right_Attribute(std::make_unique<TObjectList>()),
      OL_Users_Group_User(std::make_unique<TObjectList>()) {
  TD = iTD_Users_Group;
  sDescription = Get_XML_Attribute_Str(ANode, "sDescription", "");
  iType = static_cast<TUsers_Group_Type>(Get_XML_Attribute_Int(ANode, "iType", ugtStandard));
  ID_User = Get_XML_Attribute_Int(ANode, "ID_User", 0);
  for (int i = 0; i < iFunction_Right_Count; ++i)
    if (Get_XML_Attribute_Bool(ANode, kFunction_Right_Attributes[i], false))
      Function_Rights |= Function_Right_Bit(static_cast<TFunction_Right>(i));
  Read_List(*OL_Right_OT, ANode, "Rights_OT", ADir_Files);
  Read_List(*OL_Right_Attribute, ANode, "Rights_Att", ADir_Files);
  if (Select_XML_Node(ANode, "Rights_Obj")) {
    OL_Right_Object = std::make_unique<TObjectList>();
    Read_List(*OL_Right_Object, ANode, "Rights_Obj", ADir_Files);
  }
  Read_List(*OL_Users_Group_User, ANode, "UGUs", ADir_Files);
  if (TXML_Node AS = Select_XML_Node(ANode, "AS")) {
    std::unique_ptr<TObject> pObject = Create_Object_From_XML_Node(AS, ADir_Files);
    // A node that does not yield a TID_Object is freed with pObject, and the group then has no
    // set.
    if (auto* p = dynamic_cast<TID_Object*>(pObject.get())) {
      pObject.release();
      Attribute_Set.reset(p);
    }
  }
  std::unique_ptr<TObject> pTask;
  if (TXML_Node Tsk = Select_XML_Node(ANode, "Tsk")) pTask = Create_Object_From_XML_Node(Tsk, ADir_Files);
  // A Tsk node enables the task, matching Add_XML_Node, which writes the task only when it is
  // enabled. Without the node, the group gets a fresh task.
  if (auto* p = dynamic_cast<TS_Task*>(pTask.get())) {
    pTask.release();
    Task.reset(p);
    bTask_Enabled = true;
  } else {
    Task = New_Group_Task();
  }
}

// Drops the commit callbacks registered for this group, so a later commit never touches a
// destroyed object.
TRM_Users_Group::~TRM_Users_Group() { DB_Forget_Commit_Effects(this); }

TXML_Node TRM_Users_Group::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                        TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                        const std::string& AName) {
  TXML_Node Element = TRM_LObject::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  // Only the business view carries the group's own fields and children. Any other verbosity
  // returns the base element.
  if (AVerbosity != xmlvBusiness_View) return Element;
  Set_XML_Attribute_Str(ADocument, Element, "sDescription", false, sDescription);
  Set_XML_Attribute_Int(ADocument, Element, "iType", false, iType);
  Set_XML_Attribute_Int(ADocument, Element, "ID_User", false, ID_User);
  for (int i = 0; i < iFunction_Right_Count; ++i)
    Set_XML_Attribute_Bool(ADocument, Element, kFunction_Right_Attributes[i], false,
                           Get_Function_Right(static_cast<TFunction_Right>(i)));
  TXML_Node List;
  Fill_XML_From_OL(OL_Right_OT.get(), AVerbosity, ADocument, List, "Rights_OT", Element, AUse_RPath, ADir_Files);
  Fill_XML_From_OL(OL_Right_Attribute.get(), AVerbosity, ADocument, List, "Rights_Att", Element, AUse_RPath,
                   ADir_Files);
  if (OL_Right_Object)
    Fill_XML_From_OL(OL_Right_Object.get(), AVerbosity, ADocument, List, "Rights_Obj", Element, AUse_RPath,
                     ADir_Files);
  Fill_XML_From_OL(OL_Users_Group_User.get(), AVerbosity, ADocument, List, "UGUs", Element, AUse_RPath, ADir_Files);
  if (Attribute_Set) Attribute_Set->Add_XML_Node(ADocument, Element, AVerbosity, ADir_Files, AUse_RPath, "");
  if (bTask_Enabled) Task->Add_XML_Node(ADocument, Element, AVerbosity, ADir_Files, AUse_RPath, "");
  return Element;
}

// Marking the group as added marks every child as added too. Loaded object rights are dropped, so
// the next Get_OL_Right_Object reloads them; a group with ID 0 or less gets an empty list.
void TRM_Users_Group::Set_Action(TDB_Action AAction) {
  TRM_LObject::Set_Action(AAction);
  if (AAction != dbaAdd) return;
  OL_Right_Object.reset();
  Set_Action_Of_All(*OL_Right_OT, dbaAdd);
  Set_Action_Of_All(*OL_Right_Attribute, dbaAdd);
  Set_Action_Of_All(*OL_Users_Group_User, dbaAdd);
  if (Attribute_Set) Attribute_Set->Set_Action(dbaAdd);
  Task->Set_Action(dbaAdd);
}

TDB_Action TRM_Users_Group::Get_Action() {
  // The group's own action wins. Otherwise, any pending child makes the group modified.
  if (iAction != dbaNone) return iAction;
  // Unloaded object rights count as nothing pending. The task counts only while enabled.
  const bool bPending = Any_Pending(OL_Users_Group_User.get()) || Any_Pending(OL_Right_OT.get()) ||
                        Any_Pending(OL_Right_Attribute.get()) || Any_Pending(OL_Right_Object.get()) ||
                        (Attribute_Set && Attribute_Set->Get_Action() != dbaNone) ||
                        (bTask_Enabled && Task->Get_Action() != dbaNone);
  return bPending ? dbaModif : dbaNone;
}

TID_Object* TRM_Users_Group::Copy() { return new TRM_Users_Group(*this); }

std::string TRM_Users_Group::Get_Hint() { return TRM_LObject::Get_Hint() + sLineBreak + sDescription; }

void TRM_Users_Group::Set_Description(const std::string& ADescription) { sDescription = ADescription; }
std::string TRM_Users_Group::Get_Description() { return sDescription; }

void TRM_Users_Group::Set_Type(TUsers_Group_Type AType) {
  iType = AType;
  // Switching to business creates the set if it is missing. Switching away keeps an existing set.
  if (iType != ugtBusiness || Attribute_Set) return;
  // Only the attribute sets' owner makes one; without it there is nothing to store.
  Attribute_Set.reset(Structure_Upward_Calls().Create_Users_Group_Attribute_Set());
}

TUsers_Group_Type TRM_Users_Group::Get_Type() { return iType; }
void TRM_Users_Group::Set_ID_User(int32_t AID_User) { ID_User = AID_User; }
int32_t TRM_Users_Group::Get_ID_User() { return ID_User; }

// Does nothing without a set. The type is stored first, so Set_Right_Object_Type sees it as the
// group's own type, which is never linked. Read is then granted on it.
void TRM_Users_Group::Set_ID_OT(int32_t AID_OT) {
  if (!Attribute_Set) return;
  Structure_Upward_Calls().Set_Attribute_Set_ID_OT(*Attribute_Set, AID_OT);
  Set_Right_Object_Type(AID_OT, dbrRead);
}

int32_t TRM_Users_Group::Get_ID_OT() {
  // Without a set, 0 means no own type.
  if (!Attribute_Set) return 0;
  return Structure_Upward_Calls().Get_Attribute_Set_ID_OT(*Attribute_Set);
}

TID_Object* TRM_Users_Group::Get_Attribute_Set() { return Attribute_Set.get(); }
TObjectList* TRM_Users_Group::Get_OL_Right_OT() { return OL_Right_OT.get(); }
TObjectList* TRM_Users_Group::Get_OL_Right_Attribute() { return OL_Right_Attribute.get(); }

TObjectList* TRM_Users_Group::Get_OL_Right_Object() {
  // Loaded on first access.
  if (!OL_Right_Object) Load_Right_Object();
  return OL_Right_Object.get();
}

TObjectList* TRM_Users_Group::Get_OL_Users_Group_User() { return OL_Users_Group_User.get(); }

bool TRM_Users_Group::Get_Function_Right(TFunction_Right ARight) {
  // Each right is one bit of Function_Rights.
  return (Function_Rights & Function_Right_Bit(ARight)) != 0;
}
void TRM_Users_Group::Add_Function_Right(TFunction_Right ARight) { Function_Rights |= Function_Right_Bit(ARight); }
void TRM_Users_Group::Remove_Function_Right(TFunction_Right ARight) {
  Function_Rights &= static_cast<TFunction_Rights>(~Function_Right_Bit(ARight));
}

void TRM_Users_Group::Add_User(int32_t AID_User) {
  // An existing membership is revived rather than duplicated. A stored one (ID above 0) goes back
  // to unchanged, and an unsaved one back to added.
  if (TRM_Users_Group_User* p = Get_Users_Group_User(AID_User)) {
    // Its deletion is called off.
    p->iAction = p->ID > 0 ? dbaNone : dbaAdd;
    return;
  }
  auto* p = new TRM_Users_Group_User();
  p->ID_User = AID_User;
  p->ID_Users_Group = ID;
  OL_Users_Group_User->Add(p);
}

void TRM_Users_Group::Remove_User(int32_t AID_User, bool AImpact_DB) {
  TRM_Users_Group_User* p = Get_Users_Group_User(AID_User);
  if (!p) return;
  // A stored membership with AImpact_DB is only marked for deletion and leaves the list when Write
  // commits. Otherwise it is removed from the list at once.
  if (AImpact_DB && p->ID > 0)
    p->iAction = dbaDel;
  else
    OL_Users_Group_User->Remove(p);
}

bool TRM_Users_Group::Owns_User(int32_t AID_User) {
  TRM_Users_Group_User* p = Get_Users_Group_User(AID_User);
  // A membership marked for deletion counts as not owned.
  return p && p->iAction != dbaDel;
}

TRM_Users_Group_User* TRM_Users_Group::Get_Users_Group_User(int32_t AID_User) {
  for (TObject* pObject : *OL_Users_Group_User)
    if (auto* p = dynamic_cast<TRM_Users_Group_User*>(pObject); p && p->ID_User == AID_User) return p;
  return nullptr;
}

bool TRM_Users_Group::Get_Right_Object_Loaded() { return OL_Right_Object != nullptr; }

void TRM_Users_Group::Set_Task_Enabled(bool AEnabled) {
  bTask_Enabled = AEnabled;
  // A default description is given only to an unsaved task without one. It uses sName as it is at
  // this call.
  if (AEnabled && Task->ID <= 0 && Task->sDescription.empty())
    Task->sDescription =
        Fmt(Tr("Tâche planifiée permettant de mettre à jour les droits des Entités liées du Groupe d'Utilisateur "
               "\"%s\"."),
            sName);
}

bool TRM_Users_Group::Get_Task_Enabled() { return bTask_Enabled; }
TS_Task* TRM_Users_Group::Get_Task() { return Task.get(); }

void TRM_Users_Group::Set_Task(TS_Task* ATask) {
  // The group takes ownership of ATask. A null task is replaced by a fresh one. Either way the
  // task becomes enabled.
  Task.reset(ATask ? ATask : New_Group_Task().release());
  bTask_Enabled = true;
}

void TRM_Users_Group::Load_Right_Object() {
  // Pending changes of the group reach the database before its rows are read.
  if (iAction == dbaModif) Write();
  auto pList = std::make_unique<TObjectList>();
  // A group with an ID of 0 or less has no stored rows and gets an empty list.
  if (ID > 0) {
    auto Query = Create_Query();
    Query->Set_SQL(
        "SELECT R.ID_RM_Right_Object, R.iRight, R.ID_RM_Users_Group, R.ID_S_Object, E.ID_Type_Entite "
        "FROM RM_Right_Object R INNER JOIN Entite E ON E.ID_Entite = R.ID_S_Object "
        "WHERE R.ID_RM_Users_Group = :pID ORDER BY R.ID_S_Object");
    Set_Param_Integer(*Query, "pID", ID, false);
    Query->Open();
    for (; !Query->Eof(); Query->Next()) pList->Add(new TRM_Right_Object(*Query));
  }
  OL_Right_Object = std::move(pList);
}

namespace {
// What a group's write carries from one step to the next: the group's key
// (the new one once its row is inserted), and what gives its children back
// what they had when the write fails.
struct TGroup_Write {
  // This starts as the group's current ID. After Apply_Row_Action, it holds the key the row ended
  // with.
  int32_t iID = 0;
  // These closures are run in reverse order if the transaction throws.
  std::vector<std::function<void()>> Undo;

  // Gives a child's field the group's key before the child is written.
  void Assign_Group(int32_t& AField) {
    // An unchanged field adds no undo entry. For example, a child holding 0 under a group just
    // inserted as 42 gets 42, and the undo gives it 0 back. The closure keeps a reference, so the
    // child must outlive Write.
    if (AField == iID) return;
    Undo.push_back([&AField, iOld = AField] { AField = iOld; });
    AField = iID;
  }
};

// The group's function rights, one row per right held, in ordinal order;
// with AReplace the stored ones are deleted first.
void Write_Function_Rights(TRM_Users_Group& AGroup, int32_t AID, bool AReplace) {
  // On modification, all stored rows are replaced. Then each held right is inserted as its
  // ordinal; holding ordinals 0 and 3 gives two rows.
  if (AReplace) Delete_Function_Rights(iTD_Users_Group, AID);
  for (int i = 0; i < iFunction_Right_Count; ++i) {
    if (!AGroup.Get_Function_Right(static_cast<TFunction_Right>(i))) continue;
    auto Insert = Create_Query();
    Insert->Set_SQL("INSERT INTO RM_Right_Function (ID_RM_Users_Group, iRight) VALUES (:pID, :pRight)");
    Set_Param_Integer(*Insert, "pID", AID, false);
    Set_Param_Integer(*Insert, "pRight", i, false);
    Exec_SQL(*Insert, nullptr, true);
  }
}

// The group's object-type rights by type, and which of them are changing,
// read before any is written: the attribute and object rights are written
// against them.
struct TType_Rights {
  // Keyed by type ID. Each later write looks up its type's right here.
  std::map<int32_t, TRM_Right_Object_Type*> By_Type;
  // This records which type rights are changing before Write_Object_Type_Rights writes them. Types
  // without a right count as not changing.
  std::map<int32_t, bool> Pending;

  explicit TType_Rights(TObjectList& ARights) {
    for (TObject* pObject : ARights)
      if (auto* p = dynamic_cast<TRM_Right_Object_Type*>(pObject)) {
        By_Type[p->ID_Object] = p;
        Pending[p->ID_Object] = p->Get_Action() != dbaNone;
      }
  }
  const TRM_Right_Object_Type* Of(int32_t AID_OT) const {
    auto It = By_Type.find(AID_OT);
    return It == By_Type.end() ? nullptr : It->second;
  }
  bool Pending_Of(int32_t AID_OT) const {
    auto It = Pending.find(AID_OT);
    return It != Pending.end() && It->second;
  }
};

// The object-type rights, with the default rights of their objects and attributes.
void Write_Object_Type_Rights(const TType_Rights& ARights, TGroup_Write& AWrite) {
  // Every object-type right is written, whether changed or not, after it takes the group's key.
  for (auto& [iID_OT, p] : ARights.By_Type) {
    AWrite.Assign_Group(p->ID_Users_Group);
    p->Write(true, true);
  }
}

// The changed attribute rights, against the right their type's would give them.
void Write_Attribute_Rights(TObjectList& AList, const TType_Rights& ARights, TGroup_Write& AWrite) {
  for (TObject* pObject : AList) {
    auto* p = dynamic_cast<TRM_Right_Attribute*>(pObject);
    if (!p) continue;
    // The key is assigned even to unchanged rights, so all of them carry the group's current key.
    AWrite.Assign_Group(p->ID_Users_Group);
    if (p->Get_Action() == dbaNone) continue;
    const TRM_Right_Object_Type* pType = ARights.Of(p->ID_Object_Type);
    // The default is the right deduced from the type's right. When the group has no right on the
    // type, it is dbrNone. The second argument tells whether the type's right is changing in this
    // write.
    p->Write(pType ? Get_Attribute_Right_Deduced(pType->iRight) : dbrNone, ARights.Pending_Of(p->ID_Object_Type));
  }
}

// The changed object rights (when loaded), against the right of new objects of their type.
void Write_Object_Rights(TObjectList* AList, const TType_Rights& ARights, TGroup_Write& AWrite) {
  // Object rights that were never loaded have nothing to write.
  if (!AList) return;
  for (TObject* pObject : *AList) {
    auto* p = dynamic_cast<TRM_Right_Object*>(pObject);
    if (!p) continue;
    AWrite.Assign_Group(p->ID_Users_Group);
    if (p->Get_Action() == dbaNone) continue;
    const TRM_Right_Object_Type* pType = ARights.Of(p->ID_Object_Type);
    // Here the default is the type's right for new objects.
    p->Write(pType ? pType->iRight_New_Object : dbrNone, ARights.Pending_Of(p->ID_Object_Type));
  }
}

// The memberships; those deleted, which leave the list at the commit.
std::vector<TObject*> Write_Memberships(TObjectList& AList, TGroup_Write& AWrite) {
  std::vector<TObject*> Deleted;
  for (TObject* pObject : AList) {
    auto* p = dynamic_cast<TRM_Users_Group_User*>(pObject);
    if (!p) continue;
    AWrite.Assign_Group(p->ID_Users_Group);
    // Deleted memberships stay in the list until the commit. A failed write therefore keeps them,
    // still marked for deletion.
    if (p->iAction == dbaDel) Deleted.push_back(p);
    p->Write();
  }
  return Deleted;
}

// The enabled task, named after the group, or the disabled one's deletion
// when it is marked so. Whether the task was deleted (it is then a new one
// again at the commit).
bool Write_Task(TS_Task& ATask, bool AEnabled, const std::string& AGroup_Name, TGroup_Write& AWrite) {
  if (AEnabled) {
    // The name and action are restored if the transaction fails.
    AWrite.Undo.push_back([&ATask, sOld_Name = ATask.sName, iOld_Action = ATask.iAction] {
      ATask.sName = sOld_Name;
      ATask.iAction = iOld_Action;
    });
    // The task's name follows the group's name on every write.
    ATask.sName = Fmt(Tr("Mise à jour des droits du Groupe d'Utilisateurs \"%s\""), AGroup_Name);
    ATask.Set_Action(dbaModif);
    AWrite.Assign_Group(ATask.ID_Users_Group);
    ATask.Write();
    return false;
  }
  // A disabled task is written only when it is marked for deletion. The commit then turns it into
  // a new task again.
  if (ATask.iAction != dbaDel) return false;
  ATask.Write();
  return true;
}
}  // namespace

void TRM_Users_Group::Write() {
  // The group's fields change only in the commit callback, and the children's keys change only
  // through undoable steps. A failed write leaves memory as it was, apart from whatever the child
  // writes themselves change.
  TGroup_Write Group{ID, {}};
  try {
    Write_In_Transaction([&] {
      const TDB_Action iOwn = iAction;
      // Deleting the group skips every child write.
      if (iOwn == dbaDel) {
        Delete_Users_Groups(iTD_Users_Group, ID);
        Commit_Write(this, ID, dbaDel);
        return;
      }
      Group.iID = Apply_Row_Action(Users_Group_Row(), *this, iOwn, [](int32_t) {});
      // Function rights are written only on insert or update, not when the group row itself is
      // unchanged.
      if (iOwn == dbaAdd || iOwn == dbaModif) Write_Function_Rights(*this, Group.iID, iOwn == dbaModif);
      // The type rights are captured before any right is written, as the attribute and object
      // writes depend on them.
      const TType_Rights Type_Rights(*OL_Right_OT);
      Write_Object_Type_Rights(Type_Rights, Group);
      Write_Attribute_Rights(*OL_Right_Attribute, Type_Rights, Group);
      Write_Object_Rights(OL_Right_Object.get(), Type_Rights, Group);
      const std::vector<TObject*> Deleted_Memberships = Write_Memberships(*OL_Users_Group_User, Group);
      // The set is written under the group's current key.
      if (Attribute_Set) Structure_Upward_Calls().Write_Attribute_Set(*Attribute_Set, Group.iID);
      const bool bTask_Reset = Write_Task(*Task, bTask_Enabled, sName, Group);
      // Memory follows once the outermost transaction commits (the rights
      // reset their own actions when they commit).
      TS_Task* pTask = Task.get();
      DB_On_Commit(this, [this, iID = Group.iID, iOwn, Deleted_Memberships, bTask_Reset, pTask] {
        ID = iID;
        iAction = Action_After_Write(iOwn);
        for (TObject* p : Deleted_Memberships) OL_Users_Group_User->Remove(p);
        // The reset applies only if the same task is still installed. Set_Task may replace the
        // task before the outer transaction commits.
        if (bTask_Reset && Task.get() == pTask) {
          pTask->iAction = dbaAdd;
          pTask->ID = 0;
        }
      });
    });
  } catch (...) {
    // Reverse order returns a field changed twice to its first value.
    for (auto It = Group.Undo.rbegin(); It != Group.Undo.rend(); ++It) (*It)();
    throw;
  }
}
