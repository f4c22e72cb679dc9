// A host program that defines functions named like some of the library's
// exports (tests/interposing_host/host.cpp, built against liblumden.so alone)
// starts on a fresh installation, logs in, and gets the library's own results
// from the library's calls of those functions.
#include <gtest/gtest.h>

#include <string>

#include "installation_fixture.h"
#include "support/built_paths.h"
#include "support/program_run.h"
#include "support/test_database.h"

namespace {

class Interposing_Host : public Installation, public ::testing::WithParamInterface<TTest_Backend> {
 public:
  Interposing_Host() { bOn_MariaDB = GetParam() == TTest_Backend::MariaDB; }
};

TEST_P(Interposing_Host, The_Library_Keeps_Its_Own_Functions) {
  // The child reaches the MariaDB installation through the data source of this process's ODBCINI.
  const TProgram_Run Run = Run_Program({LUMDEN_INTERPOSING_HOST, sDir, sAdmin_Password});
  EXPECT_EQ(Run.iExit, 0) << Run.sOut << Run.sErr;
  EXPECT_EQ(Run.sOut.find("FAILED"), std::string::npos) << Run.sOut;
}

LUMDEN_ON_BOTH_BACKENDS(Interposing_Host);

}  // namespace
