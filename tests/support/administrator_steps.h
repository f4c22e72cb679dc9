// What suites on a new installation do as its administrator does: start the
// library on it, log in, load the structure, and build object types on which
// the administrators' group holds the structure right, with their attributes.
// Public calls only, so that the suites of the built library (tests/api) take
// the same steps as the layers' suites, which load their layers first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumden/attributes.h"
#include "lumden/log_action_context.h"
#include "lumden/login.h"
#include "lumden/object_types.h"
#include "lumden/rights.h"
#include "lumden/startup.h"
#include "lumden/structure_cache.h"

// The library started on the installation in ADir, as a desktop host of this
// revision starts it.
inline void Start_Library_On(const std::string& ADir) {
  Initialize_LUMDEN(ADir, Get_Revision_API(), false, false, lacKORVAL_Win);
}

// The administrator's login as a host types it: its code (0 when he is
// logged in), its message in AMessage.
inline int32_t Log_In_As_Administrator(const std::string& APassword, std::string& AMessage) {
  int32_t iID_User = 0;
  return Authentificate("KORVAL\\Admin", APassword, iID_User, AMessage, 0, false);
}

// The library started on the installation in ADir, the administrator logged
// in and then the structure loaded: the login's code (0 when he is logged
// in, the only case the structure is loaded), its message in AMessage.
inline int32_t Start_As_Administrator(const std::string& ADir, const std::string& APassword,
                                      std::string& AMessage) {
  Start_Library_On(ADir);
  const int32_t iCode = Log_In_As_Administrator(APassword, AMessage);
  if (iCode == 0) Load_Structure();
  return iCode;
}

// A new object type of that kind, with the structure right of group 1 on it
// and on its new objects; its identifier.
inline int32_t New_Administered_Type(const std::string& AName, int32_t AKind = 0) {
  std::unique_ptr<TS_Object_Type> pType(Create_Object_Type());
  pType->Set_Name(AName);
  pType->Set_Type(AKind);
  pType->Write();
  std::unique_ptr<TRM_Right_Object_Type> pRight(Create_Right_Object_Type());
  pRight->Set_ID_Users_Group(1);
  pRight->Set_ID_Object(pType->Get_ID());
  pRight->Set_ID_Object_Type(pType->Get_ID());
  pRight->Set_Right(dbrStructure);
  pRight->Set_Right_New_Object(Get_Object_Right_Deduced(dbrStructure));
  pRight->Write(true, true);
  return pType->Get_ID();
}

// A new attribute of the type, of kind ATD; its identifier.
inline int32_t New_Type_Attribute(int32_t AID_OT, const std::string& AName, int32_t ATD, bool ATracking,
                                  int32_t AID_Link_Type = 0) {
  std::unique_ptr<TS_Attribute> p(Create_Attribute());
  p->Set_Name(AName);
  p->Set_TD(ATD);
  p->Set_ID_OT(AID_OT);
  p->Set_ID_Link_Type(AID_Link_Type);
  p->Set_Tracking(ATracking);
  p->Write();
  return p->Get_ID();
}
