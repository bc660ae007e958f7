/*
 * Boots a harness and runs one frame, passing if neither crashes.
 */
#include <gtest/gtest.h>

#include "tools/harness.h"

TEST(Smoke, HarnessBootsTheTable) {
  headless::Harness h;
  h.Boot(1);
  h.Frame();
  SUCCEED();
}
