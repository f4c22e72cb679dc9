// The object manager's per-type caches: the loaded objects by identifier and
// the name and path keys, each key keeping its identifiers in the order they
// were entered. Hash maps answer what sorted lists would, so that creating n
// objects costs O(n) and no list is re-sorted after each creation.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "lumden/importation.h"
#include "platform/object_list.h"

struct TOM_Type {
  TOM_Type() : OL_Object(true) {}

  // The first identifier entered under the key, 0 when none.
  static int32_t First(const std::unordered_map<std::string, std::vector<int32_t>>& AMap, const std::string& AKey) {
    auto It = AMap.find(AKey);
    return It == AMap.end() || It->second.empty() ? 0 : It->second.front();
  }
  static void Enter(std::unordered_map<std::string, std::vector<int32_t>>& AMap, const std::string& AKey,
                    int32_t AID) {
    AMap[AKey].push_back(AID);
  }
  static void Leave(std::unordered_map<std::string, std::vector<int32_t>>& AMap, const std::string& AKey,
                    int32_t AID) {
    auto It = AMap.find(AKey);
    if (It == AMap.end()) return;
    std::vector<int32_t>& IDs = It->second;
    for (auto p = IDs.begin(); p != IDs.end(); ++p)
      if (*p == AID) {
        IDs.erase(p);
        break;
      }
    if (IDs.empty()) AMap.erase(It);
  }

  TS_Object* Find(int32_t AID) const {
    auto It = By_ID.find(AID);
    return It == By_ID.end() ? nullptr : It->second;
  }

  int32_t ID_OT = 0;
  TObjectList OL_Object;  // owning; by identifier once sorted
  bool bSorted = true;
  std::unordered_map<int32_t, TS_Object*> By_ID;
  std::unordered_map<std::string, std::vector<int32_t>> By_Name;
  std::unordered_map<std::string, std::vector<int32_t>> By_Path;
  // Names (as given) looked for ahead in the database: the first object of
  // that exact name, 0 when none.
  std::unordered_map<std::string, int32_t> Looked_For;
  // Per identifier, the name and path keys it was entered under.
  std::unordered_map<int32_t, std::pair<std::string, std::string>> Keys;
};
