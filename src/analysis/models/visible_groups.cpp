// The visible-groups model: which attribute groups of an object the users
// groups see (equivalences from users groups to attribute groups), and the
// object's values held in the groups they do not see.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/helpers/text_helpers.h"
#include "lumden/data_reader.h"
#include "lumden/equivalences.h"
#include "lumden/metamodel_functions.h"
#include "lumden/models.h"
#include "lumden/structure_cache.h"
#include "lumden/type_codes.h"
#include "lumden/write_data.h"
#include "platform/object_list.h"
#include "platform/text/ustring.h"

namespace {
// Parses the whole text as a base-10 integer and returns 0 when anything follows the number, when
// the text is empty or when the value is out of range: "12" gives 12, while "12a" and "" give 0.
// Callers treat 0 as no identifier.
int32_t Integer_Of(const std::string& AText) {
  try {
    size_t iEnd = 0;
    const int i = std::stoi(AText, &iEnd, 10);
    return iEnd == AText.size() ? i : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

// The visible groups, and the hidden values when asked (owning); false for
// an application that is not of the visible-groups model.
bool Visible_Groups(int32_t AID_MA, int32_t AID_Object, const std::string& AUsers_Groups, std::string& AVisible,
                    TObjectList* AHidden) {
  // Cleared first, so every false return and every exception leaves it empty.
  AVisible.clear();
  TMA_Model_Application* pApplication = Get_Model_Application(AID_MA);
  if (!pApplication) return false;
  TMA_Model* pModel = Get_Model(pApplication->ID_Model, nullptr);
  if (!pModel || pModel->iModel_Type != mtGroup_Visible) return false;
  int32_t iID_Set = 0;
  // When several applied inputs name an equivalence set, the last one in list order is used.
  for (TObject* p : *pApplication->OL_Applied_Input)
    if (auto* pApplied = static_cast<TMA_Applied_IO*>(p); pApplied->ID_Equivalence_Set > 0)
      iID_Set = pApplied->ID_Equivalence_Set;
  // The application's first attribute is the link attribute. It must be positive, must exist and
  // must be of a link type, or one of the two errors below is raised.
  const int32_t iID_Trigger = pApplication->Arr_ID_Attribute.empty() ? 0 : pApplication->Arr_ID_Attribute.front();
  if (iID_Trigger <= 0) throw EMA_Group_Visible_No_Link_Attribute_Defined(pApplication->sName);
  TS_Attribute* pTrigger = Get_Attribute(iID_Trigger, false);
  if (!pTrigger || !TD_In(pTrigger->TD, Arr_TD_Link))
    throw EMA_Group_Visible_Attribute_Not_Link(pTrigger ? pTrigger->sName : "", pApplication->sName);
  TEq_Equivalence_Set* pSet = iID_Set > 0 ? Get_Equivalence_Set(iID_Set, true) : nullptr;
  if (!pSet) throw EEquivalence_Set_Not_Found();

  std::vector<int32_t> Visible;
  std::string sGroups = AUsers_Groups;
  // Groups may be separated by commas or newlines: "3,7\n9" yields 3, 7 and 9. Items that parse to
  // 0 are skipped.
  std::replace(sGroups.begin(), sGroups.end(), ',', '\n');
  const std::unique_ptr<TStringList> Groups = Create_SL_From_Str(sGroups, "\n");
  for (int i = 0; i < Groups->Count(); ++i) {
    const int32_t iGroup = Integer_Of(Trim(Groups->Strings(i)));
    if (iGroup == 0) continue;
    std::unique_ptr<TObjectList> Sub(Create_OL_Sub_Equivalence(pSet->Get_OL_Equivalence(), iGroup));
    for (TObject* p : *Sub) {
      int32_t iRight = 0;
      if (auto* pI = dynamic_cast<TEq_iEquivalence*>(p)) iRight = pI->ID_Right;
      else if (auto* pS = dynamic_cast<TEq_sEquivalence*>(p)) iRight = Integer_Of(pS->sID_Right);
      // Each right is kept once, in first-seen order: group 3 giving rights 10 and 12 and group 7
      // giving 12 and 15 yield "10,12,15". A text right that does not parse is dropped.
      if (iRight != 0 && std::find(Visible.begin(), Visible.end(), iRight) == Visible.end()) Visible.push_back(iRight);
    }
  }
  std::vector<std::string> Texts;
  for (int32_t i : Visible) Texts.push_back(std::to_string(i));
  AVisible = Join_Str(Texts, ",");

  // Hidden values are computed only when the caller asks for them and only when the link attribute
  // has a parent; the groups are looked for among that parent's children.
  if (!AHidden || pTrigger->ID_Parent < 1) return true;
  std::unique_ptr<TObjectList> Siblings(Create_OL_Attribute_Filtered(pTrigger->ID_Parent, false, false));
  TObjectList Hidden_Attributes(false);
  for (TObject* p : *Siblings) {
    auto* pGroup = static_cast<TS_Attribute*>(p);
    // A sibling is hidden when it is a group whose identifier is not among the visible rights;
    // every non-container attribute beneath it is then collected.
    if (pGroup->TD != iTD_Group || std::find(Visible.begin(), Visible.end(), pGroup->ID) != Visible.end()) continue;
    std::unique_ptr<TObjectList> Under(Create_OL_Attribute_Filtered(pGroup->ID, true, false));
    for (TObject* q : *Under)
      if (!TD_In(static_cast<TS_Attribute*>(q)->TD, Arr_TD_Container)) Hidden_Attributes.Add(q);
  }
  if (Hidden_Attributes.Empty()) return true;
  // The object's values for the hidden attributes; they are then moved one by one into AHidden.
  std::unique_ptr<TObjectList> Values(Create_OL_Data_From_Object(&Hidden_Attributes, AID_Object, false, armRight_Link));
  while (!Values->Empty()) AHidden->Add(Values->Extract_At(0));
  return true;
}
}  // namespace

// True when the object holds at least one value in a group that the user's groups do not see. An
// application of another model gives false.
bool Execute_Model_Application_On_Object_Checked(int32_t AID_MA, int32_t AID_Object,
                                                 const std::string& AUsers_Groups) {
  std::string sVisible;
  TObjectList Hidden(true);
  Visible_Groups(AID_MA, AID_Object, AUsers_Groups, sVisible, &Hidden);
  return !Hidden.Empty();
}

void Execute_Model_Application_On_Object_Checked2(std::string& AVisible_Groups, int32_t AID_MA, int32_t AID_Object,
                                                  const std::string& AUsers_Groups, bool ADelete_Hidden) {
  TObjectList Hidden(true);
  // Hidden values are gathered only when they are to be deleted.
  if (!Visible_Groups(AID_MA, AID_Object, AUsers_Groups, AVisible_Groups, ADelete_Hidden ? &Hidden : nullptr)) return;
  if (Hidden.Empty()) return;
  TObjectList Deleted(true);
  // Each hidden value is copied and the copy is marked for deletion. The copies are written
  // against the originals, and the message from Write_Data is not used.
  for (TObject* p : Hidden) {
    auto* pCopy = static_cast<TD_Data*>(static_cast<TD_Data*>(p)->Copy());
    pCopy->Set_Action(dbaDel);
    Deleted.Add(pCopy);
  }
  std::string sMessage;
  Write_Data(sMessage, &Deleted, &Hidden, true, true);
}

int32_t Get_ID_MA_On_Object_Checked(int32_t AID_Attribute) {
  TS_Attribute* pAttribute = Get_Attribute(AID_Attribute, false);
  if (!pAttribute) return 0;
  std::unique_ptr<TObjectList> List(
      Create_OL_Model_Application_Filtered(eOn_Object_Checked, pAttribute->ID_OT, {AID_Attribute}, rwmUndefined));
  // Only a single match counts: no application, or several applications, for the attribute's
  // object type and this attribute give 0.
  return List->Count() == 1 ? static_cast<TMA_Model_Application*>(List->Items(0))->ID : 0;
}
