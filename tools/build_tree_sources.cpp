// The build tree's sources of an installation, for the tests: the file the
// build writes beside lumden-install (never installed).
#include <stdexcept>

#include "tools/installer.h"

void Use_Build_Tree_Sources(TInstallation_Options& AOptions) {
  if (!Read_Installation_Sources(LUMDEN_BUILD_TREE_SOURCES, AOptions))
    throw std::runtime_error("The build tree's installation sources " LUMDEN_BUILD_TREE_SOURCES " cannot be read.");
}
