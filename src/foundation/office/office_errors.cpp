/*
 * Builds the texts of the office exceptions. Then joins a translated heading to the underlying
 * message with a line break, and each constructor passes its own error code to its base. EExcel
 * and EWord add their application heading in front, so a derived error reads: application heading,
 * then its specific sentence, then the cause. For example, EXLS_WS_Not_Found("Data", "boom") gives
 * "Application Excel", the translated sheet sentence naming Data, then "boom", each on its own
 * line.
 */
#include "foundation/office/office_errors.h"

#include "foundation/login/translation.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"

namespace {
// An empty message leaves the heading alone, with no trailing line break.
std::string Then(const std::string& AHead, const std::string& AMessage) {
  return AMessage.empty() ? AHead : AHead + sLineBreak + AMessage;
}
}  // namespace

EOLE::~EOLE() = default;

EExcel::EExcel(const std::string& AMessage) : EExcel(AMessage, iEC_EExcel) {}
// Each Excel error's text, including that of the derived classes, passes through here and gains
// the application heading.
EExcel::EExcel(const std::string& AMessage, int ACode) : EOLE(Then(Tr("Application Excel"), AMessage), ACode) {}
EExcel::~EExcel() = default;

EXLS_Not_Openable::EXLS_Not_Openable(const std::string& AMessage)
    : EExcel(Then(Tr("Une erreur s'est produite lors de la tentative d'ouverture de l'application Excel."), AMessage),
             iEC_EXLS_Not_Openable) {}
EXLS_Not_Openable::~EXLS_Not_Openable() = default;

EXLS_WS_Not_Found::EXLS_WS_Not_Found(const std::string& AName, const std::string& AMessage)
    : EExcel(Then(Fmt(Tr("La feuille \"%s\" n'a pu être trouvée dans le classeur actif."), AName), AMessage), iEC_EXLS_WS_Not_Found) {}
EXLS_WS_Not_Found::EXLS_WS_Not_Found(int32_t ANumber, const std::string& AMessage)
    : EExcel(Then(Fmt(Tr("La feuille n°%d n'a pu être trouvée dans le classeur actif."), ANumber), AMessage), iEC_EXLS_WS_Not_Found) {}
EXLS_WS_Not_Found::~EXLS_WS_Not_Found() = default;

EXLS_Macro_Not_Executed::EXLS_Macro_Not_Executed(const std::string& AMacro_Name, const std::string& AMessage)
    : EExcel(Then(Fmt(Tr("La macro \"%s\" n'a pas pu être exécutée."), AMacro_Name), AMessage), iEC_EXLS_Macro_Not_Executed) {}
EXLS_Macro_Not_Executed::~EXLS_Macro_Not_Executed() = default;

// The path always follows on its own line, even when it is empty.
EXLS_No_WB_To_Save::EXLS_No_WB_To_Save(const std::string& APath)
    : EExcel(Tr("Le classeur Excel à sauvegarder n'a pu être trouvé.") + sLineBreak + APath, iEC_EXLS_No_WB_To_Save) {}
EXLS_No_WB_To_Save::~EXLS_No_WB_To_Save() = default;

EXLS_No_WB_To_Close::EXLS_No_WB_To_Close() : EExcel(Tr("Le classeur Excel à fermer n'a pu être trouvé."), iEC_EXLS_No_WB_To_Close) {}
EXLS_No_WB_To_Close::~EXLS_No_WB_To_Close() = default;

EWord::EWord(const std::string& AMessage) : EWord(AMessage, iEC_EWord) {}
// Word errors gain their own heading here, just as Excel errors do above.
EWord::EWord(const std::string& AMessage, int ACode) : EOLE(Then(Tr("Application word"), AMessage), ACode) {}
EWord::~EWord() = default;

EWord_Macro_Not_Executed::EWord_Macro_Not_Executed(const std::string& AMacro_Name, const std::string& AMessage)
    : EWord(Then(Fmt(Tr("La macro \"%s\" n'a pas pu être exécutée."), AMacro_Name), AMessage), iEC_EWord_Macro_Not_Executed) {}
EWord_Macro_Not_Executed::~EWord_Macro_Not_Executed() = default;

EWord_No_Document_To_Save::EWord_No_Document_To_Save(const std::string& APath)
    : EWord(Tr("Le document Word à sauvegarder n'a pu être trouvé.") + sLineBreak + APath, iEC_EWord_No_Document_To_Save) {}
EWord_No_Document_To_Save::~EWord_No_Document_To_Save() = default;

// Unlike the other messages, this text is not passed through Tr. It derives directly from EOLE, so
// it has no application heading. It reports the number of inputs sent and Office_Macro_Max_Inputs.
EMacro_Nb_Inputs_Not_Handled::EMacro_Nb_Inputs_Not_Handled(int32_t ANb_Sent)
    : EOLE(Fmt("The macro execution functions do not handled so many inputs! (%d sent, %d handled).", ANb_Sent,
               Office_Macro_Max_Inputs),
           iEC_EMacro_Nb_Inputs_Not_Handled) {}
EMacro_Nb_Inputs_Not_Handled::~EMacro_Nb_Inputs_Not_Handled() = default;

EWord_No_Document_To_Close::EWord_No_Document_To_Close()
    : EWord(Tr("Le document Word à fermer n'a pu être trouvé."), iEC_EWord_No_Document_To_Close) {}
EWord_No_Document_To_Close::~EWord_No_Document_To_Close() = default;
