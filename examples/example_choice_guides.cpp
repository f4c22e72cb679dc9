// The example host's choice guides: a guide on pumps with one question and
// two answers written in one call, then every guide loaded and its tree printed.
#include <iostream>
#include <memory>
#include <string>

#include <lumden/lumden.h>

#include "example_parts.h"
#include "example_setup.h"

namespace {
// Prints the questions whose parent ID equals AID_Parent, each followed by its answers, then
// recurses with that question's ID as the new parent and two more spaces of indent. For example,
// question 5 printed at "    " has its sub-questions (parent 5) printed at "      ". Each call
// walks the guide's whole question list.
void Print_Questions(TCG_Choice_Guide& AGuide, int32_t AID_Parent, const std::string& AShift) {
  for (TObject* p : *AGuide.Get_OL_Question()) {
    auto* pQuestion = dynamic_cast<TCG_Question*>(p);
    if (pQuestion->Get_ID_Parent() != AID_Parent) continue;
    std::cout << AShift << "question " << pQuestion->Get_ID() << " \"" << pQuestion->Get_Name() << "\" (kind "
              << int(pQuestion->Get_Question_Type()) << ", list " << pQuestion->Get_RL()->Get_ID() << ")\n";
    for (TObject* a : *pQuestion->Get_OL_Answer()) {
      auto* pAnswer = dynamic_cast<TCG_Answer*>(a);
      std::cout << AShift << "  answer " << pAnswer->Get_ID() << " \"" << pAnswer->Get_Name() << "\" (list "
                << pAnswer->Get_RL()->Get_ID() << ")\n";
    }
    // The recursion ends when no question names this one as its parent.
    Print_Questions(AGuide, pQuestion->Get_ID(), AShift + "  ");
  }
}
}  // namespace

void Show_Choice_Guides() {
  std::cout << "Choice guides:\n";
  // Only the ID is kept: the unique_ptr that New_Object_Type returns is destroyed at the end of
  // this statement.
  const int32_t iOT = New_Object_Type("Pompe de guide")->Get_ID();

  std::unique_ptr<TCG_Choice_Guide> pGuide(Create_CG_Choice_Guide());
  pGuide->Set_Name("Choisir une pompe");
  pGuide->Set_Description("Pour qui ne connaît pas les attributs");
  pGuide->Set_Theme("Pompes");
  pGuide->Set_ID_OT(iOT);
  TCG_Question* pQuestion = Create_CG_Question();
  pQuestion->Set_Name("Quel fluide ?");
  pQuestion->Set_Question_Type(qtUnique_Choice);
  pQuestion->Set_ID_OT(iOT);
  // The question is added to the guide before the guide is written, so the single Write at the end
  // of the setup can store it together with its answers.
  pGuide->Get_OL_Question()->Add(pQuestion);
  int32_t iOrder = 0;
  for (const char* sAnswer : {"Eau", "Huile"}) {
    TCG_Answer* pAnswer = Create_CG_Answer();
    pAnswer->Set_Name(sAnswer);
    // The pre-increment numbers the answers from one: "Eau" gets order 1 and "Huile" gets order 2.
    pAnswer->Set_Order(++iOrder);
    pAnswer->Set_ID_OT(iOT);
    pQuestion->Get_OL_Answer()->Add(pAnswer);
  }
  // One Write on the guide stores the guide, its question and both answers.
  pGuide->Write();
  std::cout << "  guide " << pGuide->Get_ID() << " written\n";

  // The guides are read back from the database, so this list also holds any guides that were
  // already stored.
  std::unique_ptr<TObjectList> pGuides(Create_OL_Choice_Guide());
  for (TObject* p : *pGuides) {
    auto* pRead = dynamic_cast<TCG_Choice_Guide*>(p);
    std::cout << "  guide " << pRead->Get_ID() << " \"" << pRead->Get_Name() << "\" - " << pRead->Get_Description()
              << " (theme " << pRead->Get_Theme() << ", list " << pRead->Get_RL()->Get_ID() << ")\n";
    // The first call passes parent 0, so only questions with parent ID 0 are printed at the first
    // level.
    Print_Questions(*pRead, 0, "    ");
  }
  // The guide deleted goes with its questions' and answers' lists.
  pGuide->Set_Action(dbaDel);
  // With dbaDel set, this Write deletes the guide instead of storing it; pGuide still owns the
  // object.
  pGuide->Write();
  std::unique_ptr<TObjectList> pLeft(Create_OL_Choice_Guide());
  // The list is read again after the delete, so the count no longer includes this guide.
  std::cout << "  guide deleted, guides left: " << pLeft->Count() << "\n";
}
