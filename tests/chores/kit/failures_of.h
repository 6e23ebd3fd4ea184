// What a check reported as failures, caught instead of failing the test that runs it: the fixture's own tests
// read what their checks say about a scene that slips on purpose.
#pragma once

#include <gtest/gtest-spi.h>

#include <string>

// What `run` reported as failures, all in one string; empty when it reported none.
template <class Run>
std::string failuresOf(Run run) {
  testing::TestPartResultArray failures;
  {
    testing::ScopedFakeTestPartResultReporter reporter(&failures);
    run();
  }
  std::string said;
  for (int i = 0; i < failures.size(); ++i) said += failures.GetTestPartResult(i).message();
  return said;
}
