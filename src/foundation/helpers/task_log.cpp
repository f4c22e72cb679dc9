/*
 * Keeps a tree of nested tasks with one active task. Adding a task makes it a child of the active
 * task and makes it active. Closing it writes its status into its line, adds its error and warning
 * counts to its parent and makes the parent active again. The root is never closed, so closes must
 * pair with adds. Start marks get a wall-clock time, a cycle count or nothing, by the date type,
 * and Check_Update runs after each add and close.
 */
#include "foundation/helpers/task_log.h"

#include <cmath>
#include <limits>

#include "foundation/helpers/number_helpers.h"
#include "foundation/login/translation.h"
#include "platform/text/date_format.h"
#include "platform/text/format.h"

namespace {

constexpr double cSeconds_Per_Day = 86400.0;

}  // namespace

// ---------------------------------------------------------------------------
// TLog_Task

TLog_Task::TLog_Task(TLog_Task* AParent, TLog_Date_Type ADate_Type, bool AContainer)
    : bContainer(AContainer), rParent(AParent), OL_Task(new TObjectList(true)) {
  // fFrom is the start mark that Close_Task subtracts to show the elapsed time; it is NaN when the
  // log keeps no time.
  switch (ADate_Type) {
    case ldtDate:
      fFrom = Now();
      break;
    case ldtCCC:
      fFrom = static_cast<double>(Get_CPU_Cycles());
      break;
    default:
      fFrom = std::numeric_limits<double>::quiet_NaN();
      break;
  }
}

TLog_Task::~TLog_Task() { delete OL_Task; }

// ---------------------------------------------------------------------------
// TLog

TLog::TLog(TLog_Date_Type ADate_Type, bool ATranslate)
    : Root_Task(std::make_unique<TLog_Task>(nullptr, ADate_Type, true)),
      rActive_Task(Root_Task.get()),
      fDate_Next_Update(Now()),
      iDate_Type(ADate_Type),
      bTranslate(ATranslate) {
  // The qualified call reaches this class's Clear, which points the active task at an empty root
  // with zero counts.
  TLog::Clear(false);
}

TLog::~TLog() = default;

void TLog::Format_Line(const std::string& AText, bool AContainer, std::string& ALine) {
  // Only tasks that wait for a status end with "...".
  const char* sEllipsis = AContainer ? "" : "...";
  switch (iDate_Type) {
    case ldtDate:
      ALine = Fmt("[%s] %s", Format_DateTime(FormatSettings().LongTimeFormat, Now()), AText) + sEllipsis;
      break;
    case ldtCCC:
      ALine = Fmt("[%d] %s", Get_CPU_Cycles(), AText) + sEllipsis;
      break;
    default:
      ALine = AText + sEllipsis;
      break;
  }
}

TLog_Task* TLog::New_Task(TLog_Task* AParent, bool AContainer) { return new TLog_Task(AParent, iDate_Type, AContainer); }

void TLog::Update_View() {}

// This replaces the active task's text, so callers must write before the active task changes.
void TLog::Write_Line(const std::string& ALine) { rActive_Task->sText = ALine; }

int32_t TLog::Close_Task(int32_t AStatus, const std::string& AComment) {
  TLog_Task* rTask = rActive_Task;
  if (rTask == Root_Task.get()) throw ERoot_Task_Not_Closable();

  if (!rTask->bContainer) {
    // Status 1 counts an error and 2 a warning, on top of the counts rolled up from closed
    // children. Two warnings and one error show "2 WARNING(S), 1 ERROR(S)"; none at all shows OK.
    if (AStatus == 1) ++rTask->iNb_Errors;
    if (AStatus == 2) ++rTask->iNb_Warnings;
    std::string sStatus;
    if (rTask->iNb_Warnings > 0)
      sStatus = Fmt(bTranslate ? Tr("%d ALERTE(S)") : std::string("%d WARNING(S)"), rTask->iNb_Warnings);
    if (rTask->iNb_Errors > 0) {
      if (!sStatus.empty()) sStatus += ", ";
      sStatus += Fmt(bTranslate ? Tr("%d ERREUR(S)") : std::string("%d ERROR(S)"), rTask->iNb_Errors);
    }
    if (sStatus.empty()) sStatus = bTranslate ? Tr("OK") : std::string("OK");
    // The elapsed time comes first: a wall-clock difference with ':' as separator, or a difference
    // of cycle counts.
    if (iDate_Type == ldtDate) {
      TFormatSettings Settings = FormatSettings();
      Settings.TimeSeparator = ':';
      sStatus = Fmt("%s - %s", Format_DateTime(sLong_Time_Format, Now() - rTask->fFrom, Settings), sStatus);
    } else if (iDate_Type == ldtCCC) {
      sStatus = Fmt("%d - %s", static_cast<int64_t>(static_cast<double>(Get_CPU_Cycles()) - rTask->fFrom), sStatus);
    }
    if (!AComment.empty()) sStatus = Fmt("%s -> %s", sStatus, AComment);
    Write_Line(Fmt("%s [%s]", rTask->sText, sStatus));
  } else if (!AComment.empty()) {
    Write_Line(Fmt("%s [%s]", rTask->sText, AComment));
  }

  Check_Update();
  TLog_Task* rParent = rTask->rParent;
  rParent->iNb_Errors += rTask->iNb_Errors;
  rParent->iNb_Warnings += rTask->iNb_Warnings;
  rActive_Task = rParent;
  // The count is read before Remove frees the task; it covers the task's own errors and its
  // children's.
  const int32_t iResult = rTask->iNb_Errors;
  rParent->OL_Task->Remove(rTask);  // the owning list frees the task
  return iResult;
}

void TLog::Clear(bool AKeep_Current_Tasks) {
  if (AKeep_Current_Tasks) return;
  rActive_Task = Root_Task.get();
  // Frees every open task through the root's owning list.
  Root_Task->OL_Task->Clear();
  Root_Task->iNb_Errors = 0;
  Root_Task->iNb_Warnings = 0;
}

void TLog::Save(const std::string& ADirectory, std::string& AFile_Path) {}
void TLog::Load(const std::string& AFile_Path) {}
void TLog::Assign_Sub_Log(TLog* ALog) {}

void TLog::Add_Task(const std::string& AText, bool AContainer) {
  // The new task joins the active task's owned list and becomes active, so later tasks nest inside
  // it until it closes.
  TLog_Task* rTask = New_Task(rActive_Task, AContainer);
  rActive_Task->OL_Task->Add(rTask);
  rActive_Task = rTask;
  std::string sLine;
  Format_Line(AText, AContainer, sLine);
  Write_Line(sLine);
  Check_Update();
}

void TLog::Add_TaskFmt(std::string_view AFormat, const TVarRecs& AArgs, bool AContainer) {
  Add_Task(Format(AFormat, AArgs), AContainer);
}

void TLog::Add_Comment(const std::string& AText) {
  // A comment is a container that is opened and closed at once, so its line stays as formatted and
  // adds no counts.
  Add_Task(AText, true);
  Set_Task_Ok();
}
void TLog::Add_CommentFmt(std::string_view AFormat, const TVarRecs& AArgs) { Add_Comment(Format(AFormat, AArgs)); }

void TLog::Add_Error(const std::string& AText) {
  Add_Task(AText, false);
  Set_Task_Error(true);
}
void TLog::Add_ErrorFmt(std::string_view AFormat, const TVarRecs& AArgs) { Add_Error(Format(AFormat, AArgs)); }

void TLog::Add_Warning(const std::string& AText) {
  Add_Task(AText, false);
  Set_Task_Warning();
}
void TLog::Add_WarningFmt(std::string_view AFormat, const TVarRecs& AArgs) { Add_Warning(Format(AFormat, AArgs)); }

int32_t TLog::Set_Task_Ok(const std::string& AComment) { return Close_Task(0, AComment); }
int32_t TLog::Set_Task_OkFmt(std::string_view AFormat, const TVarRecs& AArgs) {
  return Set_Task_Ok(Format(AFormat, AArgs));
}

int32_t TLog::Set_Task_Warning(const std::string& AComment) { return Close_Task(2, AComment); }
int32_t TLog::Set_Task_WarningFmt(std::string_view AFormat, const TVarRecs& AArgs) {
  return Set_Task_Warning(Format(AFormat, AArgs));
}

int32_t TLog::Set_Task_Error(bool AKeep_Parents_Open, const std::string& AComment) {
  // At the root nothing is closed and 0 is returned, whereas Close_Task would throw.
  if (rActive_Task == Root_Task.get()) return 0;
  const int32_t iResult = Close_Task(1, AComment);
  // Otherwise every open ancestor is closed as OK. Each already holds the rolled-up error, so with
  // root > A > B, an error on B also shows "1 ERROR(S)" on A.
  if (!AKeep_Parents_Open)
    while (rActive_Task != Root_Task.get()) Close_Task(0, "");
  return iResult;
}
int32_t TLog::Set_Task_ErrorFmt(bool AKeep_Parents_Open, std::string_view AFormat, const TVarRecs& AArgs) {
  return Set_Task_Error(AKeep_Parents_Open, Format(AFormat, AArgs));
}

void TLog::Configure_Automatic_Saving_And_Cleaning(const std::string& ADirectory, double APeriod_Seconds) {
  sDir_Log = ADirectory;
  fPeriod_Log = APeriod_Seconds;
  // The period in seconds is divided by 86400 before it is added to Now().
  fDate_Next_Saving = Now() + fPeriod_Log / cSeconds_Per_Day;
}

void TLog::Set_Nb_Actions_Between_Update(int32_t ANb_Actions) { iNb_Actions_Between_Update = ANb_Actions; }

void TLog::Set_Root_Filename(const std::string& AName) { sRoot_Filename = AName; }

bool TLog::Owns_Active_Task() const { return rActive_Task != Root_Task.get(); }

void TLog::Check_Update() {
  // A period of 0 or less turns saving off; Clear(true) returns at once, so open tasks stay.
  if (fPeriod_Log > 0 && Now() > fDate_Next_Saving) {
    std::string sFile_Path;
    Save(sDir_Log, sFile_Path);
    fDate_Next_Saving = Now() + fPeriod_Log / cSeconds_Per_Day;
    Clear(true);
  }
  // lutAction refreshes every iNb_Actions_Between_Update calls; lutPeriod refreshes once
  // fPeriod_Update has passed since the last refresh.
  if (iUpdate_Type == lutAction) {
    ++iNb_Actions;
    if (iNb_Actions >= iNb_Actions_Between_Update) {
      Update_View();
      iNb_Actions = 0;
    }
  } else if (iUpdate_Type == lutPeriod) {
    const TDateTime fNow = Now();
    if (fNow >= fDate_Next_Update) {
      Update_View();
      fDate_Next_Update = fNow + fPeriod_Update;
    }
  }
}

// ---------------------------------------------------------------------------

ELog::~ELog() = default;

ERoot_Task_Not_Closable::ERoot_Task_Not_Closable()
    : ELog("The root task is not closable. You are trying to close more tasks than you opened!", iEC_ERoot_Task_Not_Closable) {}
ERoot_Task_Not_Closable::~ERoot_Task_Not_Closable() = default;
