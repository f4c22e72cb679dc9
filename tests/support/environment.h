// What the test scripts hand the tests through the environment, and the one
// rule for a server that is not there.
//
// scripts/with-mariadb and scripts/with-slapd start the servers and name them
// in LUMDEN_TEST_* variables. A test whose server is missing skips, unless
// LUMDEN_REQUIRE_SERVERS=1 (set by scripts/test): then it fails, so that CI
// never passes with the database or directory tests left out.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// An environment variable, "" when it is not set.
inline std::string Env(const char* AName) {
  const char* s = std::getenv(AName);
  return s ? s : "";
}

inline bool Servers_Required() { return Env("LUMDEN_REQUIRE_SERVERS") == "1"; }

// Ends the test when its server is missing: a skip, or a failure when servers
// are required.
#define LUMDEN_SKIP_WITHOUT_SERVER(AReason)                                             \
  do {                                                                                  \
    if (Servers_Required()) GTEST_FAIL() << (AReason) << " (LUMDEN_REQUIRE_SERVERS=1)"; \
    GTEST_SKIP() << (AReason);                                                          \
  } while (0)
