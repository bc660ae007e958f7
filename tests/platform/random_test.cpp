// The seedable random source behind every shuffle.
#include <climits>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/system.h"

namespace {

using platform::Random;

// Advances the generator by n draws, so two generators agree only if their whole sequences match,
// not just one value.
std::vector<int> Draws(Random& random, int n, int lo, int hi) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(random.Range(lo, hi));
  return out;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a(42), b(42), c(43);
  const std::vector<int> first = Draws(a, 200, 0, 52);
  EXPECT_EQ(first, Draws(b, 200, 0, 52));
  // 200 draws from 52 values practically never coincide for different sequences, so equality would
  // mean the seed is ignored.
  EXPECT_NE(first, Draws(c, 200, 0, 52));

  a.Seed(42);
  EXPECT_EQ(Draws(a, 200, 0, 52), first) << "seeding again starts the sequence over";
}

TEST(Random, RangeStaysInsideTheHalfOpenInterval) {
  struct Case {
    int lo, hi;
  };
  // The full int range has a width of 2^32 - 1, which does not fit in an int, so Range has to
  // compute the width in a wider or unsigned type. {-100, -99} leaves a single possible value.
  const Case cases[] = {{0, 1}, {0, 2}, {0, 52}, {-5, 5}, {-100, -99}, {1000, 1003}, {INT_MIN, INT_MAX},
                        {INT_MIN, INT_MIN + 2}, {INT_MAX - 2, INT_MAX}};
  Random random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.lo << ", " << c.hi << ")");
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
    }
  }
  EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its lower end";
  EXPECT_EQ(random.Range(5, 2), 5);
}

// Chi-square over the buckets of a few ranges, well above chance at 99.9%.
TEST(Random, RangeIsRoughlyUniform) {
  struct Case {
    int lo, hi;
    double limit;  // chi-square at p = 0.001 for hi - lo - 1 degrees of freedom
  };
  const Case cases[] = {{0, 2, 10.83}, {0, 3, 13.82}, {0, 10, 27.88}, {-26, 26, 87.97}};
  // A fixed seed makes the outcome repeatable.
  Random random(2024);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.lo << ", " << c.hi << ")");
    const int buckets = c.hi - c.lo;
    // Scaled with the range, so every bucket expects 2000 hits.
    const int draws = 2000 * buckets;
    std::vector<int> count(static_cast<std::size_t>(buckets));
    // Shifts the range to start at 0: for [-26, 26), -26 counts in bucket 0 and 25 in bucket 51.
    for (int i = 0; i < draws; ++i) ++count[static_cast<std::size_t>(random.Range(c.lo, c.hi) - c.lo)];
    const double expected = static_cast<double>(draws) / buckets;
    double chi2 = 0;
    // Two buckets with 2050 and 1950 hits would give 1.25 + 1.25 = 2.5, far below the limit of
    // 10.83.
    for (int n : count) chi2 += (n - expected) * (n - expected) / expected;
    EXPECT_LT(chi2, c.limit);
  }
}

}  // namespace
