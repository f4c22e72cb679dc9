// Scheduled tasks: loaded by type, made, read from XML, deleted, and executed
// for a business group or an exportation, with and without a log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "exportations_fixture.h"
#include "foundation/helpers/task_log.h"
#include "lumden/structure_cache.h"
#include "lumden/users.h"
#include "structure/upward_calls.h"
#include "structure/users/tasks.h"
#include "support/temp_folder.h"

namespace {
using namespace exportations_fixture;
using object_fixture::S;

// The lines a log writes, in order.
class TRecording_Log : public TLog {
 public:
  // Lines starts empty and collects each line the base log is asked to write.
  TRecording_Log() : TLog(ldtNone, false) {}
  // The base handling runs first, then the line is kept in order, so tests can check both the text
  // and the count of lines.
  void Write_Line(const std::string& ALine) override {
    TLog::Write_Line(ALine);
    Lines.push_back(ALine);
  }
  // Substring match over every recorded line: true as soon as any line contains AText; an empty
  // log always gives false.
  bool Wrote(const std::string& AText) const {
    for (const std::string& s : Lines)
      if (s.find(AText) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> Lines;
};

class Tasks : public Exportations_On_Database {
 protected:
  // AID_Owner goes to ID_Exportation only for exportation tasks and to ID_Users_Group only for
  // business group tasks; any other type ignores it. The ID returned after Write is the one the
  // deletion tests use.
  static int32_t Stored_Task(TTask_Type AType, const std::string& AName, int32_t AID_Owner = 0) {
    std::unique_ptr<TS_Task> Task(Create_Task(AType));
    Task->sName = AName;
    if (AType == ttExportation) Task->ID_Exportation = AID_Owner;
    if (AType == ttBusiness_Users_Group) Task->ID_Users_Group = AID_Owner;
    Task->Write();
    return Task->ID;
  }
  // Only the names are kept, in the list's order, so comparisons check order as well as
  // membership.
  static std::vector<std::string> Names(TTask_Types ATypes) {
    std::unique_ptr<TObjectList> List(Create_OL_Task(ATypes));
    std::vector<std::string> vNames;
    for (TObject* p : *List) vNames.push_back(static_cast<TS_Task*>(p)->sName);
    return vNames;
  }
  // The group iGroup_B made a business group, the cache reloaded, and its
  // rights refresh counted instead of walking its links.
  int* Business_Group_B() {
    // The type is changed straight in the database, so the groups cache must be reloaded before
    // the group is seen as a business group.
    Execute("UPDATE RM_Users_Group SET iType = 2 WHERE ID_RM_Users_Group = " + S(object_fixture::iGroup_B));
    Load_Users_Groups();
    // Each rights refresh bumps the fixture's counter and returns an empty reach; the returned
    // pointer stays valid while the fixture lives.
    Structure_Upward_Calls().Reach_Business_Objects = [this](TRM_Users_Group&) {
      ++iRefreshes;
      return TBusiness_Reach();
    };
    return &iRefreshes;
  }
  int iRefreshes = 0;
};

// Shifts 1 left by the type's value, so each type owns one bit of the mask.
constexpr TTask_Types Bit(TTask_Type AType) { return TTask_Types{1} << AType; }

TEST_P(Tasks, LoadedByTypeInTheOrderOfTheirIdentifiers) {
  // A freshly made task: a period of 86400 seconds (one day), enabled, with an add pending.
  std::unique_ptr<TS_Task> Made(Create_Task(ttExportation));
  EXPECT_EQ(Made->iType, ttExportation);
  EXPECT_EQ(Made->fPeriod, 86400.0);
  EXPECT_TRUE(Made->bEnabled);
  EXPECT_EQ(Made->iAction, dbaAdd);
  // Stored out of type order, so the results show that loading follows identifier order rather
  // than grouping by type.
  Stored_Task(ttExportation, "E1", 7);
  Stored_Task(ttBusiness_Users_Group, "G1", 10);
  Stored_Task(ttNone, "N1");
  Stored_Task(ttExportation, "E2", 8);
  struct TCase {
    TTask_Types Types;
    std::vector<std::string> Expected;
  };
  // A zero mask returns every task; bit 7 matches none of the stored types and gives an empty
  // list.
  const std::vector<TCase> Cases = {
      {Bit(ttExportation), {"E1", "E2"}},
      {0, {"E1", "G1", "N1", "E2"}},
      {Bit(ttNone) | Bit(ttBusiness_Users_Group), {"G1", "N1"}},
      {Bit(ttBusiness_Users_Group) | Bit(ttExportation), {"E1", "G1", "E2"}},
      {TTask_Types{1} << 7, {}},
  };
  for (const TCase& C : Cases) EXPECT_EQ(Names(C.Types), C.Expected) << "types " << C.Types;
  // A loaded task reads back its owner and has no pending action, unlike a freshly made one, which
  // has dbaAdd.
  std::unique_ptr<TObjectList> List(Create_OL_Task(Bit(ttExportation)));
  auto* pFirst = static_cast<TS_Task*>(List->Items(0));
  EXPECT_EQ(pFirst->ID_Exportation, 7);
  EXPECT_EQ(pFirst->iAction, dbaNone);
}

TEST_P(Tasks, TheGroupsCacheGivesEachBusinessTaskToItsGroup) {
  Business_Group_B();
  Stored_Task(ttBusiness_Users_Group, "Droits B", object_fixture::iGroup_B);
  Stored_Task(ttBusiness_Users_Group, "Droits d'un autre", object_fixture::iGroup_Other);
  // The tasks are stored after the first reload, so a second load is needed before the cache can
  // attach them to their groups.
  Load_Users_Groups();
  TRM_Users_Group* pGroup = Get_Users_Group(object_fixture::iGroup_B);
  ASSERT_NE(pGroup, nullptr);
  EXPECT_TRUE(pGroup->Get_Task_Enabled());
  EXPECT_EQ(pGroup->Get_Task()->sName, "Droits B");
  EXPECT_FALSE(Get_Users_Group(object_fixture::iGroup_A)->Get_Task_Enabled());
}

TEST_P(Tasks, AbsentEnabledFlagReadsDisabledAndDeletionOnlyTouchesSavedTasks) {
  // The XML has no enabled attribute, so the task reads as disabled, whereas a made task defaults
  // to enabled.
  std::unique_ptr<TObject> pObject(Create_Object_From_XML("<Tsk ID=\"4\" iType=\"2\" ID_Export=\"9\"/>", ""));
  auto* pRead = dynamic_cast<TS_Task*>(pObject.get());
  ASSERT_NE(pRead, nullptr);
  EXPECT_FALSE(pRead->bEnabled);
  EXPECT_EQ(pRead->ID_Exportation, 9);

  const int32_t iKept = Stored_Task(ttExportation, "Gardée", 3);
  // A task that was never saved has nothing to delete: writing it with dbaDel neither throws nor
  // removes the stored task.
  std::unique_ptr<TS_Task> Unsaved(Create_Task(ttExportation));
  Unsaved->Set_Action(dbaDel);
  EXPECT_NO_THROW(Unsaved->Write());
  EXPECT_EQ(Count("S_Task"), 1);
  // Deleting with the exportation kind and a task's identifier raises 3333 and keeps the row; only
  // iTD_Task removes it.
  EXPECT_EQ(Error_Code_Of([&] { Delete_Task(iTD_Exportation, iKept); }), 3333);
  EXPECT_EQ(Count("S_Task"), 1);
  Delete_Task(iTD_Task, iKept);
  EXPECT_EQ(Count("S_Task"), 0);
}

TEST_P(Tasks, AMissingOwnerRaisesItsError) {
  struct TCase {
    TTask_Type iType;
    int32_t iOwner;
    int iCode;
  };
  // Owner 4242 is unknown, so the exportation task raises 3362 and the business group task raises
  // 3361. Both owner fields are set so that each type finds its own.
  for (const TCase& C : std::vector<TCase>{{ttExportation, 4242, 3362}, {ttBusiness_Users_Group, 4242, 3361}}) {
    std::unique_ptr<TS_Task> Task(Create_Task(C.iType));
    Task->ID_Exportation = Task->ID_Users_Group = C.iOwner;
    EXPECT_EQ(Error_Code_Of([&] { Task->Execute(nullptr); }), C.iCode) << int(C.iType);
  }
  // A stored exportation, then deleted: its task no longer finds it.
  auto E = New_Exportation("Partie");
  E->Set_Task_Enabled(true);
  E->Write();
  Load_Structure();
  ASSERT_NE(Get_Exportation(E->ID), nullptr);
  // A copy is kept so the task outlives the cached exportation that the deletion and reload
  // remove; running it afterwards raises 3362, as for an unknown owner.
  std::unique_ptr<TS_Task> Task(static_cast<TS_Task*>(Get_Exportation(E->ID)->Get_Task()->Copy()));
  Get_Exportation(E->ID)->Set_Action(dbaDel);
  Get_Exportation(E->ID)->Write();
  Load_Structure();
  EXPECT_EQ(Error_Code_Of([&] { Task->Execute(nullptr); }), 3362);
}

TEST_P(Tasks, ABusinessGroupsTaskRefreshesItsRightsInsideItsLogTasks) {
  int* pRefreshes = Business_Group_B();
  std::unique_ptr<TS_Task> Task(Create_Task(ttBusiness_Users_Group));
  Task->sName = "Nuit";
  Task->ID_Users_Group = object_fixture::iGroup_B;
  // Kept to show that Execute leaves the next execution date unchanged.
  const TDateTime fNext = Task->fDate_Next_Execution;
  Task->Execute(nullptr);
  EXPECT_EQ(*pRefreshes, 1);
  TRecording_Log Log;
  Task->Execute(&Log);
  EXPECT_EQ(*pRefreshes, 2);
  EXPECT_TRUE(Log.Wrote("Executing the task \"Nuit\"")) << testing::PrintToString(Log.Lines);
  EXPECT_TRUE(Log.Wrote("Defining the rights")) << testing::PrintToString(Log.Lines);
  // The active task being back at the root means that every task the run opened was closed.
  EXPECT_EQ(Log.rActive_Task, Log.Root_Task.get()) << "both tasks closed";
  EXPECT_EQ(Log.Root_Task->iNb_Errors, 0);
  EXPECT_EQ(Task->fDate_Next_Execution, fNext) << "the scheduling host advances it";
  // A standard group cannot be refreshed: the error leaves the log's tasks open.
  Execute("UPDATE RM_Users_Group SET iType = 0 WHERE ID_RM_Users_Group = " + S(object_fixture::iGroup_B));
  // With type 0 the reloaded group is standard, so the refresh raises 3358 and the log's active
  // task stays on the rights step.
  Load_Users_Groups();
  TRecording_Log Failed;
  EXPECT_EQ(Error_Code_Of([&] { Task->Execute(&Failed); }), 3358);
  ASSERT_NE(Failed.rActive_Task, Failed.Root_Task.get());
  EXPECT_NE(Failed.rActive_Task->sText.find("Defining the rights"), std::string::npos);
}

TEST_P(Tasks, AnExportationsTaskRunsTheExportationAndATaskOfNoTypeDoesNothing) {
  // A hidden text exportation into a folder that cannot be made (a file is
  // in the way).
  TTemp_Folder Out{"tasks"};
  // A plain file named blocker makes any folder path under it impossible to create.
  std::ofstream(Out.Path() + "/blocker") << "x";
  auto E = New_Exportation("Hebdomadaire");
  E->iType = extText;
  E->bVisible = false;
  E->bZip = false;
  E->bInclude_Date = false;
  // With no zip and no date, the run's file is expected as Export.csv directly in sDir.
  E->sDir = Out.Path() + "/blocker/out";
  E->Set_Task_Enabled(true);
  E->Write();
  Load_Structure();
  TE_Exportation* pCached = Get_Exportation(E->ID);
  ASSERT_NE(pCached, nullptr);
  ASSERT_EQ(pCached->Get_Task()->ID_Exportation, E->ID);
  // The run's coded error reaches the caller, inside the opened log tasks.
  TRecording_Log Log;
  // The coded error leaves Execute, and the log's active task stays below the root.
  EXPECT_THROW(pCached->Get_Task()->Execute(&Log), ECoded_Error);
  EXPECT_TRUE(Log.Wrote("Executing the Exportation")) << testing::PrintToString(Log.Lines);
  EXPECT_NE(Log.rActive_Task, Log.Root_Task.get());
  // Into a folder that can be made, the run writes its file.
  pCached->sDir = Out.Path() + "/out";
  TRecording_Log Done;
  EXPECT_NO_THROW(pCached->Get_Task()->Execute(&Done));
  EXPECT_TRUE(std::filesystem::exists(Out.Path() + "/out/Export.csv"));
  EXPECT_EQ(Done.rActive_Task, Done.Root_Task.get());

  // A task of no type only opens and closes its log task, which gives exactly two lines, and it
  // does not throw.
  std::unique_ptr<TS_Task> Nothing(Create_Task(ttNone));
  TRecording_Log Quiet;
  EXPECT_NO_THROW(Nothing->Execute(&Quiet));
  EXPECT_EQ(Quiet.rActive_Task, Quiet.Root_Task.get());
  EXPECT_EQ(Quiet.Lines.size(), 2u) << "opened and closed";
}

LUMDEN_ON_BOTH_BACKENDS(Tasks);
}  // namespace
