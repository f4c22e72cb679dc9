/*
 * Checks the preferences read from an ini file into the foundation state. It covers the zero
 * values before any read, the defaults for a missing file and the parsing of a sample file,
 * including byte truncation and non-numbers. It also covers the web context's refusal to copy
 * resources, dates written in the configured formats, and the nested-loop counter with its maximum
 * and its floor. The fixture resets the foundation state and saves the platform format settings
 * around each test, since both are global, and writes its ini files into a temporary folder.
 * Load_Preferences fills the state read by the getters, while Read_Preferences returns the values
 * as a struct.
 */
#include "foundation/startup/preferences.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "foundation/startup/session_state.h"
#include "platform/files/file_system.h"
#include "platform/text/format_settings.h"
#include "platform/sys_utils.h"
#include "platform/files/text_file.h"
#include "support/temp_folder.h"

namespace {

class Preferences : public ::testing::Test {
 protected:
  // The platform formats are saved after the reset, and restored before the final reset, so tests
  // that change them leave no trace.
  void SetUp() override {
    Reset_Foundation_State();
    Saved_Settings = FormatSettings();
  }
  void TearDown() override {
    FormatSettings() = Saved_Settings;
    Reset_Foundation_State();
  }
  std::string Write_Ini(const std::string& AText) {
    const std::string sPath = sDir + "Preferences.ini";
    EXPECT_TRUE(Write_File_Bytes(sPath, AText));
    return sPath;
  }
  // Sets the loop maximum straight in the state, with no file.
  static void Set_Max_Loops(int32_t AMax) { Foundation_State().Preferences.Values.iNb_MA_Max_Loops = AMax; }

  TFormatSettings Saved_Settings;
  // Temp is declared before sDir, so sDir is initialized from a folder that already exists.
  TTemp_Folder Temp{"lumden_prefs"};
  const std::string sDir = Temp.Dir();
};

TEST_F(Preferences, Before_Reading_Everything_Is_Zero_False_Or_Empty) {
  EXPECT_EQ(Get_Date_Format(), "");
  EXPECT_EQ(Get_Date_and_Time_Format(), "");
  EXPECT_FALSE(Get_Copy_Resources());
  EXPECT_FALSE(Get_Banner_Visible_By_Default());
  EXPECT_EQ(Get_Nb_Max_Data_Displayed(), 0);
  EXPECT_EQ(Get_Nb_Max_Paths(), 0);
  EXPECT_EQ(Get_WF_Sleep_Duration(), 0);
  EXPECT_EQ(Get_List_Ordering_Type(), 0);
}

// With no file, each date format is taken from the platform settings; the date-and-time format is
// the short date, a space, then the long time, for example "yyyy-mm-dd hh:nn:ss".
TEST_F(Preferences, Missing_File_Gives_The_Defaults) {
  FormatSettings().ShortDateFormat = "yyyy-mm-dd";
  FormatSettings().LongTimeFormat = "hh:nn:ss";
  Load_Preferences(sDir + "absent.ini", lacKORVAL_Win);
  EXPECT_EQ(Get_Date_Format(), "yyyy-mm-dd");
  EXPECT_EQ(Get_Date_and_Time_Format(), "yyyy-mm-dd hh:nn:ss");
  EXPECT_TRUE(Get_Copy_Resources());
  EXPECT_FALSE(Get_Close_Splashscreen());
  EXPECT_FALSE(Get_Secured_Mode());
  EXPECT_EQ(Get_List_Ordering_Type(), 0);
  EXPECT_EQ(Get_Data_Numbering_Type(), 0);
  EXPECT_TRUE(Get_Banner_Visible_By_Default());
  EXPECT_FALSE(Get_Display_Object_Path_In_Banner());
  EXPECT_EQ(Get_Nb_Max_Data_Displayed(), 50);
  EXPECT_FALSE(Get_Display_Unit_In_Extractions());
  EXPECT_FALSE(Get_Extraction_Displayed());
  EXPECT_FALSE(Get_Force_Win_Exportation());
  EXPECT_EQ(Foundation_State().Preferences.Values.iNb_MA_Max_Loops, 50);
  EXPECT_FALSE(Get_XLS_Models_Displayed());
  EXPECT_EQ(Get_Nb_Max_Paths(), 1);
  EXPECT_EQ(Get_WF_Sleep_Duration(), 300);
}

// Lines end in CRLF. Values are spread over several sections, some of them malformed, and
// bForce_Win_Extraction feeds Get_Force_Win_Exportation.
TEST_F(Preferences, Sample_File_Is_Read) {
  const std::string sPath = Write_Ini(
      "[App]\r\n"
      "sDate_Format=dd.mm.yyyy\r\n"
      "sDate_and_Hour_Format=dd.mm.yyyy hh:nn\r\n"
      "bCopy_Resources=0\r\n"
      "bClose_Splashscreen=1\r\n"
      "bSecured_Mode=1\r\n"
      "[Forms]\r\n"
      "iList_Ordering_Type=258\r\n"
      "iData_Numbering_Type=-1\r\n"
      "bBanner_Visible_By_Default=0\r\n"
      "bDisplay_Object_Path_In_Banner=1\r\n"
      "iNb_Max_Data_Displayed=abc\r\n"
      "[Extractions]\r\n"
      "bDisplay_Unit_In_Extractions=1\r\n"
      "bExtractions_Displayed=1\r\n"
      "bForce_Win_Extraction=1\r\n"
      "[Models_Applications]\r\n"
      "iNb_MA_Max_Loops=-1\r\n"
      "bXLS_Models_Displayed=1\r\n"
      "[business_views]\r\n"
      "INB_MAX_PATH=4\r\n"
      "[Workflows]\r\n"
      "iWF_Sleep_Duration=1000\r\n");
  Load_Preferences(sPath, lacKORVAL_Win);
  EXPECT_EQ(Get_Date_Format(), "dd.mm.yyyy");
  EXPECT_EQ(Get_Date_and_Time_Format(), "dd.mm.yyyy hh:nn");
  EXPECT_FALSE(Get_Copy_Resources());
  EXPECT_TRUE(Get_Close_Splashscreen());
  EXPECT_TRUE(Get_Secured_Mode());
  // 258 is 256 + 2, so one byte keeps 2; likewise -1 becomes 255.
  EXPECT_EQ(Get_List_Ordering_Type(), 2);     // kept in one byte
  EXPECT_EQ(Get_Data_Numbering_Type(), 255);
  EXPECT_FALSE(Get_Banner_Visible_By_Default());
  EXPECT_TRUE(Get_Display_Object_Path_In_Banner());
  EXPECT_EQ(Get_Nb_Max_Data_Displayed(), 50);  // not a number: the default
  EXPECT_TRUE(Get_Display_Unit_In_Extractions());
  EXPECT_TRUE(Get_Extraction_Displayed());
  EXPECT_TRUE(Get_Force_Win_Exportation());
  // -1 is kept as read; it means no limit on the loop counter.
  EXPECT_EQ(Foundation_State().Preferences.Values.iNb_MA_Max_Loops, -1);
  EXPECT_TRUE(Get_XLS_Models_Displayed());
  // INB_MAX_PATH, written all in capitals, still gives 4.
  EXPECT_EQ(Get_Nb_Max_Paths(), 4);
  EXPECT_EQ(Get_WF_Sleep_Duration(), 1000);

  // The setters change the values in memory only.
  Set_Extractions_Displayed(false);
  Set_Force_Win_Exportation(false);
  Set_XLS_Models_Displayed(false);
  EXPECT_FALSE(Get_Extraction_Displayed());
  EXPECT_FALSE(Get_Force_Win_Exportation());
  EXPECT_FALSE(Get_XLS_Models_Displayed());
  // The file still says true after the setter changed the value in memory.
  EXPECT_EQ(Read_Preferences(sPath, lacKORVAL_Win).bExtractions_Displayed, true);
}

TEST_F(Preferences, Web_Context_Never_Copies_Resources) {
  const std::string sPath = Write_Ini("[App]\nbCopy_Resources=1\n");
  // The desktop and developer contexts copy resources when the file asks. The web context never
  // does, not even with no file, where the default would otherwise be true.
  EXPECT_TRUE(Read_Preferences(sPath, lacKORVAL_Win).bCopy_Resources);
  EXPECT_TRUE(Read_Preferences(sPath, lacDev).bCopy_Resources);
  EXPECT_FALSE(Read_Preferences(sPath, lacKORVAL_Web).bCopy_Resources);
  EXPECT_FALSE(Read_Preferences(sDir + "absent.ini", lacKORVAL_Web).bCopy_Resources);
}

TEST_F(Preferences, Dates_In_The_Configured_Formats) {
  const TDateTime dMidnight = EncodeDate(2024, 3, 5);
  const TDateTime dAfternoon = EncodeDateTime(2024, 3, 5, 14, 7, 9, 0);
  // Not read yet: the platform's form for an empty format.
  FormatSettings().ShortDateFormat = "dd/mm/yyyy";
  FormatSettings().LongTimeFormat = "hh:nn:ss";
  EXPECT_EQ(DateToStr2(dMidnight), "05/03/2024");
  EXPECT_EQ(DateTimeToStr2(dAfternoon), "05/03/2024 14:07:09");

  Load_Preferences(Write_Ini("[App]\nsDate_Format=yyyy-mm-dd\nsDate_and_Hour_Format=yyyy-mm-dd hh'h'nn\n"),
                   lacKORVAL_Win);
  // Only the date part is written, even for a time in the afternoon.
  EXPECT_EQ(DateToStr2(dAfternoon), "2024-03-05");
  // The quoted 'h' is written literally between hours and minutes.
  EXPECT_EQ(DateTimeToStr2(dAfternoon), "2024-03-05 14h07");
  // NaN gives an empty text, not an error.
  EXPECT_EQ(DateToStr2(NaN), "");
}

TEST_F(Preferences, Loop_Counter_Stops_Past_The_Maximum) {
  // With a maximum of 2, the first two rounds are accepted and the third throws 275, with the
  // maximum quoted in its message.
  Set_Max_Loops(2);
  Inc_Nb_MA_Loops();
  Inc_Nb_MA_Loops();
  try {
    Inc_Nb_MA_Loops();
    FAIL() << "third nested round accepted";
  } catch (const ENb_MA_Loops& E) {
    EXPECT_EQ(E.iError_Code, 275);
    EXPECT_EQ(E.Message(),
              "Le nombre maximum (2) de boucles Ecriture/Execution d'une Application de Modèles a été atteint.");
  }
  // The refused round did not count, so the two open ones close to 0.
  EXPECT_EQ(Get_Nb_MA_Loops(), 2);
  Dec_Nb_MA_Loops();
  Dec_Nb_MA_Loops();
  EXPECT_EQ(Get_Nb_MA_Loops(), 0);
  Inc_Nb_MA_Loops();  // usable again
  Dec_Nb_MA_Loops();
}

TEST_F(Preferences, Loop_Counter_Without_Limit_And_Below_Zero) {
  // A maximum of -1 sets no limit, so 1000 nested rounds are accepted.
  Set_Max_Loops(-1);
  for (int i = 0; i < 1000; ++i) Inc_Nb_MA_Loops();
  EXPECT_EQ(Get_Nb_MA_Loops(), 1000);
  for (int i = 0; i < 1000; ++i) Dec_Nb_MA_Loops();
  try {
    // Going below zero throws 3339, an EDev error, and leaves the counter at 0.
    Dec_Nb_MA_Loops();
    FAIL() << "negative counter accepted";
  } catch (const ENb_MA_Loops_Negative& E) {
    EXPECT_EQ(E.iError_Code, 3339);
    EXPECT_EQ(E.Message(), "Dec_Nb_MA_Loops: iNb_MA_Loops reached a negative value.");
    EXPECT_NE(dynamic_cast<const EDev*>(&E), nullptr);
  }
  EXPECT_EQ(Get_Nb_MA_Loops(), 0);
  // Preferences not read: the maximum is 0 and the first round is refused.
  Reset_Foundation_State();
  EXPECT_THROW(Inc_Nb_MA_Loops(), ENb_MA_Loops);
}

}  // namespace
