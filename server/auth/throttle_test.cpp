#include "throttle.h"

#include <gtest/gtest.h>

namespace nusakerja::auth {
namespace {

TEST(FailureThrottle, BlocksAtTheLimitUntilTheOldestFailureLeavesTheWindow) {
  FailureThrottle throttle(3, /*windowMs=*/10'000);
  throttle.recordFailure("a", 0);
  throttle.recordFailure("a", 1'000);
  EXPECT_TRUE(throttle.allows("a", 2'000));
  throttle.recordFailure("a", 2'000);
  EXPECT_FALSE(throttle.allows("a", 2'000));
  EXPECT_FALSE(throttle.allows("a", 9'999));
  EXPECT_TRUE(throttle.allows("a", 10'000));  // the failure at 0 has expired
  throttle.recordFailure("a", 10'000);
  EXPECT_FALSE(throttle.allows("a", 10'500));
  EXPECT_TRUE(throttle.allows("a", 11'000));
}

TEST(FailureThrottle, KeysAreIndependentAndClearable) {
  FailureThrottle throttle(2, 60'000);
  for (int i = 0; i < 2; ++i) throttle.recordFailure("account:x@y.id", 0);
  EXPECT_FALSE(throttle.allows("account:x@y.id", 1));
  EXPECT_TRUE(throttle.allows("account:z@y.id", 1));
  throttle.clear("account:x@y.id");
  EXPECT_TRUE(throttle.allows("account:x@y.id", 1));
  for (int i = 0; i < 2; ++i) throttle.recordFailure("k", 0);
  throttle.clearAll();
  EXPECT_TRUE(throttle.allows("k", 1));
}

TEST(FailureThrottle, FailuresWhileBlockedDoNotExtendTheBlockBeyondTheWindow) {
  FailureThrottle throttle(2, 1'000);
  for (int t = 0; t < 100; ++t) throttle.recordFailure("k", t);
  EXPECT_FALSE(throttle.allows("k", 500));
  // Only the two newest failures (t=98, t=99) count: blocked until t=98 leaves the window.
  EXPECT_FALSE(throttle.allows("k", 1'097));
  EXPECT_TRUE(throttle.allows("k", 1'098));
}

TEST(FailureThrottle, StaysWithinItsKeyBoundByForgettingTheStalestKey) {
  FailureThrottle throttle(1, 60'000, /*maxKeys=*/2);
  throttle.recordFailure("old", 0);
  throttle.recordFailure("mid", 10);
  throttle.recordFailure("new", 20);  // no room: "old" failed longest ago
  EXPECT_TRUE(throttle.allows("old", 30));
  EXPECT_FALSE(throttle.allows("mid", 30));
  EXPECT_FALSE(throttle.allows("new", 30));
  // Expired keys are dropped before any live one.
  throttle.recordFailure("later", 60'015);  // "mid" (t=10) has expired, "new" (t=20) has not
  EXPECT_FALSE(throttle.allows("new", 60'015));
  EXPECT_FALSE(throttle.allows("later", 60'015));
}

}  // namespace
}  // namespace nusakerja::auth
