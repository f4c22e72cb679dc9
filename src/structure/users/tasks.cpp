/*
 * Stores tasks, each either a business group's rights refresh or an exportation's run, in S_Task
 * and in XML. A task is read from a query row or an XML node, written through Write_Row with the
 * row description here, and listed by type through Create_OL_Task. Running a task is left to the
 * layer that fills Execute_Task. Deletions go through Delete_Task for one row or
 * Delete_Tasks_Of_Users_Group for a group's rows, each in its own transaction.
 */
#include "structure/users/tasks.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/helpers/coded_error.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/row_description.h"
#include "foundation/login/translation.h"
#include "foundation/xml/xml_helpers.h"
#include "platform/sys_utils.h"
#include "platform/text/date_time.h"
#include "structure/upward_calls.h"
#include "foundation/database/write_support.h"

namespace {
// Given only by the default constructor, and so also by the query one; the XML constructor leaves
// the icon to its base.
constexpr int32_t iIcon_Task = 195;

const TRow_Description<TS_Task>& Task_Row() {
  using T = TS_Task;
  // The type, the users group and the exportation carry cwOn_Insert, as a conversion's units do,
  // so a modification does not write them.
  static const TRow_Description<T> Row(
      "S_Task", {Column<&T::sName>("sName", ckText),
                 Column<&T::iType>("iType", ckInteger, nrOf_Kind, cwOn_Insert),
                 Column<&T::fPeriod>("fPeriod", ckFloat),
                 Date_Column<&T::fDate_Next_Execution>("fDate_Next_Execution",
                                                       Tr_Noop("Date de prochaine exécution de la tâche")),
                 Column<&T::sDescription>("sDescription", ckText),
                 Column<&T::ID_Users_Group>("ID_RM_Users_Group", ckInteger, nrNot_Positive, cwOn_Insert),
                 Column<&T::ID_Exportation>("ID_E_Exportation", ckInteger, nrNot_Positive, cwOn_Insert),
                 Column<&T::bEnabled>("bEnabled", ckFlag)});
  return Row;
}
}  // namespace

// A new task is due at once, because its next execution date is the moment it is created.
TS_Task::TS_Task() : fDate_Next_Execution(Now()) {
  TD = iTD_Task;
  iIcon = iIcon_Task;
}

TS_Task::TS_Task(const TS_Task& ATask) = default;

TS_Task::TS_Task(const TADOQuery& AQuery) : TS_Task() {
  // At end of data the defaults stay, with the next execution date still set to now.
  if (AQuery.Eof()) return;
  Task_Row().Read(AQuery, *this);
}

// Doesn't run the default constructor, so an absent next execution date is NaN rather than now.
// The XML names (fDate_Next_Exec, ID_UG, ID_Export) differ from the column names.
TS_Task::TS_Task(const TXML_Node& ANode, const std::string& ADir_Files) : TTree_Object(ANode, ADir_Files) {
  TD = iTD_Task;
  iType = static_cast<TTask_Type>(Get_XML_Attribute_Int(ANode, "iType", ttNone));
  fPeriod = Get_XML_Attribute_Float(ANode, "fPeriod", NaN);
  fDate_Next_Execution = Get_XML_Attribute_Float(ANode, "fDate_Next_Exec", NaN);
  sDescription = Get_XML_Attribute_Str(ANode, "sDescription", "");
  ID_Users_Group = Get_XML_Attribute_Int(ANode, "ID_UG", 0);
  ID_Exportation = Get_XML_Attribute_Int(ANode, "ID_Export", 0);
  bEnabled = Get_XML_Attribute_Bool(ANode, "bEnabled", false);
}

TS_Task::~TS_Task() { DB_Forget_Commit_Effects(this); }

TXML_Node TS_Task::Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent,
                                TXML_Verbosity AVerbosity, const std::string& ADir_Files, bool AUse_RPath,
                                const std::string& AName) {
  TXML_Node Element = TTree_Object::Add_XML_Node(ADocument, ANode_Parent, AVerbosity, ADir_Files, AUse_RPath, AName);
  Set_XML_Attribute_Int(ADocument, Element, "iType", false, iType);
  Set_XML_Attribute_Float(ADocument, Element, "fPeriod", false, fPeriod);
  Set_XML_Attribute_Float(ADocument, Element, "fDate_Next_Exec", false, fDate_Next_Execution);
  Set_XML_Attribute_Str(ADocument, Element, "sDescription", false, sDescription);
  Set_XML_Attribute_Int(ADocument, Element, "ID_UG", false, ID_Users_Group);
  Set_XML_Attribute_Int(ADocument, Element, "ID_Export", false, ID_Exportation);
  // Always written: an absent one reads as false.
  Set_XML_Attribute_Bool(ADocument, Element, "bEnabled", true, bEnabled);
  return Element;
}

TID_Object* TS_Task::Copy() { return new TS_Task(*this); }

void TS_Task::Write() {
  // A task never saved has no row.
  Write_Row(Task_Row(), *this, [](int32_t AID) {
    if (AID > 0) Delete_Task(iTD_Task, AID);
  });
}

void TS_Task::Set_Type(TTask_Type AType) { iType = AType; }
TTask_Type TS_Task::Get_Type() { return iType; }
void TS_Task::Set_Period(double APeriod) { fPeriod = APeriod; }
double TS_Task::Get_Period() { return fPeriod; }
TDateTime TS_Task::Get_Date_Next_Execution() { return fDate_Next_Execution; }
void TS_Task::Set_Date_Next_Execution(TDateTime ADate) { fDate_Next_Execution = ADate; }
void TS_Task::Set_Description(const std::string& ADescription) { sDescription = ADescription; }
std::string TS_Task::Get_Description() { return sDescription; }
void TS_Task::Set_ID_Users_Group(int32_t AID_Users_Group) { ID_Users_Group = AID_Users_Group; }
int32_t TS_Task::Get_ID_Users_Group() { return ID_Users_Group; }
void TS_Task::Set_ID_Exportation(int32_t AID_Exportation) { ID_Exportation = AID_Exportation; }
int32_t TS_Task::Get_ID_Exportation() { return ID_Exportation; }
void TS_Task::Set_Enabled(bool AEnabled) { bEnabled = AEnabled; }
bool TS_Task::Get_Enabled() { return bEnabled; }

void TS_Task::Execute(TLog* ALog) {
  // Left to the layer that fills Execute_Task; while that entry is empty the call raises EDev "not
  // available yet".
  Structure_Upward_Calls().Execute_Task(*this, ALog);
}

// The caller owns the new, unsaved task.
TS_Task* Create_Task(TTask_Type AType) {
  auto pTask = new TS_Task();
  pTask->iType = AType;
  return pTask;
}

TObjectList* Create_OL_Task(TTask_Types ATypes) {
  // One bound parameter per type of the set, named after the type + 1.
  std::string sTypes;
  std::vector<int32_t> Types;
  // Bit n of the set stands for type n. Example: with bits 0 and 2 set, sTypes becomes
  // ":pType1,:pType3" and Types becomes {0, 2}, so pType1 is bound to 0 and pType3 to 2.
  for (int32_t n = 0; n < 32; ++n) {
    if (!(ATypes & (TTask_Types{1} << n))) continue;
    sTypes += (sTypes.empty() ? ":pType" : ",:pType") + std::to_string(n + 1);
    Types.push_back(n);
  }
  auto Query = Create_Query();
  // An empty set adds no WHERE, so every task is listed; either way the rows come in identifier
  // order.
  Query->Set_SQL(Task_Row().Select() + (sTypes.empty() ? std::string() : " WHERE iType IN (" + sTypes + ")") +
                 " ORDER BY ID_S_Task");
  for (int32_t n : Types) Set_Param_Integer(*Query, "pType" + std::to_string(n + 1), n, false);
  Query->Open();
  // The unique_ptr holds the list while the rows are read, so a throw partway through frees it;
  // release hands the list to the caller.
  auto pList = std::make_unique<TObjectList>(true);
  for (; !Query->Eof(); Query->Next()) pList->Add(new TS_Task(*Query));
  return pList.release();
}

void Delete_Task(int32_t ATD, int32_t AID) {
  if (ATD != iTD_Task) throw EDelete_Function(iTD_Task, ATD);
  Write_In_Transaction([AID] {
    auto Query = Create_Query();
    Query->Set_SQL("DELETE FROM S_Task WHERE ID_S_Task = :pID_Object");
    Set_Param_Integer(*Query, "pID_Object", AID, false);
    Exec_SQL(*Query, nullptr, true);
  });
}

void Delete_Tasks_Of_Users_Group(int32_t AID_Users_Group) {
  Write_In_Transaction([AID_Users_Group] {
    auto Query = Create_Query();
    // There is no type check and no existence check, so a group with no task deletes nothing.
    Query->Set_SQL("DELETE FROM S_Task WHERE ID_RM_Users_Group = :pID");
    Set_Param_Integer(*Query, "pID", AID_Users_Group, false);
    Exec_SQL(*Query, nullptr, true);
  });
}
