// The process-wide state that a layer keeps outside its state object: every
// variable its sources declare static inside a function or a class, neither
// const nor constexpr, except the never-destroyed accessor of a state object
// or a registry ("static T* pState = new T();"). A layer's state goes into its
// state object, which its unload resets; such a static would outlive it.
#pragma once

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/environment.h"

// "path:line: text" of each such static of src/<ALayer>/ and its family folders.
inline std::vector<std::string> Stateful_Statics(const std::string& ALayer) {
  namespace fs = std::filesystem;
  // An indented declaration (in a function or a class body) up to its first
  // "=", "(", ";" or "{": a "(" first is a function; "= new" the accessor.
  static const std::regex Declaration(R"(^\s+static\s+(?!const\b|constexpr\b|inline\s+constexpr\b)[^=(;{]*([=(;{])(.*))");
  std::vector<std::string> Found;
  const fs::path Root = fs::path(Env("LUMDEN_SOURCE_DIR")) / "src";
  for (const auto& Entry : fs::recursive_directory_iterator(Root / ALayer)) {
    const std::string sExt = Entry.path().extension().string();
    if (!Entry.is_regular_file() || (sExt != ".cpp" && sExt != ".h")) continue;
    std::ifstream File(Entry.path());
    int iLine = 0;
    for (std::string sLine; std::getline(File, sLine);) {
      ++iLine;
      std::smatch Match;
      if (!std::regex_search(sLine, Match, Declaration)) continue;
      const std::string sEnd = Match[1];
      if (sEnd == "(") continue;
      if (sEnd == "=" && std::regex_search(Match[2].str(), std::regex(R"(^\s*new\s)"))) continue;
      Found.push_back(fs::relative(Entry.path(), Root).string() + ":" + std::to_string(iLine) + ": " + sLine);
    }
  }
  return Found;
}
