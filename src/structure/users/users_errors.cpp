/*
 * Constructs the users layer's exceptions; each sets its message and its own error code.
 * EUsers_Group_Already_Existing is a translated ELUMDEN whose message quotes the group name. The
 * others are EDev errors, and they set iError_Code after the base constructor has run.
 */
#include "foundation/login/translation.h"
#include "platform/text/format.h"
#include "structure/users/users.h"

// Tr translates the pattern first; the name is then put into the translated text.
EUsers_Group_Already_Existing::EUsers_Group_Already_Existing(const std::string& AName)
    : ELUMDEN(Fmt(Tr("A Users Group with name \"%s\" already exists"), AName), iEC_EUsers_Group_Already_Existing) {}
EUsers_Group_Already_Existing::~EUsers_Group_Already_Existing() = default;

EUsers_Group_Not_Business::EUsers_Group_Not_Business(const std::string& AFunction_Name)
    : EDev(AFunction_Name, "This method is dedicated to \"business\" Users Group") {
  iError_Code = iEC_EUsers_Group_Not_Business;
}
EUsers_Group_Not_Business::~EUsers_Group_Not_Business() = default;

EUsers_Group_Missing_Right_OT_For_Business::EUsers_Group_Missing_Right_OT_For_Business(
    const std::string& AFunction_Name)
    : EDev(AFunction_Name,
           "No Object Type's Right could be found for at least one Object Type belonging to the \"Business string\".") {
  iError_Code = iEC_EUsers_Group_Missing_Right_OT_For_Business;
}
EUsers_Group_Missing_Right_OT_For_Business::~EUsers_Group_Missing_Right_OT_For_Business() = default;

EUsers_Group_Non_Link_Data_In_Business::EUsers_Group_Non_Link_Data_In_Business(const std::string& AFunction_Name)
    : EDev(AFunction_Name, "A non Link Attribute was found in the definition of a Business Users Group.") {
  iError_Code = iEC_EUsers_Group_Non_Link_Data_In_Business;
}
EUsers_Group_Non_Link_Data_In_Business::~EUsers_Group_Non_Link_Data_In_Business() = default;

// Carries no function name, only the formatted ID (%d).
EUsers_Group_Not_Found::EUsers_Group_Not_Found(int32_t AID_Users_Group)
    : EDev(Fmt("The Users Group with ID=%d could not be found. It could be deleted or may not be visible for the "
               "active User.",
               AID_Users_Group)) {
  iError_Code = iEC_EUsers_Group_Not_Found;
}
EUsers_Group_Not_Found::~EUsers_Group_Not_Found() = default;

EAdmin_Not_Unbindable::EAdmin_Not_Unbindable(const std::string& AFunction_Name)
    : EDev(AFunction_Name, "You cannot unbind the Administrator from any Users Group.") {
  iError_Code = iEC_EAdmin_Not_Unbindable;
}
EAdmin_Not_Unbindable::~EAdmin_Not_Unbindable() = default;
