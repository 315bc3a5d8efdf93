/*
 * Runs the warm-up once per process; concurrent callers wait until it finishes.
 */
#include "src/review_copy_warmup.h"

#include <mutex>

#include "src/review_copy.h"

namespace nobra::upload {

void warm_up_review_copies() {
  static std::once_flag once;
  std::call_once(once, [] { review_copy::warm_up(); });
}

}  // namespace nobra::upload
