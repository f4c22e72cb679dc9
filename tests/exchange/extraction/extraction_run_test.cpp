// The run state of a report and the Excel quick mode's files, on both
// backends and without the office suite.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/log/action_log.h"
#include "exchange/extraction/extraction_run.h"
#include "extraction_run_fixture.h"
#include "lumden/coded_error.h"
#include "lumden/data_reader.h"
#include "lumden/object_lists.h"
#include "platform/text/format.h"

namespace {
namespace fs = std::filesystem;
using namespace extraction_run_fixture;
using object_fixture::iOT_Machine;

// Adds to the database fixture two static helpers that read back what the quick mode wrote: the
// lines of a file and the folder that holds it.
class Extraction_Run : public Extraction_Run_On_Database {
 protected:
  // The lines of a quick-mode file, without their CR LF.
  static std::vector<std::string> Lines_Of(const std::string& APath) {
    std::vector<std::string> v;
    const std::string s = Read_Text(APath);
    // Each line ends in CR LF, so an empty file gives no lines and the final CR LF adds no empty
    // entry.
    for (size_t i = 0; i < s.size();) {
      size_t j = s.find("\r\n", i);
      v.push_back(s.substr(i, j - i));
      i = j + 2;
    }
    return v;
  }
  // Keeps the trailing slash, so a file name can be appended straight on, as sDir + Fmt(...) does
  // below.
  static std::string Folder_Of(const std::string& APath) { return fs::path(APath).parent_path().string() + "/"; }
};

TEST_P(Extraction_Run, BookmarksAreSelectedAndTheUnusableOnesReported) {
  // The document is built without a run of objects, so only the bookmark filtering and its log are
  // under test here.
  auto D = Document("D", iOT_Machine);
  const int32_t b1 = Bookmark(D->ID, atName, 0, "b1");
  Bookmark(D->ID, atNote_Text, 0, "orphan");          // an attribute of notes
  const int32_t b3 = Bookmark(D->ID, atNotes, 9999, "lost");  // no such sub-document
  Load_Structure();
  TE_Extraction* pCached = Get_Extraction(D->ID);
  TStringList Log;
  // Without a selection every bookmark is a candidate: "orphan" is dropped with a warning, while
  // "lost" stays in the filtered list and only logs an error.
  TDonnee_Extraction All(pCached, nullptr, &Log);
  EXPECT_EQ(IDs_Of(All.OL_Bookmark_Filtered.get()), std::vector<int32_t>({b1, b3}));
  // Only b1 links to an attribute, and the missing sub-document 9999 leaves no linked document.
  EXPECT_EQ(All.OL_Attribute_Link->Count(), 1);
  EXPECT_EQ(All.OL_Extraction_Document_Linked->Count(), 0);
  ASSERT_EQ(Log.Count(), 2);
  EXPECT_EQ(Log[0], "Attention : la Caractéristique associée à la balise orphan n'a pas été trouvée.");
  EXPECT_EQ(Log[1], "Erreur : la Balise lost fait référence à un Document d'Extraction inexistant (ID=9999)");

  TObjectList Selection(false);
  // Added third bookmark first, then the first one, so that the sort of the selection shows in the
  // next checks.
  Selection.Add(pCached->Get_OL_Bookmark()->Items(2));
  Selection.Add(pCached->Get_OL_Bookmark()->Items(0));
  TDonnee_Extraction Selected(pCached, &Selection, nullptr);
  EXPECT_EQ(IDs_Of(Selected.OL_Bookmark_Filtered.get()), std::vector<int32_t>({b1, b3}));
  EXPECT_EQ(IDs_Of(&Selection), std::vector<int32_t>({b1, b3}));  // sorted by key in place
  // An empty selection differs from nullptr: it keeps no bookmark at all.
  TObjectList None(false);
  TDonnee_Extraction Nothing(pCached, &None, nullptr);
  EXPECT_EQ(Nothing.OL_Bookmark_Filtered->Count(), 0);
  // A null document fails with coded error 3341, the same code the run itself gives further down.
  EXPECT_EQ(Code_Of([] { TDonnee_Extraction(nullptr, nullptr, nullptr); }), 3341);
}

TEST_P(Extraction_Run, ValuesAreReadOnceAndSubDocumentsNestOnlyWithLinkedObjects) {
  TReport R = Machines_Report();
  // A second nested placement that no machine's links reach, so the count of nested data stays at
  // the one for atNotes.
  Place(R.ID_Machines, atOther_Notes, 0, 8, R.ID_Notes);  // no machine has such links
  Load_Structure();
  // Counts the statements Initialize_Data sends; equal counts for one object and for three show
  // the values are read in a fixed number of statements, not one per object.
  auto Statements_For = [&](std::initializer_list<int32_t> AIDs) {
    auto Objects_Run = Objects(AIDs);
    const int64_t iBefore = Statements();
    TDonnee_Extraction Run(Get_Extraction(R.ID_Machines), nullptr, nullptr);
    Run.Initialize_Data(Objects_Run.get());
    const int64_t iStatements = Statements() - iBefore;
    EXPECT_EQ(Run.OL_Data_Extraction_Document_Linked->Count(), 1);
    EXPECT_EQ(IDs_Of(Run.OL_Object_Linked.get()), std::vector<int32_t>({iN1, iN2}));
    return iStatements;
  };
  EXPECT_EQ(Statements_For({iM1}), Statements_For({iM1, iM2, iFolder}));

  // IDs are given as strings here; neither M2 nor the folder has linked notes, so nothing nests.
  auto IDs = List_Of({std::to_string(iM2), std::to_string(iFolder)});
  TDonnee_Extraction Without_Links(Get_Extraction(R.ID_Machines), nullptr, nullptr);
  Without_Links.Initialize_Data(IDs.get());
  EXPECT_EQ(IDs_Of(Without_Links.OL_Object.get()), std::vector<int32_t>({iFolder, iM2}));  // by name
  EXPECT_EQ(Without_Links.OL_Data_Extraction_Document_Linked->Count(), 0);
  TDonnee_Extraction Empty(Get_Extraction(R.ID_Machines), nullptr, nullptr);
  TStringList No_IDs;
  // An empty ID list leaves OL_Object null rather than empty.
  Empty.Initialize_Data(&No_IDs);
  EXPECT_EQ(Empty.OL_Object, nullptr);
}

TEST_P(Extraction_Run, QuickModeLinesPlaceEveryValueAndSubDocumentInstance) {
  TReport R = Machines_Report();
  auto Run_Objects = Objects({iM1, iM2, iFolder});
  // Nested run states keep the selection too: the host selects among the
  // bookmarks of the document and of its sub-documents.
  auto* pAll = new TObjectList(false);
  // The unique_ptr owns the list, and the raw pointer is handed to the run state as its selection.
  std::unique_ptr<TObjectList> All(pAll);
  Load_Total_Bookmarks(R.ID_Machines, pAll);
  TDonnee_Extraction Run(Get_Extraction(R.ID_Machines), pAll, nullptr);
  Run.Initialize_Data(Run_Objects.get());
  const std::string sTemplates = Write_Excel_Quick_Mode_Files(Run, Run_Objects.get(), false, 0);
  const std::string sDir = Folder_Of(sTemplates);
  EXPECT_NE(sDir.find("/Report_Files_"), std::string::npos);
  const std::string sMass = Get_Data(Run.OL_Data.get(), atMass, iM1, true)->ToString(false, false, nullptr);
  // Fields are an eight-digit file index, sheet, row, column and value; line breaks become <br>,
  // several values join with |, and a sub-document line has an empty value and two more fields.
  EXPECT_EQ(Lines_Of(sDir + Fmt("Data_%d_1.tsv", R.ID_Machines)),
            std::vector<std::string>({"00000001\tData\t1\t1\tMachine", "00000001\tData\t2\t1\tM1",
                                      "00000001\tData\t2\t2\tPompe<br>bleue", "00000001\tData\t2\t3\t" + sMass,
                                      Fmt("00000001\tData\t2\t10\t\t2\t%d", R.ID_Notes),
                                      "00000001\tData\t2\t5\tt1|t2", "00000001\tData\t2\t6\tN1|N2",
                                      "00000001\tData\t3\t1\tM2", "00000001\tData\t3\t2\tVanne",
                                      "00000001\tData\t4\t1\tF"}));
  // The notes' file takes index 2, and each linked note fills its own row.
  EXPECT_EQ(Lines_Of(sDir + Fmt("Data_%d_1.tsv", R.ID_Notes)),
            std::vector<std::string>({"00000002\tNotes\t1\t1\tN1", "00000002\tNotes\t1\t2\tt1",
                                      "00000002\tNotes\t2\t1\tN2", "00000002\tNotes\t2\t2\tt2"}));
  // Each template line holds the extraction ID, the template path, the number of data files and
  // the sheet.
  EXPECT_EQ(Lines_Of(sTemplates),
            std::vector<std::string>({Fmt("%d\t%s\t1\tData", R.ID_Machines, (CR_Extractions() / "machines.xlt").string()),
                                      Fmt("%d\t%s\t1\tNotes", R.ID_Notes, (CR_Extractions() / "notes.xlt").string())}));
  // A second run takes a folder of its own.
  EXPECT_NE(Folder_Of(Write_Excel_Quick_Mode_Files(Run, Run_Objects.get(), false, 0)), sDir);
}

TEST_P(Extraction_Run, QuickModeAlongARowAndLinesLeftOut) {
  TReport R = Machines_Report();
  TE_Extraction* pMachines = Get_Extraction(R.ID_Machines);
  // Filling along a row: each object takes the next column in the given order M2, M1, and only the
  // selected name bookmark, moved to row 7, is written.
  pMachines->bFill_In_Column = false;
  for (TObject* p : *pMachines->Get_OL_Bookmark()) static_cast<TE_Bookmark*>(p)->iRow = 7;
  auto Run_Objects = Objects({iM2, iM1});
  TObjectList Name_Only(false);
  Name_Only.Add(Get_Object_In_OL(pMachines->Get_OL_Bookmark(), R.b_Name, false));
  TDonnee_Extraction Run(pMachines, &Name_Only, nullptr);
  Run.Initialize_Data(Run_Objects.get());
  const std::string sTemplates = Write_Excel_Quick_Mode_Files(Run, Run_Objects.get(), false, 0);
  EXPECT_EQ(Lines_Of(Folder_Of(sTemplates) + Fmt("Data_%d_1.tsv", R.ID_Machines)),
            std::vector<std::string>({"00000001\tData\t1\t1\tMachine", "00000001\tData\t2\t1\tM2",
                                      "00000001\tData\t7\t1\tVanne", "00000001\tData\t2\t2\tM1",
                                      "00000001\tData\t7\t2\tPompe<br>bleue"}));

  struct TCase {
    std::string sSheet;
    int32_t iRow, iCol;
    std::string sValue;
    int32_t iSub;
  };
  // Each case lacks one of sheet, row, column or value with no sub-document, and none of them adds
  // a line.
  for (const TCase& c : std::vector<TCase>{{"", 1, 1, "x", 0}, {"S", 0, 1, "x", 0}, {"S", 1, 0, "x", 0},
                                           {"S", 1, 1, "", 0}}) {
    Run.SL_EXCEL_Quick_Mode->Clear();
    Run.Update_Excel_Quick_Mode(1, c.sSheet, c.iRow, c.iCol, c.sValue, c.iSub, 5);
    EXPECT_EQ(Run.SL_EXCEL_Quick_Mode->Count(), 0) << c.sSheet << c.iRow << c.iCol << c.sValue;
  }
  // Tab, backslash, CR and LF are escaped; with iSub 0 the line has five fields.
  Run.Update_Excel_Quick_Mode(7, "S", 3, 4, "a\tb\\c\r\n", 0, 0);
  // An index wider than eight digits is written whole, and an empty value is kept when a
  // sub-document is given.
  Run.Update_Excel_Quick_Mode(123456789, "S", 3, 4, "", 12, 5);
  EXPECT_EQ(Run.SL_EXCEL_Quick_Mode->Delimited_Text("|"), "00000007\tS\t3\t4\ta\\tb\\\\c\\r\\n|123456789\tS\t3\t4\t\t12\t5");
}

TEST_P(Extraction_Run, DataFilesHoldAtMostSixtyThousandLines) {
  TReport R = Machines_Report();
  TDonnee_Extraction Run(Get_Extraction(R.ID_Machines), nullptr, nullptr);
  const std::string sDir = Create_Report_Folder();
  auto Index_Count = [&](int ALines) {
    Run.SL_EXCEL_Quick_Mode->Clear();
    for (int i = 0; i < ALines; ++i) Run.Update_Excel_Quick_Mode(1, "S", 1, 1, "v", 0, 0);
    // Old data files are removed, so the existence check below reflects only this write.
    for (int k = 1; k <= 2; ++k) fs::remove(sDir + Fmt("Data_%d_%d.tsv", R.ID_Machines, k));
    TStringList Templates;
    Run.Write_Excel_Quick_Files(Templates, sDir);
    EXPECT_EQ(Templates.Count(), 1);
    // Reads the third of the four tab-separated fields: the number of data files.
    return Templates[0].substr(Templates[0].rfind('\t', Templates[0].rfind('\t') - 1) + 1, 1);
  };
  // No lines still writes an empty first file; 60000 lines fit in one file; 60001 spill the last
  // line into a second file.
  EXPECT_EQ(Index_Count(0), "1");
  EXPECT_EQ(Read_Text(sDir + Fmt("Data_%d_1.tsv", R.ID_Machines)), "");
  EXPECT_EQ(Index_Count(60000), "1");
  EXPECT_FALSE(fs::exists(sDir + Fmt("Data_%d_2.tsv", R.ID_Machines)));
  EXPECT_EQ(Index_Count(60001), "2");
  EXPECT_EQ(Lines_Of(sDir + Fmt("Data_%d_2.tsv", R.ID_Machines)), std::vector<std::string>({"00000001\tS\t1\t1\tv"}));
}

TEST_P(Extraction_Run, QuickModeNeedsASelectionWithoutFiles) {
  TReport R = Machines_Report();
  const int32_t iFile = Place(R.ID_Machines, atFile, 0, 9);
  Load_Structure();
  TObjectList Selection(false);
  // No selection rules the quick mode out, while an empty one allows it; only adding the file
  // bookmark rules it out again.
  EXPECT_FALSE(Quick_Mode_Possible(nullptr));
  EXPECT_TRUE(Quick_Mode_Possible(&Selection));
  for (TObject* p : *Get_Extraction(R.ID_Machines)->Get_OL_Bookmark())
    if (static_cast<TE_Bookmark*>(p)->ID != iFile) Selection.Add(p);
  EXPECT_TRUE(Quick_Mode_Possible(&Selection));
  Selection.Add(Get_Object_In_OL(Get_Extraction(R.ID_Machines)->Get_OL_Bookmark(), iFile, false));
  EXPECT_FALSE(Quick_Mode_Possible(&Selection));
}

TEST_P(Extraction_Run, ARunWithoutObjectsStartsNothingAndOneWithObjectsIsLogged) {
  Write_Usage_Log();
  auto D = Document("Word", iOT_Machine);
  Load_Structure();
  // Application starts non-empty, so Is_Empty below shows that the runs cleared it.
  Variant Application(int32_t(1));
  TObjectList No_Objects(false);
  TStringList No_IDs;
  Extract_Objects(Application, Get_Extraction(D->ID), nullptr, nullptr, nullptr, false, 0, false, nullptr, "");
  // Runs with no object list, or with empty lists, start nothing and log no action.
  Extract_Objects(Application, Get_Extraction(D->ID), nullptr, &No_Objects, &No_IDs, false, 0, false, nullptr, "");
  EXPECT_TRUE(Application.Is_Empty());
  EXPECT_EQ(Count("MD_Action"), 0);
  EXPECT_EQ(Code_Of([&] {
              Extract_Objects(Application, nullptr, nullptr, &No_Objects, nullptr, false, 0, false, nullptr, "");
            }),
            3341);

  // This installation has no office plug-in: the run stops at the start of the suite.
  auto IDs = List_Of({std::to_string(iM1)});
  // Code 64 is the failure to start the suite; the action of type 8 for the document has already
  // been logged by then.
  EXPECT_EQ(Code_Of([&] {
              Extract_Objects(Application, Get_Extraction(D->ID), nullptr, nullptr, IDs.get(), false, 0, false,
                              nullptr, "");
            }),
            64);
  EXPECT_EQ(Count("MD_Action", "iType = 8 AND ID_Object = " + std::to_string(D->ID)), 1);
  EXPECT_TRUE(Application.Is_Empty());
}

LUMDEN_ON_BOTH_BACKENDS(Extraction_Run);
}  // namespace
