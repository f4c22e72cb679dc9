// Documents and bookmarks: writes, templates, deletions, the cache's section
// and the exported lookups.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "extraction_fixture.h"
#include "lumden/coded_error.h"
#include "structure/upward_calls.h"

namespace {
namespace fs = std::filesystem;
using namespace extraction_fixture;
using object_fixture::iOT_Machine;
using object_fixture::iOT_Note;
using object_fixture::iOT_Secret;

// Gives the parametrized tests below a suite name of their own for the macro at the end of the
// file; all set-up is inherited from Extraction_On_Database.
class Extraction_Documents : public Extraction_On_Database {};

// Sets every stored column of a document to a distinct value, adds one bookmark, reloads the
// structure and checks each value on the cached copy, so a column that is lost or swapped on the
// way shows up.
TEST_P(Extraction_Documents, EveryColumnAndBookmarkComesBackThroughTheStructureLoad) {
  auto Linked = Document("Linked", iOT_Note);
  TE_Extraction D;
  D.sName = "Fiche";
  D.sPath_File = "fiche.xls";
  D.iExtraction_Type = etExcel;
  D.bFill_In_Column = true;
  // Each line sets one bookmark name with its row and column. The values 1 to 10 are all distinct,
  // so the vector comparison further down catches a row and column that come back swapped.
  D.sBookmark_OT = "OT", D.iRow_OT = 1, D.iCol_OT = 2;
  D.sBookmark_Object = "Obj", D.iRow_Object = 3, D.iCol_Object = 4;
  D.sBookmark_Author = "Aut", D.iRow_Author = 5, D.iCol_Author = 6;
  D.sBookmark_Date = "Dat", D.iRow_Date = 7, D.iCol_Date = 8;
  D.sBookmark_RL = "RL", D.iRow_RL = 9, D.iCol_RL = 10;
  D.ID_OT = iOT_Machine;
  D.ID_Attribute_Report = atPower;
  D.iOrder = 4;
  D.bVisible = false;
  D.ID_S_Object_Model = 77;
  // pNew is kept so the key handed to it by the document's write, and its own write, can be
  // checked afterwards.
  auto* pNew = new TE_Bookmark();
  pNew->sName = "Nom";
  pNew->ID_Attribute = atName;
  pNew->iRow = 11;
  pNew->iCol = 12;
  pNew->ID_Extraction_Lkd = Linked->ID;
  D.OL_Bookmark->Add(pNew);
  D.Write();
  ASSERT_GT(D.ID, 0);
  // A successful insertion leaves the action at dbaNone.
  EXPECT_EQ(D.Get_Action(), dbaNone);
  // The document's write gives its bookmarks its key; their own write follows.
  EXPECT_EQ(pNew->ID_Extraction, D.ID);
  pNew->Write();
  // This second bookmark is written straight to the database and exists only so that the reload
  // can be seen to filter it out.
  Bookmark(D.ID, atHidden);  // an attribute the user may not read
  EXPECT_EQ(Count("E_Extraction", "ID_S_Object_Model IS NULL"), 1);  // the linked one

  Load_Structure();
  // p comes from the reloaded cache, not from D, so every check below reads what the load
  // produced.
  TE_Extraction* p = Get_Extraction(D.ID);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Get_Action(), dbaNone);
  EXPECT_EQ(p->TD, iTD_Extraction_Model);
  EXPECT_EQ(p->sName, "Fiche");
  EXPECT_EQ(p->Get_Filename(), "fiche.xls");
  EXPECT_EQ(p->Get_Extraction_Type(), etExcel);
  EXPECT_TRUE(p->Get_Fill_In_Column());
  EXPECT_EQ(std::vector<std::string>({p->sBookmark_OT, p->sBookmark_Object, p->sBookmark_Author, p->sBookmark_Date,
                                      p->sBookmark_RL}),
            std::vector<std::string>({"OT", "Obj", "Aut", "Dat", "RL"}));
  EXPECT_EQ(std::vector<int32_t>({p->iRow_OT, p->iCol_OT, p->iRow_Object, p->iCol_Object, p->iRow_Author,
                                  p->iCol_Author, p->iRow_Date, p->iCol_Date, p->iRow_RL, p->iCol_RL}),
            std::vector<int32_t>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(p->Get_ID_OT(), iOT_Machine);
  EXPECT_EQ(p->Get_ID_Attribute_Report(), atPower);
  EXPECT_EQ(p->iOrder, 4);
  EXPECT_FALSE(p->Get_Visible());
  EXPECT_EQ(p->Get_ID_Library_Model(), 77);
  ASSERT_EQ(p->Get_OL_Bookmark()->Count(), 1);  // the hidden attribute's is not loaded
  auto* pB = static_cast<TE_Bookmark*>(p->Get_OL_Bookmark()->Items(0));
  EXPECT_EQ(pB->TD, iTD_Tag);
  EXPECT_EQ(pB->sName, "Nom");
  EXPECT_EQ(pB->ID_Extraction, D.ID);
  EXPECT_EQ(pB->ID_Attribute, atName);
  EXPECT_EQ(pB->iRow, 11);
  EXPECT_EQ(pB->iCol, 12);
  EXPECT_EQ(pB->ID_Extraction_Lkd, Linked->ID);
  // bParent was never set above; it is true only as the load sets it.
  EXPECT_TRUE(pB->bParent);
  // A copy holds copies of the bookmarks.
  std::unique_ptr<TE_Extraction> Copy(static_cast<TE_Extraction*>(p->Copy()));
  ASSERT_EQ(Copy->OL_Bookmark->Count(), 1);
  // Different pointers with equal names show that the copy's bookmarks are new objects and not the
  // loaded ones.
  EXPECT_NE(Copy->OL_Bookmark->Items(0), pB);
  EXPECT_EQ(static_cast<TE_Bookmark*>(Copy->OL_Bookmark->Items(0))->sName, "Nom");

  // Without the extraction function right no document is loaded.
  Grant_Extraction_Right(false);
  // Once the right is revoked, the reload keeps no document, so both the lookup by ID and the
  // per-type check fail.
  Load_Structure();
  EXPECT_EQ(Get_Extraction(D.ID), nullptr);
  EXPECT_FALSE(Get_Extraction_Possible(iOT_Machine));
}

TEST_P(Extraction_Documents, TemplatesAreCheckedCopiedAndStoredByName) {
  const fs::path sElsewhere = sRoot / "elsewhere";
  Write_File(sElsewhere / "a.xls", "A");
  Write_File(sElsewhere / "b.xls", "B");
  // The folder already holds an "old" a.xls, so the first case has to overwrite it, which the read
  // at the end checks.
  Write_File(CR_Extractions() / "a.xls", "old");
  struct TCase {
    std::string sPath;
    int32_t iModel;
    std::string sStored;
    bool bCopied;
  } Cases[] = {
      {(sElsewhere / "a.xls").string(), 0, "a.xls", true},               // copied over the former file
      {"bare.xls", 0, "bare.xls", false},                               // stored unchecked
      {(sElsewhere / "sub" / ".." / "b.xls").string(), 0, "b.xls", true},  // folded before the check
      {(sElsewhere / "model.xls").string(), 0, "", false},              // missing: nothing written
  };
  // Each case gives a path, a model ID, the name expected in the row and whether the file ends up
  // in the extractions folder. An empty expected name means the write must fail with code 1 and
  // leave the action at dbaAdd.
  for (const TCase& C : Cases) {
    TE_Extraction D;
    D.sPath_File = C.sPath;
    D.ID_OT = iOT_Machine;
    D.ID_S_Object_Model = C.iModel;
    if (C.sStored.empty()) {
      EXPECT_EQ(Code_Of([&] { D.Write(); }), 1) << C.sPath;
      EXPECT_EQ(D.Get_Action(), dbaAdd);
      continue;
    }
    D.Write();
    EXPECT_EQ(D.sPath_File, C.sStored) << C.sPath;
    EXPECT_EQ(Count("E_Extraction", "sFileName = '" + C.sStored + "'"), 1) << C.sPath;
    EXPECT_EQ(fs::exists(CR_Extractions() / C.sStored), C.bCopied) << C.sPath;
  }
  // Three of the four cases write a row; the missing template writes none.
  EXPECT_EQ(Count("E_Extraction"), 3);
  // Reading "A" shows that the first case's copy replaced the former content.
  std::ifstream In(CR_Extractions() / "a.xls");
  std::string sText;
  In >> sText;
  EXPECT_EQ(sText, "A");

  // A model object's template is checked, not copied; a modification with a
  // folder is taken as an insertion is.
  Write_File(sElsewhere / "m.xls", "M");
  TE_Extraction M;
  M.sPath_File = (sElsewhere / "m.xls").string();
  M.ID_OT = iOT_Machine;
  // A nonzero model ID stores the bare name but leaves the folder without the file.
  M.ID_S_Object_Model = 12;
  M.Write();
  EXPECT_EQ(M.sPath_File, "m.xls");
  EXPECT_FALSE(fs::exists(CR_Extractions() / "m.xls"));
  // With the model cleared and the action set to dbaModif, the same path is copied as it would be
  // on an insertion.
  M.ID_S_Object_Model = 0;
  M.sPath_File = (sElsewhere / "m.xls").string();
  M.Set_Action(dbaModif);
  M.Write();
  EXPECT_EQ(M.sPath_File, "m.xls");
  EXPECT_TRUE(fs::exists(CR_Extractions() / "m.xls"));
  EXPECT_EQ(Count("E_Extraction", "sFileName = 'm.xls' AND ID_S_Object_Model IS NULL"), 1);

  // A stored name reaches the folder only as one component.
  EXPECT_EQ(Extraction_Template_Path("m.xls"), (CR_Extractions() / "m.xls").string());
  // A parent reference, either separator, ".." alone and an empty name are each refused with code
  // 1.
  for (const char* sBad : {"../x.xls", "a/b.xls", "a\\b.xls", "..", ""})
    EXPECT_EQ(Code_Of([&] { Extraction_Template_Path(sBad); }), 1) << sBad;
}

TEST_P(Extraction_Documents, DeletionsClearLinksFirstAndCheckTheirCodes) {
  auto Machine_A = Document("MA", iOT_Machine);
  auto Machine_B = Document("MB", iOT_Machine);
  auto Note = Document("N", iOT_Note);
  // The note's bookmark points at Machine_A. When the machine documents are deleted, its link is
  // expected to be cleared while the bookmark stays.
  const int32_t iTo_A = Bookmark(Note->ID, atName, Machine_A->ID);
  Bookmark(Machine_B->ID, atPower, Note->ID);
  Bookmark(Machine_A->ID, atPower);

  // Through the structure layer's entry, as an object type's deletion does.
  Structure_Upward_Calls().Delete_Extractions(iTD_Object_Type, iOT_Machine);
  EXPECT_EQ(Count("E_Extraction"), 1);
  EXPECT_EQ(Count("E_Bookmark", "ID_E_Bookmark = " + std::to_string(iTo_A) + " AND ID_E_Extraction_Lkd IS NULL"), 1);
  EXPECT_EQ(Count("E_Bookmark"), 3);  // bookmarks are not deleted with their documents

  // Deleting the note also clears Machine_B's bookmark link to it. Unlike an insertion, the action
  // stays dbaDel after the write.
  Note->Set_Action(dbaDel);
  Note->Write();
  EXPECT_EQ(Note->Get_Action(), dbaDel);
  EXPECT_EQ(Count("E_Extraction"), 0);
  EXPECT_EQ(Count("E_Bookmark", "ID_E_Extraction_Lkd IS NOT NULL"), 0);

  // Removes the two atPower bookmarks and leaves only iTo_A, which the next call then removes by
  // its own key.
  Structure_Upward_Calls().Delete_Bookmarks(iTD_Attribute, atPower);
  EXPECT_EQ(Count("E_Bookmark"), 1);
  Delete_Bookmarks(iTo_A, iTD_Tag);
  EXPECT_EQ(Count("E_Bookmark"), 0);

  // Each call is given a kind that does not match the function, and each fails with code 3333.
  EXPECT_EQ(Code_Of([] { Delete_Extractions(1, iTD_Tag); }), 3333);
  EXPECT_EQ(Code_Of([] { Delete_Bookmarks(1, iTD_Extraction_Model); }), 3333);
}

// Rewrites a bookmark after pointing it at a second document. The row must keep First as its
// document while the name, attribute and row change.
TEST_P(Extraction_Documents, ABookmarkUpdateKeepsItsDocument) {
  auto First = Document("F", iOT_Machine);
  auto Second = Document("S", iOT_Machine);
  TE_Bookmark B;
  B.ID_Extraction = First->ID;
  B.ID_Attribute = atName;
  B.Write();
  B.ID_Extraction = Second->ID;
  B.sName = "Renamed";
  B.ID_Attribute = atPower;
  B.iRow = 3;
  B.Set_Action(dbaModif);
  B.Write();
  EXPECT_EQ(B.Get_Action(), dbaNone);
  EXPECT_EQ(Count("E_Bookmark", "ID_E_Extraction = " + std::to_string(First->ID) +
                                    " AND sName = 'Renamed' AND ID_S_Attribute = 2 AND iRow = 3"),
            1);
}

TEST_P(Extraction_Documents, ListsAreVisibleOnesByOrder) {
  // The hidden document has order 1, so in the full list it falls between the documents with
  // orders 0 and 3.
  auto Hidden = Document("H", iOT_Note, 1, false);
  Load_Structure();
  std::unique_ptr<TObjectList> Visible(Create_OL_Extraction(iOT_Note, false));
  // With only a hidden document, the visible list is empty and no extraction is possible for
  // notes.
  EXPECT_EQ(Visible->Count(), 0);
  EXPECT_FALSE(Get_Extraction_Possible(iOT_Note));

  auto Third = Document("C", iOT_Note, 3);
  auto First = Document("A", iOT_Note, 0);
  Document("Other type", iOT_Machine, 0);
  Document("Unseen type", iOT_Secret, 0);
  Load_Structure();
  std::unique_ptr<TObjectList> All(Create_OL_Extraction(iOT_Note, true));
  // The full list is sorted by order and includes the hidden document; documents of other types
  // are left out. The list does not own its items.
  EXPECT_EQ(IDs_Of(All.get()), std::vector<int32_t>({First->ID, Hidden->ID, Third->ID}));
  EXPECT_FALSE(All->OwnsObjects());
  Visible.reset(Create_OL_Extraction(iOT_Note, false));
  EXPECT_EQ(IDs_Of(Visible.get()), std::vector<int32_t>({First->ID, Third->ID}));
  EXPECT_TRUE(Get_Extraction_Possible(iOT_Note));
  // A document of iOT_Secret exists, yet no extraction is possible for that type.
  EXPECT_FALSE(Get_Extraction_Possible(iOT_Secret));
  EXPECT_EQ(Get_Extraction(First->ID + Third->ID + 100), nullptr);
}

// Each linked document's bookmarks are inserted right after the bookmark that links to it. Trace:
// a1 leads to B, and b1 leads to C, giving c1. c1 points at an unknown document, so nothing
// follows it. b2 points back to A, which was already visited, so it is added but not followed. a2
// comes last.
TEST_P(Extraction_Documents, TotalBookmarksGoDepthFirstAndEndOnACycle) {
  auto A = Document("A", iOT_Machine);
  auto B = Document("B", iOT_Note);
  auto C = Document("C", iOT_Note);
  const int32_t a1 = Bookmark(A->ID, atName, B->ID, "a1");
  const int32_t a2 = Bookmark(A->ID, atPower, 0, "a2");
  const int32_t b1 = Bookmark(B->ID, atName, C->ID, "b1");
  const int32_t b2 = Bookmark(B->ID, atName, A->ID, "b2");  // back to A
  const int32_t c1 = Bookmark(C->ID, atName, 9999, "c1");   // an unknown document
  Load_Structure();
  // A non-owning list, matching the lists the exported lookup fills.
  auto* pList = new TObjectList(false);
  Load_Total_Bookmarks(A->ID, pList);
  EXPECT_EQ(IDs_Of(pList), std::vector<int32_t>({a1, b1, c1, b2, a2}));
  std::unique_ptr<TObjectList> Owner(pList);
  TObjectList* pEmpty = new TObjectList(false);
  std::unique_ptr<TObjectList> Empty_Owner(pEmpty);
  // An unknown document adds nothing to the list.
  Load_Total_Bookmarks(9999, pEmpty);
  EXPECT_EQ(pEmpty->Count(), 0);
}

// Instantiates every test of the suite through the shared macro.
LUMDEN_ON_BOTH_BACKENDS(Extraction_Documents);
}  // namespace
