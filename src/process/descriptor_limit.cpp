/*
 * Lifts the soft descriptor limit to the hard one; a return of 0 means the limit could not be
 * read.
 */
#include "src/process/descriptor_limit.h"

namespace nobra::descriptor_limit {

rlim_t raise_to_hard_limit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  if (limit.rlim_cur == limit.rlim_max) return limit.rlim_cur;
  const rlim_t before = limit.rlim_cur;
  limit.rlim_cur = limit.rlim_max;
  return ::setrlimit(RLIMIT_NOFILE, &limit) == 0 ? limit.rlim_cur : before;
}

}  // namespace nobra::descriptor_limit
