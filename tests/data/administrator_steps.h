// What the data suites on a new installation do as its administrator does:
// start the library, log in, and build object types on which the
// administrators' group holds the structure right, with their attributes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/login/login.h"
#include "foundation/startup/startup.h"
#include "structure/metamodel/attributes.h"
#include "structure/metamodel/object_types.h"
#include "structure/rights/rights.h"
#include "support/layers.h"

// The layers up to the data layer loaded as the library's load does, and the
// library started on the installation in ADir.
inline void Start_Data_Layers_On(const std::string& ADir) {
  Load_Layers_Up_To<tlData>({.bXML_Tags = true});
  Initialize_LUMDEN(ADir, Get_Revision_API(), false, false, lacKORVAL_Win);
}

// The administrator's login as a host types it: its code (0 when he is
// logged in), its message in AMessage.
inline int32_t Log_In_As_Administrator(const std::string& APassword, std::string& AMessage) {
  int32_t iID_User = 0;
  return Authentificate("KORVAL\\Admin", APassword, iID_User, AMessage, 0, false);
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
