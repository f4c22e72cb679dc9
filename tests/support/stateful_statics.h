// The process-wide state that a layer keeps outside its state object: every
// variable its sources declare static inside a function or a class, and
// every variable they define at namespace scope (in a namespace, anonymous or
// not, or outside any), neither const nor constexpr, except the
// never-destroyed accessor of a state object or a registry ("static T*
// pState = new T();"). A layer's state goes into its state object, which its
// unload resets; such a variable would outlive it. Comments and the text of
// literals are not read.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/environment.h"

// A variable kept outside the state object on purpose: its file (from src/)
// and a text of its declaration's line. The reason is the layer README's.
struct TKept_Static {
  std::string sFile;
  std::string sDeclaration;
};

// The text with its comments blanked and the contents of its string and
// character literals (raw strings too) left out; line breaks stay, so its
// lines are the file's.
inline std::string Code_Without_Literals(const std::string& AText) {
  std::string sCode;
  std::string sToken;  // the identifier or number just before
  const size_t n = AText.size();
  auto Breaks = [&](size_t AFrom, size_t ATo) {
    return std::string(static_cast<size_t>(std::count(AText.begin() + AFrom, AText.begin() + ATo, '\n')), '\n');
  };
  auto Is_One_Of = [&](std::initializer_list<const char*> APrefixes) {
    return std::any_of(APrefixes.begin(), APrefixes.end(), [&](const char* p) { return sToken == p; });
  };
  for (size_t i = 0; i < n;) {
    const char c = AText[i];
    if (AText.compare(i, 2, "//") == 0) {
      i = std::min(AText.find('\n', i), n);
      sToken.clear();
    } else if (AText.compare(i, 2, "/*") == 0) {
      const size_t iEnd = std::min(AText.find("*/", i + 2), n - 2) + 2;
      sCode += " " + Breaks(i, iEnd);
      i = iEnd;
      sToken.clear();
    } else if (c == '"' && Is_One_Of({"R", "LR", "uR", "UR", "u8R"})) {
      const size_t iOpen = AText.find('(', i);
      const std::string sClose = ")" + AText.substr(i + 1, iOpen - i - 1) + "\"";
      const size_t iEnd = std::min(AText.find(sClose, iOpen), n - sClose.size()) + sClose.size();
      sCode += "\"\"" + Breaks(i, iEnd);
      i = iEnd;
      sToken.clear();
    } else if (c == '"' || (c == '\'' && (sToken.empty() || Is_One_Of({"L", "u", "U", "u8"})))) {
      size_t j = i + 1;
      while (j < n && AText[j] != c && AText[j] != '\n') j += AText[j] == '\\' ? 2 : 1;
      j = std::min(j, n);
      sCode += std::string(2, c) + Breaks(i, j);
      i = j < n && AText[j] == c ? j + 1 : j;
      sToken.clear();
    } else {
      // A quote inside a number is a digit separator (1'000).
      const bool bSeparator = c == '\'' && !sToken.empty() && std::isdigit(static_cast<unsigned char>(sToken[0]));
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || bSeparator)
        sToken += c;
      else
        sToken.clear();
      sCode += c;
      ++i;
    }
  }
  return sCode;
}

// "path:line: text" of each such variable of ARoot/<ALayer>/ and its family
// folders (paths from ARoot), but those of AKept; and "path: text: kept, but
// not found" for each of AKept that is no longer there.
inline std::vector<std::string> Stateful_Statics_In(const std::filesystem::path& ARoot, const std::string& ALayer,
                                                    const std::vector<TKept_Static>& AKept) {
  namespace fs = std::filesystem;
  // An indented declaration (in a function or a class body) up to its first
  // "=", "(", ";" or "{": a "(" first is a function; "= new" the accessor.
  static const std::regex Declaration(
      R"(^\s+static\s+(?!const\b|constexpr\b|inline\s+constexpr\b)[^=(;{]*([=(;{])(.*))");
  // A definition at namespace scope, in the first column: a type, a name (a
  // class's static member too), then "=", ";", "{" or "[" with no "(" before
  // it (which would make a function).
  static const std::regex Namespace_Variable(
      R"(^(?:(?:static|thread_local|inline)\s+)*([A-Za-z_][\w:<>,\s*&]*?[\s*&]))"
      R"(((?:[A-Za-z_]\w*::)*[A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*(=|;|\{))");
  // What begins a declaration that holds no state: a constant, a type, an alias...
  static const std::regex Not_A_Variable(
      R"(^(?:const|constexpr|extern|using|typedef|return|template|namespace|class|struct|enum|union|friend|public|)"
      R"(private|protected|case|default|goto|delete|throw|else|do)\b|\b(?:const|constexpr|using|typedef)\s)");
  std::vector<std::string> Found;
  std::vector<bool> Kept_Found(AKept.size(), false);
  const fs::path& Root = ARoot;
  // In path order, so that the findings read the same on every machine.
  std::vector<fs::path> Files;
  for (const auto& Entry : fs::recursive_directory_iterator(Root / ALayer)) {
    const std::string sExt = Entry.path().extension().string();
    if (Entry.is_regular_file() && (sExt == ".cpp" || sExt == ".h")) Files.push_back(Entry.path());
  }
  std::sort(Files.begin(), Files.end());
  for (const fs::path& Path : Files) {
    std::ifstream File(Path);
    const std::string sText((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
    const std::string sCode = Code_Without_Literals(sText);
    const std::string sFile = fs::relative(Path, Root).string();
    int iLine = 0;
    size_t iStart = 0, iCode_Start = 0;
    while (iStart <= sText.size()) {
      const size_t iEnd = std::min(sText.find('\n', iStart), sText.size());
      const size_t iCode_End = std::min(sCode.find('\n', iCode_Start), sCode.size());
      const std::string sLine = sText.substr(iStart, iEnd - iStart);
      const std::string sCode_Line = sCode.substr(iCode_Start, iCode_End - iCode_Start);
      iStart = iEnd + 1;
      iCode_Start = iCode_End + 1;
      ++iLine;
      bool bState = false;
      std::smatch Match;
      if (std::regex_search(sCode_Line, Match, Declaration)) {
        const std::string sEnd = Match[1];
        bState = sEnd != "(" && !(sEnd == "=" && std::regex_search(Match[2].str(), std::regex(R"(^\s*new\s)")));
      } else if (std::regex_search(sCode_Line, Match, Namespace_Variable)) {
        const std::string sName = Match[2];
        const bool bOperator = sName == "operator" || sName.ends_with("::operator");  // "operator=" is a function
        bState = !bOperator && !std::regex_search(Match[1].str(), Not_A_Variable);
      }
      if (!bState) continue;
      bool bKept = false;
      for (size_t k = 0; k < AKept.size(); ++k)
        if (AKept[k].sFile == sFile && sLine.find(AKept[k].sDeclaration) != std::string::npos)
          bKept = Kept_Found[k] = true;
      if (!bKept) Found.push_back(sFile + ":" + std::to_string(iLine) + ": " + sLine);
    }
  }
  for (size_t k = 0; k < AKept.size(); ++k)
    if (!Kept_Found[k]) Found.push_back(AKept[k].sFile + ": " + AKept[k].sDeclaration + ": kept, but not found");
  return Found;
}

// Those of src/<ALayer>/ of the source tree.
inline std::vector<std::string> Stateful_Statics(const std::string& ALayer,
                                                 const std::vector<TKept_Static>& AKept = {}) {
  return Stateful_Statics_In(std::filesystem::path(Env("LUMDEN_SOURCE_DIR")) / "src", ALayer, AKept);
}
