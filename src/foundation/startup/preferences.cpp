/*
 * Reads the customer's Preferences.ini into the process-wide preference state and exposes each
 * value through a getter. A few values also have setters, which change only the values in memory.
 * Dates are formatted with the stored formats. A counter of nested model-application rounds is
 * kept, bounded by iNb_MA_Max_Loops from the same file. Read_Preferences builds a fresh
 * TPreferences with a default for each key, and Load_Preferences replaces the stored values
 * wholesale. Until then every getter returns the struct's zero values.
 */
#include "foundation/startup/preferences.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "foundation/helpers/coded_error.h"
#include "foundation/startup/session_state.h"
#include "foundation/login/translation.h"
#include "platform/text/date_format.h"
#include "platform/text/format.h"
#include "platform/text/format_settings.h"
#include "platform/text/ini_file.h"

namespace {
TPreferences& Values() { return Foundation_State().Preferences.Values; }

// The platform's formatter writes "c" for an empty format; ours writes nothing.
std::string Format_With(const std::string& AFormat, TDateTime ADate_Time) {
  // Before Load_Preferences both formats are empty, so DateToStr2 and DateTimeToStr2 then take
  // this branch.
  return Format_DateTime(AFormat.empty() ? std::string_view("c") : std::string_view(AFormat), ADate_Time);
}

// No file at all gives the defaults; something there that cannot be read as
// a file (a folder, a file without read access) is not silently taken for one.
void Check_Readable_If_Present(const std::string& APath) {
  std::error_code ec;
  const std::filesystem::file_status Status = std::filesystem::status(APath, ec);
  // Testing not_found first lets a missing file through, whatever ec holds.
  if (Status.type() == std::filesystem::file_type::not_found) return;
  // Opening an ifstream tests read access. For example, a folder named Preferences.ini, or a file
  // the process may not read, raises EFile_Missing instead of yielding the defaults.
  if (ec || !std::filesystem::is_regular_file(Status) || !std::ifstream(APath, std::ios::binary))
    throw EFile_Missing(APath);
}
}  // namespace

TPreferences Read_Preferences(const std::string& APath_File_Preferences_INI, TLog_Action_Context AContext) {
  Check_Readable_If_Present(APath_File_Preferences_INI);
  const TIniFile Ini(APath_File_Preferences_INI);
  const TFormatSettings& Settings = FormatSettings();
  TPreferences P;
  P.sDate_Format = Ini.ReadString("App", "sDate_Format", Settings.ShortDateFormat);
  P.sDate_and_Hour_Format =
      Ini.ReadString("App", "sDate_and_Hour_Format", Settings.ShortDateFormat + " " + Settings.LongTimeFormat);
  // The && short-circuits: in the web context the key is never read and the value is false.
  P.bCopy_Resources = AContext != lacKORVAL_Web && Ini.ReadBool("App", "bCopy_Resources", true);
  P.bClose_Splashscreen = Ini.ReadBool("App", "bClose_Splashscreen", false);
  P.bSecured_Mode = Ini.ReadBool("App", "bSecured_Mode", false);
  // Kept in one byte, as the platform's byte fields keep them: the low 8 bits.
  P.iList_Ordering_Type = static_cast<uint8_t>(Ini.ReadInteger("Forms", "iList_Ordering_Type", 0));
  // The same truncation applies here: for example, 258 is kept as 2 and -1 as 255.
  P.iData_Numbering_Type = static_cast<uint8_t>(Ini.ReadInteger("Forms", "iData_Numbering_Type", 0));
  P.bBanner_Visible_By_Default = Ini.ReadBool("Forms", "bBanner_Visible_By_Default", true);
  P.bDisplay_Object_Path_In_Banner = Ini.ReadBool("Forms", "bDisplay_Object_Path_In_Banner", false);
  P.iNb_Max_Data_Displayed = Ini.ReadInteger("Forms", "iNb_Max_Data_Displayed", 50);
  P.bDisplay_Unit_In_Extractions = Ini.ReadBool("Extractions", "bDisplay_Unit_In_Extractions", false);
  P.bExtractions_Displayed = Ini.ReadBool("Extractions", "bExtractions_Displayed", false);
  P.bForce_Win_Extraction = Ini.ReadBool("Extractions", "bForce_Win_Extraction", false);
  // -1 lifts the limit in Inc_Nb_MA_Loops; the default is 50.
  P.iNb_MA_Max_Loops = Ini.ReadInteger("Models_Applications", "iNb_MA_Max_Loops", 50);
  P.bXLS_Models_Displayed = Ini.ReadBool("Models_Applications", "bXLS_Models_Displayed", false);
  P.iNb_Max_Path = Ini.ReadInteger("Business_Views", "iNb_Max_Path", 1);
  P.iWF_Sleep_Duration = Ini.ReadInteger("Workflows", "iWF_Sleep_Duration", 300);
  return P;
}

void Load_Preferences(const std::string& APath_File_Preferences_INI, TLog_Action_Context AContext) {
  // The whole struct is replaced, so values changed by the setters are lost on reload. The loop
  // counter lives outside Values and is kept.
  Values() = Read_Preferences(APath_File_Preferences_INI, AContext);
}

std::string Get_Date_Format() { return Values().sDate_Format; }
std::string Get_Date_and_Time_Format() { return Values().sDate_and_Hour_Format; }
bool Get_Copy_Resources() { return Values().bCopy_Resources; }
bool Get_Close_Splashscreen() { return Values().bClose_Splashscreen; }
bool Get_Secured_Mode() { return Values().bSecured_Mode; }
uint8_t Get_List_Ordering_Type() { return Values().iList_Ordering_Type; }
uint8_t Get_Data_Numbering_Type() { return Values().iData_Numbering_Type; }
bool Get_Banner_Visible_By_Default() { return Values().bBanner_Visible_By_Default; }
bool Get_Display_Object_Path_In_Banner() { return Values().bDisplay_Object_Path_In_Banner; }
int32_t Get_Nb_Max_Data_Displayed() { return Values().iNb_Max_Data_Displayed; }
bool Get_Display_Unit_In_Extractions() { return Values().bDisplay_Unit_In_Extractions; }
bool Get_Extraction_Displayed() { return Values().bExtractions_Displayed; }
// Changes the value in memory only; nothing here writes the file.
void Set_Extractions_Displayed(bool AExtractions_Displayed) {
  Values().bExtractions_Displayed = AExtractions_Displayed;
}
bool Get_Force_Win_Exportation() { return Values().bForce_Win_Extraction; }
void Set_Force_Win_Exportation(bool AForce_Win_Exportation) { Values().bForce_Win_Extraction = AForce_Win_Exportation; }
bool Get_XLS_Models_Displayed() { return Values().bXLS_Models_Displayed; }
void Set_XLS_Models_Displayed(bool AXLS_Models_Displayed) { Values().bXLS_Models_Displayed = AXLS_Models_Displayed; }
int32_t Get_Nb_Max_Paths() { return Values().iNb_Max_Path; }
int32_t Get_WF_Sleep_Duration() { return Values().iWF_Sleep_Duration; }

// DateToStr2 and DateTimeToStr2 read the formats at each call, so a reload takes effect at once.
std::string DateToStr2(TDateTime ADate) { return Format_With(Values().sDate_Format, ADate); }
std::string DateTimeToStr2(TDateTime ADate_Time) { return Format_With(Values().sDate_and_Hour_Format, ADate_Time); }

ENb_MA_Loops::ENb_MA_Loops(int32_t ANb_Max_Loops)
    : ELUMDEN(Fmt(Tr("Le nombre maximum (%d) de boucles Ecriture/Execution d'une Application de Modèles a été "
                     "atteint."),
                  ANb_Max_Loops),
              iEC_ENb_MA_Loops) {}
ENb_MA_Loops::~ENb_MA_Loops() = default;

ENb_MA_Loops_Negative::ENb_MA_Loops_Negative(const std::string& AFunction_Name)
    : EDev(TRaw{}, Fmt("%s: %s", AFunction_Name, "iNb_MA_Loops reached a negative value."), iEC_ENb_MA_Loops_Negative) {}
ENb_MA_Loops_Negative::~ENb_MA_Loops_Negative() = default;

void Inc_Nb_MA_Loops() {
  TPreferences_State& State = Foundation_State().Preferences;
  const int32_t iMax = State.Values.iNb_MA_Max_Loops;
  // Example: with a maximum of 50 and a counter of 50, Inc throws before incrementing, so the
  // counter stays 50. A maximum of 0, the value before loading, makes every Inc throw.
  if (iMax != -1 && State.iNb_MA_Loops + 1 > iMax) throw ENb_MA_Loops(iMax);
  ++State.iNb_MA_Loops;
}

void Dec_Nb_MA_Loops() {
  TPreferences_State& State = Foundation_State().Preferences;
  // The counter is clamped to 0 before throwing, so one unmatched Dec does not leave it negative.
  if (State.iNb_MA_Loops <= 0) {
    State.iNb_MA_Loops = 0;
    throw ENb_MA_Loops_Negative("Dec_Nb_MA_Loops");
  }
  --State.iNb_MA_Loops;
}

// This count includes only Inc calls that returned and whose Dec has not yet run.
int32_t Get_Nb_MA_Loops() { return Foundation_State().Preferences.iNb_MA_Loops; }
