/*
 * Lowers this process's soft limit on open files to 256, then checks that raise_to_hard_limit()
 * lifts it to the hard limit and returns that value.
 */
#include "src/process/descriptor_limit.h"

#include <gtest/gtest.h>

namespace nobra {
namespace {

TEST(DescriptorLimit, TheSoftLimitIsRaisedToTheHardOne) {
  rlimit original{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &original), 0);
  // With a hard limit of 256 or less, a raise from 256 could not be seen.
  if (original.rlim_max <= 256) GTEST_SKIP() << "no room below the hard limit to lower to";
  rlimit lowered = original;
  lowered.rlim_cur = 256;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);

  EXPECT_EQ(descriptor_limit::raise_to_hard_limit(), original.rlim_max);
  rlimit now{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &now), 0);
  EXPECT_EQ(now.rlim_cur, original.rlim_max);
  EXPECT_EQ(now.rlim_max, original.rlim_max) << "the hard limit is left as it was";
  EXPECT_EQ(descriptor_limit::raise_to_hard_limit(), original.rlim_max) << "again: nothing to do";
  ::setrlimit(RLIMIT_NOFILE, &original);
}

}  // namespace
}  // namespace nobra
