// The command bridge of one window: the page posts {cmd, args} to the script-message handler
// "nobra" and always gets an envelope back, {"ok":true,"value":…} or
// {"ok":false,"error":{"code":"…","message":"…"}}; the codes are error_code_name's.
// Main thread only, except CommandRequest::respond, which may be called from any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/command.h"
#include "shell/request_parser.h"

namespace nobra {

class WebWindow;

using RequestRouter = std::function<void(CommandRequest&&)>;

// Installs the handler and the window's start script on the window's content manager.
void attach_bridge(WebWindow& window, RequestRouter router);

// The envelope text for an answer.
std::string envelope(const Result<Json>& answer);

}  // namespace nobra
