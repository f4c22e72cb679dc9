// Names of the instances of a parameterised suite: ctest lists them, so they
// must be readable and stay the same from run to run (never the bytes of the
// parameter). Cases that carry their own name use Case_Name:
//   INSTANTIATE_TEST_SUITE_P(Cases, Suite, ::testing::Values(...), Case_Name<TMy_Case>);
#pragma once

#include <gtest/gtest.h>

#include <string>

template <class TCase>
std::string Case_Name(const ::testing::TestParamInfo<TCase>& AInfo) {
  return std::string(AInfo.param.sName);
}
