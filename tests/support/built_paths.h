// Where the build put the files the tests load or run (plug-ins, programs,
// the lists of exports), and the source tree. The test programs name them by
// their paths inside the build or source folder (LUMDEN_OFFICE_PLUGIN_PATH
// and the like, defined by tests/CMakeLists.txt for the programs that use
// them); only support/built_paths.cpp holds the folders themselves, so that
// the test files compile to the same text in every clone and the compiler
// cache serves them in any.
#pragma once

// The file at ARelative inside the build folder, or inside the source tree.
// The text lives as long as the program.
const char* Built_Path(const char* ARelative);
const char* Source_Path(const char* ARelative);
