// Which links the page may open in their default application.
#pragma once

#include <string_view>

#include "base/result.h"

namespace nobra::addons {

// Web, mail, text-message and phone links only; anything else (file:, javascript:, custom
// schemes) is refused. The refusal names the scheme, never the link.
Status check_openable_url(std::string_view url);

}  // namespace nobra::addons
