// A file the library wrote, read by Python's own modules (its XML reader,
// zipfile, csv...), a reader apart from the library: the test's script runs
// on it and prints what it found.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_folder.h"

// Runs the script through /usr/bin/python3 with the arguments after it
// (sys.argv[1]...), from a folder of its own that goes afterwards: its exit
// code, standard output and error.
inline TProgram_Run Run_Python_Reader(const std::string& AScript, const std::vector<std::string>& AArguments) {
  TTemp_Folder Folder{"lumden_python_reader"};
  const std::string sScript = Folder.Path() + "/read.py";
  std::ofstream(sScript) << AScript;
  std::vector<std::string> Argv{"/usr/bin/python3", sScript};
  Argv.insert(Argv.end(), AArguments.begin(), AArguments.end());
  return Run_Program(Argv);
}
