// The platform's process-wide state: what its pieces keep from one call to the
// next. The library's unload clears it (Reset_Platform_State).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

// One SQL text's parse by the query layer (database/ado_query.cpp).
struct TParsed_SQL;

struct TPlatform_State {
  // The query layer's parsed SQL texts, by text (bounded by the query layer).
  // Behind a lock: queries of different connections may run on other threads.
  std::mutex Parsed_SQL_Mutex;
  std::unordered_map<std::string, std::shared_ptr<const TParsed_SQL>> Parsed_SQL;
};

TPlatform_State& Platform_State();

// Back to an empty state (the library's unload; tests).
void Reset_Platform_State();
