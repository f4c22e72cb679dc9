// The office step of the statistics: a graph template opened in the
// spreadsheet application, its macro "Create_Graphs" run with the data file
// and the folder, the application quit without saving on every way out.
#pragma once

#include <string>

// The default drawing of the analysis state (analysis_state.h). A missing
// template raises EXLS_Not_Openable naming it; the suite's failures raise its
// office errors.
void Draw_Graphs_With_Office(const std::string& ATemplate, const std::string& APath_Data,
                             const std::string& ADirectory);
// Draws through the analysis state's seam.
void Draw_Graphs(const std::string& ATemplate, const std::string& APath_Data, const std::string& ADirectory);
