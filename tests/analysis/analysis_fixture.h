// The analysis suites' fixture: the data suites' fixture with the analysis
// layer registered and loaded after the data layer, as the library's load
// does; the office step replaced by a recorder of what it was asked to draw.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/analysis_subsystem.h"
#include "data/data_fixture.h"
#include "platform/files/text_file.h"

inline void Load_Analysis_As_The_Library() {
  Clear_Subsystems();
  Register_Foundation_Subsystem();
  Register_Structure_Subsystem();
  Register_Data_Subsystem();
  Register_Analysis_Subsystem();
  LUMDEN_Load();
  Set_Callback_XML_Name(TD_To_XML_Tag);
}

// One drawing asked for: the template, the data file's content then, the folder.
struct TDrawing {
  std::string sTemplate;
  std::string sData;
  std::string sDirectory;
};

class Analysis_On_Database : public Data_On_Database {
 protected:
  void Load_Layers() override {
    Load_Analysis_As_The_Library();
    Analysis_State().Draw_Graphs = [this](const std::string& ATemplate, const std::string& APath_Data,
                                          const std::string& ADirectory) {
      TDrawing Drawing{ATemplate, "", ADirectory};
      Read_File_Bytes(APath_Data, Drawing.sData);
      vDrawings.push_back(Drawing);
    };
  }
  std::vector<TDrawing> vDrawings;
};
