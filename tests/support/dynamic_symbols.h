// The defined names of a shared library's dynamic symbol table, as nm reads them.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct TDynamic_Symbol {
  char cKind;         // nm's letter: T, W, D, B, V, R, A (a version node)...
  std::string sName;  // without its "@version"
};

inline std::vector<TDynamic_Symbol> Dynamic_Symbols(const std::string& ALibrary) {
  std::vector<TDynamic_Symbol> vSymbols;
  const std::string sCommand = "nm -D --defined-only '" + ALibrary + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pPipe(popen(sCommand.c_str(), "r"), pclose);
  if (!pPipe) return vSymbols;
  char sLine[4096];
  while (fgets(sLine, sizeof sLine, pPipe.get())) {
    char cKind;
    char sName[4000];
    if (sscanf(sLine, "%*s %c %3999s", &cKind, sName) != 2) continue;
    std::string s(sName);
    vSymbols.push_back({cKind, s.substr(0, s.find('@'))});
  }
  return vSymbols;
}
