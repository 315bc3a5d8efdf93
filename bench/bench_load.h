// The load line every bench prints, and the verdict it gives or refuses: on a machine busier than
// one runnable task per core, times measure the wait for a core more than the code, so a bench
// prints its figures there but judges none of them.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

/** The 1-minute load above which a bench gives no verdict: one runnable task per core. */
inline double verdict_load_limit() {
  const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  return cores > 0 ? static_cast<double>(cores) : 1.0;
}

inline double load_now() {
  double load[3] = {0, 0, 0};
  getloadavg(load, 3);
  return load[0];
}

/** The highest 1-minute load any load line of this run saw. */
inline double& highest_load() {
  static double highest = 0;
  return highest;
}

/** "load average at start: 3.10 2.80 2.50 (verdicts only at or below 8.0, one per core)". */
inline void print_load(const char* when) {
  double load[3] = {0, 0, 0};
  getloadavg(load, 3);
  if (load[0] > highest_load()) highest_load() = load[0];
  std::printf("load average %s: %.2f %.2f %.2f (verdicts only at or below %.1f, one per core)\n",
              when, load[0], load[1], load[2], verdict_load_limit());
}

/** Whether the run was quiet enough to judge: every load line and the load now within limit. */
inline bool judged() { return std::max(highest_load(), load_now()) <= verdict_load_limit(); }

/** "met", "NOT met", or no verdict on a machine too busy to judge. */
inline const char* verdict(bool ok) {
  if (!judged()) return "no verdict (machine too busy, see the load lines)";
  return ok ? "met" : "NOT met";
}

/** The exit status: a miss fails the bench only when it could be judged. */
inline int exit_status(bool ok) { return ok || !judged() ? 0 : 1; }

}  // namespace bench
