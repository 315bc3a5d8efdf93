// libFuzzer target for the bridge's reader of command messages: strict JSON with duplicate-key,
// depth and size checks, then the {cmd, args} shape.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/request_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto request = nobra::parse_request(text)) {
    // What the dispatcher does next with a request: read the arguments and write them out.
    (void)request->args.dump(-1, ' ', false, nobra::Json::error_handler_t::replace);
    (void)request->args.size();
  }
  return 0;
}
