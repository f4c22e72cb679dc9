// Display texts of object data: the short text (" ; "), the long text (one
// line per value) and the complete text ("|") of each attribute.
#include "data/object_data/object_data_texts.h"

#include <utility>

#include "data/values/link_ids.h"
#include "foundation/objects/type_code_sets.h"
#include "lumden/link_values.h"
#include "lumden/type_codes.h"
#include "platform/object_cast.h"

namespace {
// Items joined by a separator; an empty item still takes its place.
struct TJoined {
  const char* sSeparator;
  std::string sText;
  bool bAny = false;
  void Add(const std::string& AItem) {
    if (bAny) sText += sSeparator;
    sText += AItem;
    bAny = true;
  }
};
}  // namespace

void Build_Data_Texts(TS_Object_Data& AObject, int AIndex, int32_t ATD, const TLinked_Names* ANames, int32_t AMax) {
  if (AIndex < 0 || AIndex >= static_cast<int>(AObject.arr_OL_Data.size())) return;
  TJoined Short{" ; ", "", false}, Long{"\r\n", "", false}, Complete{"|", "", false};
  TObjectList& Values = *AObject.arr_OL_Data[AIndex];
  if (TD_In(ATD, Arr_TD_Link_Attribute)) {
    if (!ANames) return;
    int32_t iShown = 0;
    for (TObject* pObject : Values) {
      auto* pLink = Cast_To<TD_Data_Link>(pObject);
      if (!pLink) continue;
      bool bPast = false;
      TStringList& IDs = *pLink->Get_SL_ID_Object_Lkd();
      for (int i = 0; i < IDs.Count(); ++i) {
        auto It = ANames->find(Linked_ID(IDs, i));
        if (It == ANames->end()) continue;
        if (iShown < AMax) {
          ++iShown;
          Short.Add(It->second);
          Long.Add(It->second);
        } else {
          bPast = true;
        }
        Complete.Add(It->second);
      }
      // One mark per value whose names go past the maximum.
      if (bPast) Long.Add("[...]");
    }
  } else if (ATD != iTD_Table) {
    int32_t iShown = 0;
    for (TObject* pObject : Values) {
      auto* pValue = Cast_To<TD_Data>(pObject);
      if (!pValue) continue;
      if (iShown < AMax) {
        ++iShown;
        const std::string sShown = pValue->ToString(true, true, nullptr);
        Short.Add(sShown);
        Long.Add(sShown);
      }
      Complete.Add(pValue->ToString(false, false, nullptr));
    }
  }
  AObject.SL_Short_Text->Set_String(AIndex, std::move(Short.sText));
  AObject.SL_Long_Text->Set_String(AIndex, std::move(Long.sText));
  AObject.SL_Complete_Text->Set_String(AIndex, std::move(Complete.sText));
}
