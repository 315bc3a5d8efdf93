// The process's limit of open descriptors. Many systems start a program with a soft limit of
// 1,024 under a far higher hard one; every connection, file and pipe counts against it.
#pragma once

#include <sys/resource.h>

namespace nobra::descriptor_limit {

// Raises the soft limit to the hard one and answers the limit now in force (the old one when
// it cannot be raised).
rlim_t raise_to_hard_limit();

}  // namespace nobra::descriptor_limit
