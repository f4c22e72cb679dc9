// The manager's misuse errors: their messages in English, not translated.
#include "data/data_manager/data_manager.h"
#include "lumden/error_codes.h"
#include "platform/text/format.h"

namespace {
// The text appended to the operation's name when settings change on a manager that was already
// read; it asks the caller to clear first.
const char* const sAlready_Read =
    "You tried to modify the settings of a TData_Manager that was already read. Call the clear method first and "
    "make sure you do not refer to the read data.";
// Puts the Data Manager header and a CRLF before the message, so "Read: x" becomes "Dev. error -
// Data Manager\r\nRead: x".
std::string Under_DM(const std::string& AMessage) { return "Dev. error - Data Manager\r\n" + AMessage; }
}  // namespace

// The message gets the Data Manager header and the error code iEC_EDM_Error.
EDM_Error::EDM_Error(const std::string& AMessage) : EDev(TRaw{}, Under_DM(AMessage), iEC_EDM_Error) {}
EDM_Error::~EDM_Error() = default;

// The message is prefixed here, and passed with this class's own code through the EDM_Error
// constructor that takes TRaw{}.
EDM_Already_Read::EDM_Already_Read(const std::string& AOperation)
    : EDM_Error(TRaw{}, Under_DM(AOperation + sAlready_Read), iEC_EDM_Already_Read) {}
EDM_Already_Read::~EDM_Already_Read() = default;

// The operation and the formatted text are joined by ". "; for "Add", "Owner" and 12 the text
// reads "Add. The Attribute "Owner" (ID=12) is not a Link Attribute...".
EDM_Non_Link_Attribute::EDM_Non_Link_Attribute(const std::string& AOperation, const std::string& AName,
                                               int32_t AID_Attribute)
    : EDM_Error(TRaw{},
                Under_DM(AOperation + ". " +
                         Fmt("The Attribute \"%s\" (ID=%d) is not a Link Attribute. It cannot be used as \"inheritage "
                             "link\" to retrieve data\".",
                             AName, AID_Attribute)),
                iEC_EDM_Non_Link_Attribute) {}
EDM_Non_Link_Attribute::~EDM_Non_Link_Attribute() = default;

// Here the operation leads the formatted text, followed by a colon, before the Data Manager header
// is added.
EDM_Inheritance_Not_Relevant::EDM_Inheritance_Not_Relevant(const std::string& AOperation, const std::string& AName,
                                                           int32_t AID_Attribute)
    : EDM_Error(TRaw{},
                Under_DM(Fmt("%s: the Attribute \"%s\" (ID=%d) does not point to the correct Object Type.", AOperation,
                             AName, AID_Attribute)),
                iEC_EDM_Inheritance_Not_Relevant) {}
EDM_Inheritance_Not_Relevant::~EDM_Inheritance_Not_Relevant() = default;

// Built on EDev directly, with only "Dev. error - " before it; ACurrent 2 and ARequired 3 give
// "...Type defined (2). Use this RCT: 3.".
EDM_Wrong_Preselection::EDM_Wrong_Preselection(const std::string& AOperation, int ACurrent, int ARequired)
    : EDev(TRaw{},
           "Dev. error - " + Fmt("%s: this method cannot be used with the Request condition Type defined (%d). Use "
                                 "this RCT: %d.",
                                 AOperation, ACurrent, ARequired),
           iEC_EDM_Wrong_Preselection) {}
EDM_Wrong_Preselection::~EDM_Wrong_Preselection() = default;

// Read throws this when the preselection is by object type and ID_OT is below 1.
EDM_No_OT_Defined::EDM_No_OT_Defined(const std::string& AOperation)
    : EDM_Error(TRaw{},
                Under_DM(Fmt("%s: no Object Type is defined while the Request Condition Type requires one.",
                             AOperation)),
                iEC_EDM_No_OT_Defined) {}
EDM_No_OT_Defined::~EDM_No_OT_Defined() = default;

// Read throws this when the preselection is a single object and ID_Object is below 1.
EDM_No_Object_Defined::EDM_No_Object_Defined(const std::string& AOperation)
    : EDM_Error(TRaw{},
                Under_DM(Fmt("%s: no Object is defined while the Request condition Type defined requires one.",
                             AOperation)),
                iEC_EDM_No_Object_Defined) {}
EDM_No_Object_Defined::~EDM_No_Object_Defined() = default;

// Built on EDev with no header: the message is only the operation, ": " and the text.
EDM_Copy_Required_For_DFT::EDM_Copy_Required_For_DFT(const std::string& AOperation)
    : EDev(TRaw{},
           AOperation + ": " +
               "You must set the \"Duplicate_Data\" input to \"true\" for this TData_Formating_Type.",
           iEC_EDM_Copy_Required_For_DFT) {}
EDM_Copy_Required_For_DFT::~EDM_Copy_Required_For_DFT() = default;

EDM_Function_Not_Callable_For_Inherited_Attribute::EDM_Function_Not_Callable_For_Inherited_Attribute(
    const std::string& AOperation)
    : EDev(TRaw{}, AOperation + ": " + "This function is not callable with an inherited Attribute",
           iEC_EDM_Function_Not_Callable_For_Inherited_Attribute) {}
EDM_Function_Not_Callable_For_Inherited_Attribute::~EDM_Function_Not_Callable_For_Inherited_Attribute() = default;
