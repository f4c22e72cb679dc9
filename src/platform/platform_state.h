// The platform's process-wide state: what its pieces keep from one call to the
// next. The library's unload clears it (Reset_Platform_State).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/database/ado_connection_string.h"
#include "platform/text/format_settings.h"

// One SQL text's parse by the query layer (database/ado_query.cpp).
struct TParsed_SQL;

struct TPlatform_State {
  // The query layer's parsed SQL texts, by text (bounded by the query layer).
  // Behind a lock: queries of different connections may run on other threads.
  std::mutex Parsed_SQL_Mutex;
  std::unordered_map<std::string, std::shared_ptr<const TParsed_SQL>> Parsed_SQL;
  // The settings the library's pieces read: the number and date formats
  // (text/format_settings.h), the ODBC driver names of the connection kinds
  // (database/ado_connection_string.h) and the account's domain (account.h).
  TFormatSettings Format_Settings;
  TODBC_Driver_Names ODBC_Driver_Names;
  std::string sAccount_Domain;
};

TPlatform_State& Platform_State();

// Back to the state of a first load (the library's unload; tests).
void Reset_Platform_State();
