// Scheduled tasks: stored jobs (S_Task) that a scheduling host runs at their
// next execution date. Users groups and exportations each own one.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/base_objects.h"
#include "lumden/date_time.h"
#include "lumden/export.h"
#include "lumden/type_codes.h"

class TADOQuery;
class TLog;

enum TTask_Type : uint8_t { ttNone = 0, ttBusiness_Users_Group = 1, ttExportation = 2 };
// A bit per member (1 << type).
using TTask_Types = uint32_t;


// A scheduled task (type code -58, icon 195).
class LUMDEN_API TS_Task : public TTree_Object {
 public:
  // Type ttNone, a period of 86400, next run now, enabled.
  TS_Task();
  TS_Task(const TS_Task& ATask);
  // The current row: ID_S_Task, sName, iType, fPeriod, fDate_Next_Execution,
  // sDescription, ID_RM_Users_Group, ID_E_Exportation, bEnabled; nothing read
  // at the end of the data.
  explicit TS_Task(const TADOQuery& AQuery);
  // Absent period and date read as NaN, absent integers as 0, an absent
  // "bEnabled" as false.
  TS_Task(const TXML_Node& ANode, const std::string& ADir_Files);
  ~TS_Task() override;

  // "iType", "fPeriod", "fDate_Next_Exec", "sDescription", "ID_UG", "ID_Export", "bEnabled".
  TXML_Node Add_XML_Node(const IXML_Document& ADocument, const TXML_Node& ANode_Parent, TXML_Verbosity AVerbosity,
                         const std::string& ADir_Files, bool AUse_RPath, const std::string& AName) override;
  TID_Object* Copy() override;
  // Applies the pending action in one nested transaction; a change keeps the
  // type and the owners as stored.
  virtual void Write();
  virtual void Set_Type(TTask_Type AType);
  virtual TTask_Type Get_Type();
  virtual void Set_Period(double APeriod);
  virtual double Get_Period();
  virtual TDateTime Get_Date_Next_Execution();
  virtual void Set_Date_Next_Execution(TDateTime ADate);
  virtual void Set_Description(const std::string& ADescription);
  virtual std::string Get_Description();
  virtual void Set_ID_Users_Group(int32_t AID_Users_Group);
  virtual int32_t Get_ID_Users_Group();
  virtual void Set_ID_Exportation(int32_t AID_Exportation);
  virtual int32_t Get_ID_Exportation();
  virtual void Set_Enabled(bool AEnabled);
  virtual bool Get_Enabled();
  // Runs the task (ALog may be nullptr): a business group's rights on its
  // linked objects are refreshed, an exportation is run; another type does
  // nothing. The next execution date stays: the scheduling host advances it.
  // EUsers_Group_Not_Found or EExportation_Not_Found when the owner is not in
  // the cache; an error of the run leaves the log's tasks open.
  virtual void Execute(TLog* ALog);

  TTask_Type iType = ttNone;
  double fPeriod = 86400.0;
  TDateTime fDate_Next_Execution;
  std::string sDescription;
  int32_t ID_Users_Group = 0;
  int32_t ID_Exportation = 0;
  bool bEnabled = true;
};

// Exported. A new task of type AType with the other defaults; the caller owns it.
LUMDEN_EXPORT TS_Task* Create_Task(TTask_Type AType);
// Exported. The stored tasks whose type is in ATypes (none: every task),
// ordered by identifier; the caller owns the list.
LUMDEN_EXPORT TObjectList* Create_OL_Task(TTask_Types ATypes);
