// Choice guides on both backends: the write of a guide's tree, the loader,
// the deletions by guide and object type, the structure cache and the
// description in the active language.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/choice_guides/choice_guide_internals.h"
#include "foundation/login/login_state.h"
#include "lumden/coded_error.h"
#include "lumden/structure_cache.h"
#include "requirement_lists_fixture.h"
#include "structure/structure_state.h"
#include "structure/upward_calls.h"

namespace {
using namespace rl_test;

// Requirement_Lists_On_Database supplies this fixture, and LUMDEN_ON_BOTH_BACKENDS runs each
// TEST_P once per backend. Every helper stamps the fixture's iPump object type on what it creates.
class Choice_Guides : public Requirement_Lists_On_Database {
 protected:
  // Returns a guide that has not been written yet; the caller owns it.
  static std::unique_ptr<TCG_Choice_Guide> New_Guide(const std::string& AName) {
    std::unique_ptr<TCG_Choice_Guide> p(Create_CG_Choice_Guide());
    p->sName = AName;
    p->Set_ID_OT(iPump);
    return p;
  }
  // ATemp_ID is a temporary key, negative or positive. AParent is 0 for a root, or else another
  // question's key. The guide's list takes ownership, so the returned pointer stays valid only
  // while the guide lives.
  static TCG_Question* Add_Question(TCG_Choice_Guide& AGuide, int32_t ATemp_ID, int32_t AParent, const char* AName,
                                    int32_t AOrder) {
    TCG_Question* p = Create_CG_Question();
    p->ID = ATemp_ID;
    p->ID_Parent = AParent;
    p->sName = AName;
    p->iOrder = AOrder;
    p->Set_ID_OT(iPump);
    AGuide.OL_Question->Add(p);
    return p;
  }
  // The order value decides the answer's place when loaded. Write_Tree gives "Huile" 1 and "Eau"
  // 2, so "Huile" comes back first.
  static TCG_Answer* Add_Answer(TCG_Question& AQuestion, const char* AName, int32_t AOrder) {
    TCG_Answer* p = Create_CG_Answer();
    p->sName = AName;
    p->iOrder = AOrder;
    p->Set_ID_OT(iPump);
    AQuestion.OL_Answer->Add(p);
    return p;
  }
  // A guide with a parent question (two answers) and two children under it.
  std::unique_ptr<TCG_Choice_Guide> Write_Tree() {
    auto pGuide = New_Guide("Guide");
    // The root "Usage" gets the temporary key -1. Both children below name -1 as their parent.
    TCG_Question* pParent = Add_Question(*pGuide, -1, 0, "Usage", 1);
    pParent->bParent = true;
    Add_Answer(*pParent, "Eau", 2);
    Add_Answer(*pParent, "Huile", 1);
    // "Débit" is added before "Pression" but has the higher order, 3. The loader therefore returns
    // Usage, Pression, Débit.
    Add_Question(*pGuide, -3, -1, "Débit", 3);
    Add_Question(*pGuide, -2, -1, "Pression", 2);
    // One Write stores the guide, three questions and two answers, and gives each item its own
    // requirement list: 1 + 3 + 2 = 6 lists.
    pGuide->Write();
    return pGuide;
  }
  // The caller owns the returned list of every stored guide.
  static std::unique_ptr<TObjectList> Load() { return std::unique_ptr<TObjectList>(Create_OL_Choice_Guide()); }
  static int32_t Question_ID(const char* AName) {
    // Question names are unique in these tests, so the scalar is the one stored key for that name.
    return Scalar(Fmt("SELECT ID_CG_Question FROM CG_Question WHERE sName = '%s'", AName));
  }
};

TEST_P(Choice_Guides, A_New_Tree_Is_Stored_Parents_First_And_Loads_Back_With_Every_List) {
  auto pGuide = Write_Tree();
  ASSERT_GT(pGuide->ID, 0);
  EXPECT_EQ(pGuide->Get_Action(), dbaNone);
  const int32_t iParent = Question_ID("Usage");
  // Both children must reference Usage's stored key, not the temporary -1 they were written with.
  EXPECT_EQ(Count("CG_Question", Fmt("ID_CG_Question_Parent = %d", iParent)), 2);
  // Only Usage is a root, and its parent 0 is stored as NULL.
  EXPECT_EQ(Count("CG_Question", "ID_CG_Question_Parent IS NULL"), 1);
  EXPECT_EQ(Count("CG_Question", Fmt("ID_CG_Choice_Guide = %d", pGuide->ID)), 3);
  EXPECT_EQ(Count("CG_Answer", Fmt("ID_CG_Question = %d", iParent)), 2);
  // In memory the children follow their parent's stored key.
  for (TObject* p : *pGuide->OL_Question) {
    auto* pQuestion = static_cast<TCG_Question*>(p);
    EXPECT_GT(pQuestion->ID, 0);
    EXPECT_EQ(pQuestion->ID_CG, pGuide->ID);
    EXPECT_EQ(pQuestion->ID_Parent, pQuestion->sName == "Usage" ? 0 : iParent) << pQuestion->sName;
  }
  // Six lists in all: type 1 for the guide, type 2 for each of the three questions, type 3 for
  // each of the two answers. The three checks below confirm each group.
  EXPECT_EQ(Count("MCS_Requirement_List"), 6);
  EXPECT_EQ(Count("MCS_Requirement_List", Fmt("ID_CG_Choice_Guide = %d AND iRequirement_List_Type = 1", pGuide->ID)), 1);
  EXPECT_EQ(Count("MCS_Requirement_List", "ID_CG_Question IS NOT NULL AND iRequirement_List_Type = 2"), 3);
  EXPECT_EQ(Count("MCS_Requirement_List", "ID_CG_Answer IS NOT NULL AND iRequirement_List_Type = 3"), 2);

  auto Guides = Load();
  ASSERT_EQ(Guides->Count(), 1);
  auto* pRead = Guides->As<TCG_Choice_Guide>(0);
  EXPECT_EQ(pRead->sName, "Guide");
  EXPECT_EQ(pRead->ID_OT, iPump);
  ASSERT_NE(pRead->RL, nullptr);
  EXPECT_EQ(pRead->RL->Get_ID_Choice_Guide(), pRead->ID);
  ASSERT_EQ(pRead->OL_Question->Count(), 3);
  // The loader orders questions by iOrder, not by the order they were added in.
  const char* Order[] = {"Usage", "Pression", "Débit"};
  for (int i = 0; i < 3; ++i) {
    auto* pQuestion = pRead->OL_Question->As<TCG_Question>(i);
    EXPECT_EQ(pQuestion->sName, Order[i]);
    EXPECT_EQ(pQuestion->Get_Action(), dbaNone);
    ASSERT_NE(pQuestion->RL, nullptr);
    EXPECT_EQ(pQuestion->RL->Get_ID_Question(), pQuestion->ID);
  }
  auto* pUsage = pRead->OL_Question->As<TCG_Question>(0);
  EXPECT_TRUE(pUsage->bParent);
  ASSERT_EQ(pUsage->OL_Answer->Count(), 2);
  // "Huile" has order 1, so it loads ahead of "Eau".
  EXPECT_EQ(pUsage->OL_Answer->As<TCG_Answer>(0)->sName, "Huile");
  for (TObject* p : *pUsage->OL_Answer) {
    auto* pAnswer = static_cast<TCG_Answer*>(p);
    ASSERT_NE(pAnswer->RL, nullptr);
    EXPECT_EQ(pAnswer->RL->Get_ID_Answer(), pAnswer->ID);
    EXPECT_EQ(pAnswer->ID_Question, pUsage->ID);
  }
  // A copy is deep.
  std::unique_ptr<TID_Object> pCopy(pRead->Copy());
  auto* pGuide_Copy = static_cast<TCG_Choice_Guide*>(pCopy.get());
  ASSERT_EQ(pGuide_Copy->OL_Question->Count(), 3);
  // Different first items show the questions were copied, not shared. The requirement-list check
  // below does the same for the guide's own list.
  EXPECT_NE(pGuide_Copy->OL_Question->First(), pRead->OL_Question->First());
  EXPECT_EQ(pGuide_Copy->OL_Question->As<TCG_Question>(0)->OL_Answer->Count(), 2);
  EXPECT_NE(pGuide_Copy->RL.get(), pRead->RL.get());
}

TEST_P(Choice_Guides, The_Loader_Reads_No_More_Tables_Than_It_Needs) {
  // Statements counts the SQL statements run. With no guide stored, the loader stops after its
  // first query.
  int64_t iBefore = Statements();
  EXPECT_EQ(Load()->Count(), 0);
  EXPECT_EQ(Statements() - iBefore, 1) << "no guide: nothing else read";

  Execute(Fmt("INSERT INTO CG_Choice_Guide (sName, ID_S_Object_Type) VALUES ('Vide', %d)", iPump));
  iBefore = Statements();
  // Loading the requirement lists alone measures how many statements they cost on this backend.
  // The expected total can then add that cost without hard-coding it.
  std::unique_ptr<TObjectList>(Create_OL_Requirement_List(0, -19));
  const int64_t iLists = Statements() - iBefore;
  iBefore = Statements();
  EXPECT_EQ(Load()->Count(), 1);
  // For a guide with no questions, the loader reads guides, questions and the lists. It skips the
  // answer query because no question was loaded.
  EXPECT_EQ(Statements() - iBefore, 2 + iLists) << "guides and questions, no answers";
}

TEST_P(Choice_Guides, Items_Of_Owners_Not_Loaded_Are_Skipped) {
  auto pGuide = Write_Tree();
  // No guide 999, question 999 or question 998 exists, so these rows must be dropped rather than
  // attached or made to fail the load.
  Execute("INSERT INTO CG_Question (sName, ID_CG_Choice_Guide, iOrder) VALUES ('Orpheline', 999, 1)");
  Execute("INSERT INTO CG_Answer (sName, ID_CG_Question, iOrder) VALUES ('Perdue', 999, 1)");
  Execute("INSERT INTO MCS_Requirement_List (sName, iRequirement_List_Type, ID_CG_Question) VALUES ('x', 2, 998)");
  auto Guides = Load();
  ASSERT_EQ(Guides->Count(), 1);
  auto* pRead = Guides->As<TCG_Choice_Guide>(0);
  EXPECT_EQ(pRead->OL_Question->Count(), 3);
  int iAnswers = 0;
  for (TObject* p : *pRead->OL_Question) iAnswers += static_cast<TCG_Question*>(p)->OL_Answer->Count();
  // Only the tree's two answers are counted; the orphan answer "Perdue" is attached to no
  // question.
  EXPECT_EQ(iAnswers, 2);
}

TEST_P(Choice_Guides, Deleting_A_Parent_Question_Deletes_Its_Deleted_Descendants_And_Their_Lists) {
  auto pGuide = Write_Tree();
  TCG_Question* pChild = pGuide->OL_Question->As<TCG_Question>(2);  // "Pression"
  Add_Answer(*pChild, "Basse", 1);
  pGuide->Write();
  ASSERT_EQ(Count("CG_Answer"), 3);
  // Six lists from the tree plus one for the new answer "Basse".
  ASSERT_EQ(Count("MCS_Requirement_List"), 7);
  // Marking every question for deletion turns the guide modified, although the guide itself is
  // never marked.
  for (TObject* p : *pGuide->OL_Question) static_cast<TCG_Question*>(p)->Set_Action(dbaDel);
  EXPECT_EQ(pGuide->Get_Action(), dbaModif);
  pGuide->Write();
  EXPECT_EQ(Count("CG_Question"), 0);
  // The three question lists and all three answer lists go with their questions.
  EXPECT_EQ(Count("MCS_Requirement_List"), 1) << "only the guide's own list is left";
  // Deleted questions also leave the in-memory list, and the guide returns to dbaNone.
  EXPECT_EQ(pGuide->OL_Question->Count(), 0);
  EXPECT_EQ(pGuide->Get_Action(), dbaNone);
}

TEST_P(Choice_Guides, An_Answer_Pending_Deletion_Leaves_With_Its_List_And_Makes_The_Guide_Modified) {
  Write_Tree();
  auto Guides = Load();
  auto* pGuide = Guides->As<TCG_Choice_Guide>(0);
  auto* pUsage = pGuide->OL_Question->As<TCG_Question>(0);
  EXPECT_EQ(pGuide->Get_Action(), dbaNone);
  // Marking one answer moves up the tree: its question and then the guide become modified.
  pUsage->OL_Answer->As<TCG_Answer>(0)->Set_Action(dbaDel);
  EXPECT_EQ(pUsage->Get_Action(), dbaModif);
  EXPECT_EQ(pGuide->Get_Action(), dbaModif);
  pGuide->Write();
  EXPECT_EQ(Count("CG_Answer"), 1);
  // Only the answer list of "Eau", the answer that stays, is left.
  EXPECT_EQ(Count("MCS_Requirement_List", "ID_CG_Answer IS NOT NULL"), 1);
  ASSERT_EQ(pUsage->OL_Answer->Count(), 1);
  EXPECT_EQ(pUsage->OL_Answer->As<TCG_Answer>(0)->sName, "Eau");
  EXPECT_EQ(pGuide->Get_Action(), dbaNone);
}

TEST_P(Choice_Guides, A_Question_Referring_To_An_Attribute_Drops_Its_Own_Information_Object_At_Its_Next_Write) {
  auto pGuide = Write_Tree();
  // The update links Usage to a new pump object and to the attribute iFlow. The loader therefore
  // reads the question as itAttribute.
  const int32_t iInformation = New_Objects(iPump, 1, "Info")[0];
  const int32_t iUsage = Question_ID("Usage");
  Execute(Fmt("UPDATE CG_Question SET ID_S_Object_Information = %d, ID_S_Attribute_Information = %d WHERE "
              "ID_CG_Question = %d",
              iInformation, iFlow, iUsage));
  auto Guides = Load();
  auto* pUsage = Guides->As<TCG_Choice_Guide>(0)->OL_Question->As<TCG_Question>(0);
  ASSERT_EQ(pUsage->ID, iUsage);
  EXPECT_EQ(pUsage->iInformation_Type, itAttribute);
  EXPECT_EQ(pUsage->Get_Action(), dbaNone);
  // This write has nothing pending, yet it clears ID_Object_Information, deletes that Entite row
  // and nulls the stored column. The attribute link is kept.
  pUsage->write();
  EXPECT_EQ(pUsage->ID_Object_Information, 0);
  EXPECT_EQ(Count("Entite", Fmt("ID_Entite = %d", iInformation)), 0);
  EXPECT_EQ(Count("CG_Question", Fmt("ID_CG_Question = %d AND ID_S_Object_Information IS NULL", iUsage)), 1);
  EXPECT_EQ(Count("CG_Question", Fmt("ID_CG_Question = %d AND ID_S_Attribute_Information = %d", iUsage, iFlow)), 1);
}

TEST_P(Choice_Guides, A_New_Question_That_Cannot_Be_Reached_Or_Has_A_Duplicate_Key_Raises_With_Nothing_Written) {
  // Each case adds questions beside "Top" (key -1, root) that Write must refuse before storing
  // anything.
  struct TCase {
    const char* sWhy;
    std::vector<std::pair<int32_t, int32_t>> Questions;  // (temporary key, parent) beside "Top" (-1, 0)
  };
  // Each case is refused for its own reason. Parent -7 is nobody's key. A second -1 duplicates
  // Top. Two questions share key 7. Keys -4 and -5 point at each other, so neither reaches a root.
  // Key 7 names itself as its parent.
  const TCase Cases[] = {{"parent unknown", {{-2, -7}}},
                         {"key of another new question", {{-1, 0}}},
                         {"positive key of another new question", {{7, 0}, {7, -1}}},
                         {"cycle between new questions", {{-4, -5}, {-5, -4}}},
                         {"positive key that is its own parent", {{7, 7}}}};
  for (const auto& C : Cases) {
    // Each case gets a fresh guide, and the database is checked empty after it, so no case depends
    // on another.
    auto pGuide = New_Guide("G");
    Add_Question(*pGuide, -1, 0, "Top", 1);
    std::vector<TCG_Question*> Added;
    for (const auto& [iID, iParent] : C.Questions)
      Added.push_back(Add_Question(*pGuide, iID, iParent, "Mauvaise", 2 + static_cast<int32_t>(Added.size())));
    EXPECT_THROW(pGuide->Write(), EDev) << C.sWhy;
    // No rows in any of the three tables shows the write stopped before even the guide was stored.
    EXPECT_EQ(Count("CG_Choice_Guide") + Count("CG_Question") + Count("MCS_Requirement_List"), 0) << C.sWhy;
    EXPECT_EQ(pGuide->ID, 0);
    // Refused questions keep their temporary keys and their add action, so the caller can correct
    // them and write again.
    for (size_t i = 0; i < Added.size(); ++i) {
      EXPECT_EQ(Added[i]->ID, C.Questions[i].first) << C.sWhy;
      EXPECT_EQ(Added[i]->iAction, dbaAdd) << C.sWhy;
    }
  }
}

TEST_P(Choice_Guides, New_Questions_May_Carry_Positive_Temporary_Keys) {
  auto pGuide = New_Guide("G");
  // Keys 5 and 6 are positive but still temporary, since neither names a stored question. Write
  // gives them stored keys and rewrites their children's parent links.
  TCG_Question* pTop = Add_Question(*pGuide, 5, 0, "Haut", 1);
  pTop->bParent = true;
  TCG_Question* pMiddle = Add_Question(*pGuide, 6, 5, "Milieu", 2);
  pMiddle->bParent = true;
  Add_Answer(*pMiddle, "Oui", 1);
  // A negative key may hang under a positive temporary one.
  Add_Question(*pGuide, -3, 6, "Bas", 3);
  pGuide->Write();
  ASSERT_GT(pGuide->ID, 0);
  EXPECT_EQ(Count("CG_Question"), 3);
  const int32_t iTop = Question_ID("Haut"), iMiddle = Question_ID("Milieu");
  EXPECT_EQ(Count("CG_Question", Fmt("sName = 'Haut' AND ID_CG_Question_Parent IS NULL")), 1);
  EXPECT_EQ(Count("CG_Question", Fmt("sName = 'Milieu' AND ID_CG_Question_Parent = %d", iTop)), 1);
  EXPECT_EQ(Count("CG_Question", Fmt("sName = 'Bas' AND ID_CG_Question_Parent = %d", iMiddle)), 1);
  EXPECT_EQ(Count("CG_Answer", Fmt("ID_CG_Question = %d", iMiddle)), 1);
  // After Write, the in-memory keys and parent links match the stored ones.
  EXPECT_EQ(pTop->ID, iTop);
  EXPECT_EQ(pMiddle->ID, iMiddle);
  EXPECT_EQ(pMiddle->ID_Parent, iTop);
  EXPECT_EQ(pGuide->Get_Action(), dbaNone);
  // Read back by the loader, the tree is the same.
  auto Guides = Load();
  ASSERT_EQ(Guides->Count(), 1);
  int iFound = 0;
  for (TObject* p : *Guides->As<TCG_Choice_Guide>(0)->OL_Question) {
    auto* pQuestion = static_cast<TCG_Question*>(p);
    // The comparison adds 1 only when the stored parent link is right, so 2 means both links
    // survived the load.
    if (pQuestion->sName == "Milieu") iFound += pQuestion->ID_Parent == iTop;
    if (pQuestion->sName == "Bas") iFound += pQuestion->ID_Parent == iMiddle;
  }
  EXPECT_EQ(iFound, 2);
}

// Against a stored tree: a key that a stored question holds, and a question
// with something to write that hangs under a question pending deletion.
TEST_P(Choice_Guides, A_Question_Clashing_With_Or_Cut_Off_From_The_Stored_Tree_Raises_With_Nothing_Written) {
  // Change edits the loaded copy of Write_Tree's guide and gets Usage's stored key.
  struct TCase {
    const char* sWhy;
    std::function<void(TCG_Choice_Guide&, int32_t)> Change;  // the stored "Usage" key given
  };
  // A duplicate stored key, a new child under a deleted question and a modified child under a
  // deleted question must each be refused.
  const TCase Cases[] = {
      {"the key of a stored question",
       [](TCG_Choice_Guide& G, int32_t iUsage) { Add_Question(G, iUsage, 0, "Double", 9); }},
      {"a new question under a question pending deletion",
       [](TCG_Choice_Guide& G, int32_t iUsage) {
         // After loading, Usage is at index 0 because its order is 1.
         G.OL_Question->As<TCG_Question>(0)->Set_Action(dbaDel);
         Add_Question(G, -9, iUsage, "Orpheline", 9);
       }},
      {"a changed question under a question pending deletion",
       [](TCG_Choice_Guide& G, int32_t) {
         G.OL_Question->As<TCG_Question>(0)->Set_Action(dbaDel);
         // After loading, index 1 is "Pression", a child of Usage.
         TCG_Question* pChild = G.OL_Question->As<TCG_Question>(1);
         pChild->sName = "Renommée";
         pChild->Set_Action(dbaModif);
       }},
  };
  for (const auto& C : Cases) {
    // The tables are emptied so each case starts from one fresh tree. Its keys change each time,
    // so iUsage is read again.
    Execute("DELETE FROM CG_Answer");
    Execute("DELETE FROM CG_Question");
    Execute("DELETE FROM CG_Choice_Guide");
    Execute("DELETE FROM MCS_Requirement_List");
    Write_Tree();
    auto Guides = Load();
    auto* pGuide = Guides->As<TCG_Choice_Guide>(0);
    const int32_t iUsage = Question_ID("Usage");
    ASSERT_EQ(pGuide->OL_Question->As<TCG_Question>(0)->ID, iUsage);
    C.Change(*pGuide, iUsage);
    // This snapshot lets the test check that a refused write leaves every question's pending
    // action as it was.
    std::vector<TDB_Action> Actions;
    for (TObject* p : *pGuide->OL_Question) Actions.push_back(static_cast<TCG_Question*>(p)->iAction);
    EXPECT_THROW(pGuide->Write(), EDev) << C.sWhy;
    EXPECT_EQ(Count("CG_Question"), 3) << C.sWhy;
    EXPECT_EQ(Count("CG_Question", "sName IN ('Usage', 'Pression', 'Débit')"), 3) << C.sWhy;
    EXPECT_EQ(Count("CG_Answer"), 2) << C.sWhy;
    // The stored tree is intact: three questions, two answers, six lists.
    EXPECT_EQ(Count("MCS_Requirement_List"), 6) << C.sWhy;
    ASSERT_EQ(pGuide->OL_Question->Count(), static_cast<int>(Actions.size())) << C.sWhy;
    for (int i = 0; i < pGuide->OL_Question->Count(); ++i)
      EXPECT_EQ(pGuide->OL_Question->As<TCG_Question>(i)->iAction, Actions[static_cast<size_t>(i)]) << C.sWhy;
  }
}

TEST_P(Choice_Guides, A_Failed_Write_Leaves_Every_Item_As_It_Was) {
  auto pGuide = New_Guide("G");
  TCG_Question* pTop = Add_Question(*pGuide, -1, 0, "Top", 1);
  TCG_Question* pChild = Add_Question(*pGuide, -2, -1, "Child", 2);
  TCG_Answer* pFirst = Add_Answer(*pTop, "Premier", 1);
  TCG_Answer* pAnswer = Add_Answer(*pChild, "A", 1);
  // The top question and its answer are stored before the child's answer is refused.
  if (GetParam() == TTest_Backend::SQLite)
    Execute("CREATE TRIGGER TR_Refuse BEFORE INSERT ON CG_Answer WHEN NEW.sName = 'A' BEGIN SELECT RAISE(ABORT, "
            "'refused'); END");
  else
    Execute("ALTER TABLE CG_Answer ADD CONSTRAINT CK_Refuse CHECK (sName <> 'A')");
  EXPECT_ANY_THROW(pGuide->Write());
  // All four tables are empty, so the inserts made earlier in the write were undone.
  EXPECT_EQ(Count("CG_Choice_Guide") + Count("CG_Question") + Count("CG_Answer") + Count("MCS_Requirement_List"), 0);
  EXPECT_EQ(pGuide->ID, 0);
  EXPECT_EQ(pGuide->iAction, dbaAdd);
  // Every item gets back its pre-write keys, links and add action. This includes "Premier", whose
  // insert had succeeded.
  EXPECT_EQ(pTop->ID, -1);
  EXPECT_EQ(pChild->ID, -2);
  EXPECT_EQ(pChild->ID_Parent, -1);
  EXPECT_EQ(pChild->ID_CG, 0);
  EXPECT_EQ(pChild->iAction, dbaAdd);
  EXPECT_EQ(pAnswer->ID, 0);
  EXPECT_EQ(pAnswer->iAction, dbaAdd);
  EXPECT_EQ(pFirst->ID, 0);
  EXPECT_EQ(pFirst->ID_Question, 0);
  EXPECT_EQ(pFirst->iAction, dbaAdd);
}

TEST_P(Choice_Guides, Deletions_By_Guide_By_Object_Type_And_Other_Codes) {
  auto pGuide = Write_Tree();
  auto pOther = New_Guide("Autre");
  pOther->Write();
  // Six lists from Write_Tree plus one for the empty guide "Autre".
  ASSERT_EQ(Count("MCS_Requirement_List"), 7);
  try {
    Delete_Choice_Guides(-4, pGuide->ID);
    ADD_FAILURE() << "no error";
  } catch (const EDelete_Function& E) {
    // The code -4 raises EDelete_Function with 3333, and the counts below show nothing was
    // deleted.
    EXPECT_EQ(E.iError_Code, 3333);
  }
  EXPECT_EQ(Count("CG_Choice_Guide"), 2);
  EXPECT_EQ(Count("MCS_Requirement_List"), 7);

  pGuide->Set_Action(dbaDel);
  pGuide->Write();
  // After a deletion the action stays dbaDel, whereas other writes here return items to dbaNone.
  EXPECT_EQ(pGuide->iAction, dbaDel);
  EXPECT_EQ(Count("CG_Choice_Guide"), 1);
  EXPECT_EQ(Count("MCS_Requirement_List"), 1) << "the lists of the guide, its questions and their answers";

  // Code -1 deletes by object type. No guide has type iPump + 1, so nothing goes; the call with
  // iPump then removes "Autre".
  Delete_Choice_Guides(-1, iPump + 1);
  EXPECT_EQ(Count("CG_Choice_Guide"), 1);
  Delete_Choice_Guides(-1, iPump);
  EXPECT_EQ(Count("CG_Choice_Guide"), 0);
}

TEST_P(Choice_Guides, Deleting_The_Object_Type_Removes_Its_Guides) {
  Write_Tree();
  // The object type's cascade, in its order: the lists, then the guides.
  Structure_Upward_Calls().Delete_Requirement_Lists(-1, iPump);
  // After both calls, neither the guides nor any guide-linked list remain.
  Structure_Upward_Calls().Delete_Choice_Guides(-1, iPump);
  EXPECT_EQ(Count("CG_Choice_Guide"), 0);
  EXPECT_EQ(Count("MCS_Requirement_List", "ID_CG_Choice_Guide IS NOT NULL"), 0);
}

TEST_P(Choice_Guides, The_Structure_Cache_Finds_Items_By_Key_And_Keeps_Them_When_A_Reload_Fails) {
  auto pGuide = Write_Tree();
  // Load_Choice_Guides fills the cache, and the Get_ functions then find guides, questions and
  // answers by stored key.
  Load_Choice_Guides();
  EXPECT_TRUE(Get_Choice_Guide_Loaded());
  ASSERT_NE(Get_Choice_Guide(pGuide->ID), nullptr);
  const int32_t iUsage = Question_ID("Usage");
  ASSERT_NE(Get_Question(iUsage), nullptr);
  EXPECT_EQ(Get_Question(iUsage)->sName, "Usage");
  // The highest answer key belongs to one of Usage's answers, since Usage is the only question
  // with answers.
  const int32_t iAnswer = Scalar("SELECT MAX(ID_CG_Answer) FROM CG_Answer");
  ASSERT_NE(Get_Answer(iAnswer), nullptr);
  EXPECT_EQ(Get_Answer(iAnswer)->ID_Question, iUsage);
  // An unknown key gives null rather than throwing.
  EXPECT_EQ(Get_Question(iAnswer + 1000), nullptr);

  // Dropping the table makes the reload throw. The cache must still hold the items from the last
  // load that succeeded.
  Execute("DROP TABLE CG_Question");
  EXPECT_ANY_THROW(Load_Choice_Guides());
  EXPECT_NE(Get_Choice_Guide(pGuide->ID), nullptr);
  EXPECT_NE(Get_Question(iUsage), nullptr);
}

TEST_P(Choice_Guides, The_Description_Comes_From_The_Active_Language_Else_The_Guide) {
  auto pGuide = Write_Tree();
  pGuide->Set_Description("base");
  // With no active language, the setter writes to the guide's own field.
  EXPECT_EQ(pGuide->sDescription, "base") << "no active language";
  auto pNew = New_Guide("Nouveau");
  // Language 7 is added to the structure state's language list, which takes ownership, and made
  // active.
  auto* pLanguage = new TT_Language();
  pLanguage->ID = 7;
  Structure_State().OL_Language->Add(pLanguage);
  Login_State().ID_Active_Language = 7;
  pNew->Set_Description("neuf");
  // A guide that is not stored yet keeps the text in its own field even with a language active.
  EXPECT_EQ(pNew->sDescription, "neuf") << "not stored yet";
  EXPECT_EQ(pGuide->Get_Description(), "base") << "no translation yet";
  // For a stored guide with a language active, the setter writes the translation and leaves the
  // base field alone.
  pGuide->Set_Description("traduite");
  EXPECT_EQ(pGuide->sDescription, "base");
  EXPECT_EQ(pGuide->Get_Description(), "traduite");
  Login_State().ID_Active_Language = 0;
  // Clearing the active language makes the getter fall back to the base text.
  EXPECT_EQ(pGuide->Get_Description(), "base");
}

LUMDEN_ON_BOTH_BACKENDS(Choice_Guides);

// Any type other than itAttribute resets ID_Attribute_Information to 0. ID_Object_Information
// stays 9 in all three cases.
TEST(Choice_Guide_Question, The_Information_Type_Resets_The_Attribute_Unless_It_Is_One) {
  struct {
    TInformation_Type iType;
    int32_t iAttribute;
  } Cases[] = {{itAttribute, 42}, {itNone, 0}, {itIndependant, 0}};
  for (const auto& C : Cases) {
    TCG_Question Question;
    Question.ID_Attribute_Information = 42;
    Question.ID_Object_Information = 9;
    Question.Set_Information_Type(C.iType);
    EXPECT_EQ(Question.Get_Information_Type(), C.iType);
    EXPECT_EQ(Question.ID_Attribute_Information, C.iAttribute);
    EXPECT_EQ(Question.ID_Object_Information, 9);
  }
}
}  // namespace
