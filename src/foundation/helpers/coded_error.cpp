/*
 * Builds the message of each coded exception and pairs it with its own iEC_ code through
 * ECoded_Error, which keeps the code in iError_Code beside the Exception text. Errors a user may
 * read format French source text through Tr, while the EDev family writes English text that is not
 * translated. The file and DLL errors put only the bare file name in the sentence and the full
 * path, or the reason, on the line after sLineBreak. EDev's own constructors choose their prefix
 * and code, and its descendants pass TRaw{} with their finished text and a code of their own.
 */
#include "foundation/helpers/coded_error.h"

#include "foundation/login/translation.h"
#include "platform/text/format.h"
#include "platform/sys_utils.h"
#include "platform/text/date_format.h"
#include "platform/text/date_time.h"

// The message is moved into the base Exception; callers tell errors apart by iError_Code, not by
// text, since most texts depend on the active translation.
ECoded_Error::ECoded_Error(std::string AMessage, int ACode)
    : Exception(std::move(AMessage)), iError_Code(ACode) {}
ECoded_Error::~ECoded_Error() = default;

ELUMDEN::~ELUMDEN() = default;

// Only the single-message form gets the "Dev. error - " prefix, with the code iEC_EDev.
EDev::EDev(const std::string& AMessage) : ECoded_Error(Fmt("Dev. error - %s", AMessage), iEC_EDev) {}
// With a function name the code is iEC_EDev_In_Function and there is no prefix:
// EDev("Get_Next_Temporary_ID", "no temporary identifier is left.") reads "Get_Next_Temporary_ID:
// no temporary identifier is left.".
EDev::EDev(const std::string& AFunction_Name, const std::string& AMessage)
    : ECoded_Error(Fmt("%s: %s", AFunction_Name, AMessage), iEC_EDev_In_Function) {}
EDev::~EDev() = default;

// The translated sentence names just the file, so it stays short, and the full path follows on its
// own line.
EFile_Missing::EFile_Missing(const std::string& APath)
    : ECoded_Error(Fmt(Tr("Le fichier \"%s\" est manquant."), ExtractFileName(APath)) + sLineBreak + APath, iEC_EFile_Missing) {}
EFile_Missing::~EFile_Missing() = default;

EFile_Not_Copied::EFile_Not_Copied(const std::string& ASource, const std::string& ADestination)
    : ECoded_Error(Fmt(Tr("Le fichier \"%s\" n'a pas pu être copié."), ExtractFileName(ASource)) + sLineBreak +
                       ASource + sLineBreak + ADestination,
                   iEC_EFile_Not_Copied) {}
EFile_Not_Copied::~EFile_Not_Copied() = default;

EDll_Not_Loaded::EDll_Not_Loaded(const std::string& APath)
    : ECoded_Error(Fmt(Tr("La dll \"%s\" n'a pu être chargée."), ExtractFileName(APath)) + sLineBreak + APath, iEC_EDll_Not_Loaded) {}
// Same sentence as the path form, but the line after the break carries AReason instead of the
// path.
EDll_Not_Loaded::EDll_Not_Loaded(const std::string& APath, const std::string& AReason)
    : ECoded_Error(Fmt(Tr("La dll \"%s\" n'a pu être chargée."), ExtractFileName(APath)) + sLineBreak + AReason,
                   iEC_EDll_Not_Loaded) {}
EDll_Not_Loaded::~EDll_Not_Loaded() = default;

EDll_Function_Not_Found::EDll_Function_Not_Found(const std::string& ALibrary_Name, const std::string& AFunction_Name)
    : ECoded_Error(Fmt(Tr("La fonction \"%s\" n'a pas été trouvée dans la dll \"%s\"."), AFunction_Name, ALibrary_Name),
                   iEC_EDll_Function_Not_Found) {}
EDll_Function_Not_Found::~EDll_Function_Not_Found() = default;

namespace {
// Comma list of kind numbers for the message: {3, 7} gives "3, 7", and an empty list gives "".
std::string Join_Kinds(const std::vector<int>& AKinds) {
  std::string sResult;
  for (size_t i = 0; i < AKinds.size(); ++i) {
    if (i > 0) sResult += ", ";
    sResult += std::to_string(AKinds[i]);
  }
  return sResult;
}
}  // namespace

EVarRec_Conversion::EVarRec_Conversion(const std::vector<int>& AExpected_Kinds, int AKind_Found)
    : ECoded_Error(Fmt(Tr("Erreur de conversion : une variable n'a pas le type attendu (%s attendu(s), %d trouvé)."),
                       Join_Kinds(AExpected_Kinds), AKind_Found),
                   iEC_EVarRec_Conversion) {}
EVarRec_Conversion::~EVarRec_Conversion() = default;

EInvalid_Filename::EInvalid_Filename(const std::string& AFile_Name)
    : ECoded_Error(Fmt(Tr("Le nom de fichier \"%s\" est invalide."), AFile_Name), iEC_EInvalid_Filename) {}
EInvalid_Filename::~EInvalid_Filename() = default;

namespace {
// The refusal a user reads: what the date was for, and the end of the range
// it passed, shown as a date in the process's short date format.
std::string Date_Out_Of_Range_Message(double AValue, TDate_Holder AHolder, const std::string& AName) {
  // By holder, then before the first day or after the last.
  static constexpr const char* Formats[2][2] = {
      {Tr_Noop("La date de la Caractéristique \"%s\" est antérieure au %s, premier jour que peut prendre une "
               "date : rien n'a été modifié."),
       Tr_Noop("La date de la Caractéristique \"%s\" est postérieure au %s, dernier jour que peut prendre une "
               "date : rien n'a été modifié.")},
      {Tr_Noop("La date du champ \"%s\" est antérieure au %s, premier jour que peut prendre une date : rien n'a "
               "été modifié."),
       Tr_Noop("La date du champ \"%s\" est postérieure au %s, dernier jour que peut prendre une date : rien n'a "
               "été modifié.")}};
  // Anything not below kFirst_Date_Day, NaN included, is reported as after kLast_Date_Day.
  const bool bBefore = AValue < kFirst_Date_Day;
  // The bool indexes Formats directly: 0 is the Caractéristique row, 1 the field row. Only field
  // names go through Tr; attribute names are shown as stored.
  const bool bField = AHolder == dhField;
  return Fmt(Tr(Formats[bField][bBefore ? 0 : 1]), bField ? Tr(AName) : AName,
             Format_DateTime("ddddd", bBefore ? kFirst_Date_Day : kLast_Date_Day));
}
}  // namespace

// This form shows the raw number through FloatToStr and the allowed years, not a formatted date.
EDate_Out_Of_Range::EDate_Out_Of_Range(double AValue, const std::string& AName)
    : ECoded_Error(Fmt(Tr("La date %s (%s) n'est pas comprise entre les années %d et %d : rien n'a été enregistré."),
                       FloatToStr(AValue), AName, kFirst_Date_Year, kLast_Date_Year),
                   iEC_EDate_Out_Of_Range) {}
EDate_Out_Of_Range::EDate_Out_Of_Range(double AValue, TDate_Holder AHolder, const std::string& AName)
    : ECoded_Error(Date_Out_Of_Range_Message(AValue, AHolder, AName), iEC_EDate_Out_Of_Range) {}
EDate_Out_Of_Range::~EDate_Out_Of_Range() = default;

// The EDev constructor tagged TRaw{} takes the finished English text with this class's own code in
// place of EDev's.
EDelete_Function::EDelete_Function(int ATD_Function, int ATD_Received)
    : EDev(TRaw{}, Fmt("A delete function (TD=%d) was called with a wrong data type (TD=%d).", ATD_Function, ATD_Received),
           iEC_EDelete_Function) {}
EDelete_Function::~EDelete_Function() = default;

// The nested Fmt gives "Func: An empty reference was sent for "x" while it is not allowed.".
EEmpty_Reference::EEmpty_Reference(const std::string& AFunction_Name, const std::string& AVariable_Name)
    : EDev(TRaw{},
           Fmt("%s: %s", AFunction_Name,
               Fmt("An empty reference was sent for \"%s\" while it is not allowed.", AVariable_Name)),
           iEC_EEmpty_Reference) {}
EEmpty_Reference::~EEmpty_Reference() = default;

EAttribute_List::EAttribute_List(int AID_Attribute, const std::string& AAttribute_Name)
    : EDev(TRaw{}, Fmt("The attribute \"%s\" (ID=%d) is a list attribute.", AAttribute_Name, AID_Attribute), iEC_EAttribute_List) {}
EAttribute_List::~EAttribute_List() = default;

EOT_Type_Not_Handled::EOT_Type_Not_Handled(int AOT_Kind)
    : EDev(TRaw{}, Fmt("The value \"%d\" does not correspond to any known kind of Object Type.", AOT_Kind), iEC_EOT_Type_Not_Handled) {}
EOT_Type_Not_Handled::~EOT_Type_Not_Handled() = default;

ETD_Not_Handled::ETD_Not_Handled(const std::string& AFunction_Name, int ATD)
    : EDev(TRaw{}, Fmt("%s: this function was called with a wrong/unhandled data type (%d).", AFunction_Name, ATD),
           iEC_ETD_Not_Handled) {}
ETD_Not_Handled::~ETD_Not_Handled() = default;

ENil_Input_Value::ENil_Input_Value(const std::string& AFunction_Name, const std::string& AInput_Name)
    : EDev(TRaw{},
           Fmt("%s: %s", AFunction_Name, Fmt("the input \"%s\" has a nil value (not allowed).", AInput_Name)), iEC_ENil_Input_Value) {}
ENil_Input_Value::~ENil_Input_Value() = default;

// The tag is widened to int so that %d prints its number rather than a character.
ETagged_Attribute_Not_Found::ETagged_Attribute_Not_Found(uint8_t ATag)
    : ELUMDEN(Fmt(Tr("Une Caractéristique bien spécifique (Tag=%d) n'a pu être trouvée et est nécessaire au bon "
                     "fonctionnement de KORVAL."),
                  static_cast<int>(ATag)),
              iEC_ETagged_Attribute_Not_Found) {}
ETagged_Attribute_Not_Found::~ETagged_Attribute_Not_Found() = default;

EAttribute_Not_Found::EAttribute_Not_Found(int AID_Attribute)
    : ECoded_Error(Fmt(Tr("Une Caractéristique (ID=%d) n'a pu être trouvée."), AID_Attribute), iEC_EAttribute_Not_Found) {}
EAttribute_Not_Found::~EAttribute_Not_Found() = default;
