/*
 * Looks up installation languages by identifier, reads and writes translations of structure items
 * in the active language, and installs these into login and the base classes' name callbacks. An
 * active identifier of 0 means no language, and the translation calls then return empty or false.
 * Setting a translation either updates the existing entry or creates a new one and re-sorts the
 * list.
 */
#include "structure/languages/active_language.h"

#include <algorithm>

#include "foundation/objects/base_objects.h"
#include "foundation/login/login_calls.h"
#include "structure/languages/languages.h"
#include "structure/structure_state.h"

TT_Language* Find_Language(int32_t AID_Language) {
  TObjectList* pList = Structure_State().OL_Language.get();
  if (!pList) return nullptr;
  // The list is sorted by identifier when it is read.
  int iLow = 0, iHigh = pList->Count() - 1;
  while (iLow <= iHigh) {
    // This form of the midpoint cannot overflow the way low plus high can.
    const int iMiddle = iLow + (iHigh - iLow) / 2;
    auto* pLanguage = static_cast<TT_Language*>((*pList)[iMiddle]);
    if (pLanguage->ID == AID_Language) return pLanguage;
    if (pLanguage->ID < AID_Language)
      iLow = iMiddle + 1;
    else
      iHigh = iMiddle - 1;
  }
  return nullptr;
}

TT_Language* Get_Active_Language() {
  const int32_t iID = Get_Active_Language_ID();
  return iID != 0 ? Find_Language(iID) : nullptr;
}

std::string Get_Active_Language_Translation(int32_t ATD, int32_t AID, TField_Translated AField) {
  TT_Language* pLanguage = Get_Active_Language();
  if (!pLanguage) return "";
  TT_Translation* pTranslation = Get_Translation(pLanguage->Get_OL_Translation(ATD), AID, AField);
  return pTranslation ? pTranslation->Get_Translation() : "";
}

bool Set_Active_Language_Translation(int32_t ATD, int32_t AID, const std::string& AText, TField_Translated AField) {
  TT_Language* pLanguage = Get_Active_Language();
  TObjectList* pList = pLanguage ? pLanguage->Get_OL_Translation(ATD) : nullptr;
  if (!pList) return false;
  if (TT_Translation* pTranslation = Get_Translation(pList, AID, AField)) {
    // Unchanged text leaves the action alone, so the entry is not marked modified.
    if (pTranslation->Get_Translation() != AText) {
      pTranslation->Set_Translation(AText);
      pTranslation->Set_Action(dbaModif);
    }
    return true;
  }
  TT_Translation* pNew = Create_T_Translation(ATD);
  if (!pNew) return false;
  pNew->Set_ID_Translated_Object(AID);
  pNew->Set_Field_Translated(AField);
  pNew->Set_Translation(AText);
  pNew->Set_ID_Language(pLanguage->ID);
  pList->Add(pNew);
  Sort_OL_Translation(pList);
  return true;
}

std::string Get_Translated_Name(int32_t ATD, int32_t AID) { return Get_Active_Language_Translation(ATD, AID, ftName); }

bool Set_Translated_Name(int32_t ATD, int32_t AID, const std::string& AName) {
  return Set_Active_Language_Translation(ATD, AID, AName, ftName);
}

void Fill_Language_Calls() {
  // Login receives the language's code, or nullopt when the identifier is unknown.
  Login_Calls().Find_Language = [](int32_t AID_Language) -> std::optional<std::string> {
    TT_Language* pLanguage = Find_Language(AID_Language);
    if (!pLanguage) return std::nullopt;
    return pLanguage->Get_Code();
  };
}

void Install_Name_Callbacks() {
  Set_Callback_Get_Name(Get_Translated_Name);
  Set_Callback_Set_Name(Set_Translated_Name);
}
