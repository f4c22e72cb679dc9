// Executing a scheduled task. The class lives with the users groups, which
// own tasks too; running one reaches the exportations, so it is done here.
#include <string>

#include "exchange/exportations/exportations.h"
#include "exchange/tasks/tasks.h"
#include "foundation/helpers/task_log.h"
#include "lumden/structure_cache.h"
#include "lumden/users.h"
#include "structure/upward_calls.h"

void Execute_Task(TS_Task& ATask, TLog* ALog) {
  if (ALog) ALog->Add_Task("Executing the task \"" + ATask.sName + "\"");
  switch (ATask.iType) {
    case ttBusiness_Users_Group: {
      TRM_Users_Group* pGroup = Get_Users_Group(ATask.ID_Users_Group);
      if (!pGroup) throw EUsers_Group_Not_Found(ATask.ID_Users_Group);
      if (ALog) ALog->Add_Task("Defining the rights");
      pGroup->Define_Lkd_Objects_Rights();
      if (ALog) ALog->Set_Task_Ok();
      break;
    }
    case ttExportation: {
      TE_Exportation* pExportation = Get_Exportation(ATask.ID_Exportation);
      if (!pExportation) throw EExportation_Not_Found(ATask.ID_Exportation);
      if (ALog) ALog->Add_Task("Executing the Exportation");
      Execute_Exportation(*pExportation, ALog);
      if (ALog) ALog->Set_Task_Ok();
      break;
    }
    case ttNone: break;
  }
  // The next execution date stays as it is: the scheduling host advances it.
  if (ALog) ALog->Set_Task_Ok();
}

void Register_Tasks() {
  Structure_Upward_Calls().Execute_Task = [](TS_Task& ATask, TLog* ALog) { Execute_Task(ATask, ALog); };
}
