// The hierarchical task log that hosts hand to long operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lumden/coded_error.h"
#include "lumden/date_time.h"
#include "lumden/object.h"
#include "lumden/object_list.h"
#include "lumden/var_rec.h"

enum TLog_Date_Type : int32_t { ldtNone = 0, ldtDate = 1, ldtCCC = 2 };
enum TLog_Update_Type : int32_t { lutNone = 0, lutAction = 1, lutPeriod = 2 };

// One open step of a log. Only open tasks exist as objects: a closed task
// leaves its final line behind and is destroyed.
class LUMDEN_API TLog_Task : public TObject {
 public:
  TLog_Task(TLog_Task* AParent, TLog_Date_Type ADate_Type, bool AContainer);
  ~TLog_Task() override;
  TLog_Task(const TLog_Task&) = delete;
  TLog_Task& operator=(const TLog_Task&) = delete;

  std::string Get_Text() const { return sText; }

  bool bContainer;      // groups sub-tasks; its own status is not counted
  std::string sText;    // the task's current line
  double fFrom;         // date-time (ldtDate), cycle count (ldtCCC) or NaN (ldtNone)
  int32_t iNb_Errors = 0;
  int32_t iNb_Warnings = 0;
  TLog_Task* rParent;   // none for the root
  TObjectList* OL_Task;  // the open sub-tasks (owned)
};

// Hosts subclass the log to show, save or refresh its lines; the hooks
// Update_View, Save, Load and Assign_Sub_Log do nothing here.
class LUMDEN_API TLog : public TObject {
 public:
  TLog(TLog_Date_Type ADate_Type, bool ATranslate);
  ~TLog() override;
  TLog(const TLog&) = delete;
  TLog& operator=(const TLog&) = delete;

  virtual void Format_Line(const std::string& AText, bool AContainer, std::string& ALine);
  virtual TLog_Task* New_Task(TLog_Task* AParent, bool AContainer);
  virtual void Update_View();
  virtual void Write_Line(const std::string& ALine);
  // Status 0 OK, 1 error, 2 warning. Returns the closed task's error count.
  virtual int32_t Close_Task(int32_t AStatus, const std::string& AComment);
  virtual void Clear(bool AKeep_Current_Tasks);
  virtual void Save(const std::string& ADirectory, std::string& AFile_Path);
  virtual void Load(const std::string& AFile_Path);
  virtual void Assign_Sub_Log(TLog* ALog);

  void Add_Task(const std::string& AText, bool AContainer = false);
  void Add_TaskFmt(std::string_view AFormat, const TVarRecs& AArgs, bool AContainer = false);
  void Add_Comment(const std::string& AText);
  void Add_CommentFmt(std::string_view AFormat, const TVarRecs& AArgs);
  void Add_Error(const std::string& AText);
  void Add_ErrorFmt(std::string_view AFormat, const TVarRecs& AArgs);
  void Add_Warning(const std::string& AText);
  void Add_WarningFmt(std::string_view AFormat, const TVarRecs& AArgs);

  int32_t Set_Task_Ok(const std::string& AComment = "");
  int32_t Set_Task_OkFmt(std::string_view AFormat, const TVarRecs& AArgs);
  int32_t Set_Task_Warning(const std::string& AComment = "");
  int32_t Set_Task_WarningFmt(std::string_view AFormat, const TVarRecs& AArgs);
  // Unless the parents are kept open, every task still open up to the root is
  // closed OK after the failing one. Does nothing on the root.
  int32_t Set_Task_Error(bool AKeep_Parents_Open, const std::string& AComment = "");
  int32_t Set_Task_ErrorFmt(bool AKeep_Parents_Open, std::string_view AFormat, const TVarRecs& AArgs);

  void Configure_Automatic_Saving_And_Cleaning(const std::string& ADirectory, double APeriod_Seconds);
  void Set_Nb_Actions_Between_Update(int32_t ANb_Actions);
  void Set_Root_Filename(const std::string& AName);
  bool Owns_Active_Task() const;

  std::unique_ptr<TLog_Task> Root_Task;
  TLog_Task* rActive_Task;
  double fPeriod_Update = 1.0;  // days
  TDateTime fDate_Next_Update;
  int32_t iNb_Actions = 0;
  std::string sRoot_Filename;   // for a subclass's saving
  TLog_Date_Type iDate_Type;
  std::string sLong_Time_Format = "s:zzz";
  double fPeriod_Log = 0;       // seconds; 0 = no automatic saving
  TDateTime fDate_Next_Saving = 0;
  std::string sDir_Log;
  bool bTranslate;              // French texts through the catalogue, else English
  TLog_Update_Type iUpdate_Type = lutNone;
  int32_t iNb_Actions_Between_Update = 1;

 protected:
  // Runs after every task opened and closed: automatic saving, then the view
  // refresh by action count or by period.
  void Check_Update();
};

class LUMDEN_API ELog : public ECoded_Error {
 public:
  using ECoded_Error::ECoded_Error;
  ~ELog() override;
};

// Code 81: more tasks closed than opened.
class LUMDEN_API ERoot_Task_Not_Closable : public ELog {
 public:
  ERoot_Task_Not_Closable();
  ~ERoot_Task_Not_Closable() override;
};
