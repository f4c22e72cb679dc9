/*
 * Joins a path to the build or source folder and keeps each result in a static map, whose nodes
 * never move, so every returned pointer stays valid until the program ends.
 */
#include "support/built_paths.h"

#include <map>
#include <string>

namespace {

const char* Path_In(const char* AFolder, const char* ARelative) {
  static std::map<std::string, std::string> Paths;
  const std::string sPath = std::string(AFolder) + "/" + ARelative;
  return Paths.try_emplace(sPath, sPath).first->second.c_str();
}

}  // namespace

const char* Built_Path(const char* ARelative) { return Path_In(LUMDEN_TEST_BUILD_DIR, ARelative); }
const char* Source_Path(const char* ARelative) { return Path_In(LUMDEN_TEST_SOURCE_DIR, ARelative); }
