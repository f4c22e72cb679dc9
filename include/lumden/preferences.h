// The values of "Preferences.ini" and the dates written in the configured
// formats.
#pragma once

#include <cstdint>
#include <string>

#include "lumden/coded_error.h"
#include "lumden/date_time.h"
#include "lumden/export.h"

// Exported getters and setters; setters change the value in memory only.
LUMDEN_EXPORT std::string Get_Date_Format();
LUMDEN_EXPORT std::string Get_Date_and_Time_Format();
LUMDEN_EXPORT bool Get_Copy_Resources();
LUMDEN_EXPORT bool Get_Close_Splashscreen();
LUMDEN_EXPORT bool Get_Secured_Mode();
LUMDEN_EXPORT uint8_t Get_List_Ordering_Type();
LUMDEN_EXPORT uint8_t Get_Data_Numbering_Type();
LUMDEN_EXPORT bool Get_Banner_Visible_By_Default();
LUMDEN_EXPORT bool Get_Display_Object_Path_In_Banner();
LUMDEN_EXPORT int32_t Get_Nb_Max_Data_Displayed();
LUMDEN_EXPORT bool Get_Display_Unit_In_Extractions();
LUMDEN_EXPORT bool Get_Extraction_Displayed();
LUMDEN_EXPORT void Set_Extractions_Displayed(bool AExtractions_Displayed);
LUMDEN_EXPORT bool Get_Force_Win_Exportation();
LUMDEN_EXPORT void Set_Force_Win_Exportation(bool AForce_Win_Exportation);
LUMDEN_EXPORT bool Get_XLS_Models_Displayed();
LUMDEN_EXPORT void Set_XLS_Models_Displayed(bool AXLS_Models_Displayed);
LUMDEN_EXPORT int32_t Get_Nb_Max_Paths();
LUMDEN_EXPORT int32_t Get_WF_Sleep_Duration();

// The date-time in the date format / the date-and-time format preference.
// An empty format (preferences not read) writes the short date, then the long
// time when the time is not midnight, as the platform's formatter does for an
// empty format. An absent (NaN) date gives an empty text.
LUMDEN_EXPORT std::string DateToStr2(TDateTime ADate);
LUMDEN_EXPORT std::string DateTimeToStr2(TDateTime ADate_Time);

// Code 275: nested write / model-application rounds went past the maximum.
class LUMDEN_API ENb_MA_Loops : public ELUMDEN {
 public:
  explicit ENb_MA_Loops(int32_t ANb_Max_Loops);
  ~ENb_MA_Loops() override;
};

// Code 3339: the loop counter was decremented more often than incremented.
class LUMDEN_API ENb_MA_Loops_Negative : public EDev {
 public:
  explicit ENb_MA_Loops_Negative(const std::string& AFunction_Name);
  ~ENb_MA_Loops_Negative() override;
};
