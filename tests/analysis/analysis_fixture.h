// The analysis suites' fixture: the data suites' fixture with the analysis
// layer registered and loaded after the data layer, as the library's load
// does; the office step replaced by a recorder of what it was asked to draw.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "data/data_fixture.h"
#include "platform/files/text_file.h"

// One drawing asked for: the template, the data file's content then, the folder.
struct TDrawing {
  std::string sTemplate;
  std::string sData;
  std::string sDirectory;
};

class Analysis_On_Database : public Data_On_Database {
 protected:
  void Load_Layers() override {
    Load_Layers_Up_To<tlAnalysis>({.bXML_Tags = true});
    Analysis_State().Draw_Graphs = [this](const std::string& ATemplate, const std::string& APath_Data,
                                          const std::string& ADirectory) {
      TDrawing Drawing{ATemplate, "", ADirectory};
      Read_File_Bytes(APath_Data, Drawing.sData);
      vDrawings.push_back(Drawing);
    };
  }
  std::vector<TDrawing> vDrawings;
};
