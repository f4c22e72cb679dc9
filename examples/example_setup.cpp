/*
 * Builds each piece of example structure by creating it through its library factory, setting its
 * fields from the arguments and writing it straight away. Link types, attributes and objects hand
 * back only their identifier. New_Object_Type hands back the written type itself, in a unique_ptr
 * the caller owns. New_Attribute takes its link type, tag and tracking flag from
 * TAttribute_Options, whose defaults are 0, atNone and false. New_Object needs no setter-and-Write
 * sequence, because Create_Object_In_DB takes every field as an argument.
 */
#include "example_setup.h"

std::unique_ptr<TS_Object_Type> New_Object_Type(const std::string& AName, int32_t AKind, TObject_Type_Tag ATag) {
  std::unique_ptr<TS_Object_Type> pType(Create_Object_Type());
  pType->Set_Name(AName);
  pType->Set_Type(AKind);
  pType->Set_Tag(ATag);
  // The type is written before it is returned, so the caller can read its identifier at once.
  pType->Write();
  return pType;
}

void Give_Administrators_Structure_Right(int32_t AID_OT) {
  std::unique_ptr<TRM_Right_Object_Type> pRight(Create_Right_Object_Type());
  // Group 1 is fixed here, and the type's identifier is used both as the object and as the object
  // type of the right.
  pRight->Set_ID_Users_Group(1);
  pRight->Set_ID_Object(AID_OT);
  pRight->Set_ID_Object_Type(AID_OT);
  pRight->Set_Right(dbrStructure);
  pRight->Set_Right_New_Object(Get_Object_Right_Deduced(dbrStructure));
  pRight->Write(true, true);
}

int32_t New_Link_Type(const std::string& AName, int32_t AID_OT_Source, int32_t AID_OT_Destination,
                      bool AMultiplicity, bool AMultiplicity_Inv) {
  std::unique_ptr<TS_Link_Type> pLink_Type(Create_Link_Type());
  pLink_Type->Set_Name(AName);
  pLink_Type->Set_ID_OT_Source(AID_OT_Source);
  pLink_Type->Set_ID_OT_Destination(AID_OT_Destination);
  pLink_Type->Set_Multiplicity(AMultiplicity);
  pLink_Type->Set_Multiplicity_Inv(AMultiplicity_Inv);
  pLink_Type->Write();
  // The identifier is read only after Write.
  return pLink_Type->Get_ID();
}

int32_t New_Attribute(int32_t AID_OT, const std::string& AName, int32_t ATD, const TAttribute_Options& AOptions) {
  std::unique_ptr<TS_Attribute> pAttribute(Create_Attribute());
  pAttribute->Set_Name(AName);
  pAttribute->Set_TD(ATD);
  pAttribute->Set_ID_OT(AID_OT);
  pAttribute->Set_ID_Link_Type(AOptions.ID_Link_Type);
  pAttribute->Set_Tag(AOptions.iTag);
  pAttribute->Set_Tracking(AOptions.bTracking);
  pAttribute->Write();
  return pAttribute->Get_ID();
}

int32_t New_Object(const std::string& AName, int32_t AID_OT, int32_t AID_Parent, bool AFolder) {
  // No sibling to take the place of, after the last one, untagged, no model
  // application run, a TS_Object returned.
  std::unique_ptr<TS_Object> pObject(
      Create_Object_In_DB(AName, AID_Parent, AID_OT, 0, AFolder, -1, otNone, false, iTD_Object));
  // pObject is destroyed when this function returns, so only the identifier leaves it.
  return pObject->Get_ID();
}
