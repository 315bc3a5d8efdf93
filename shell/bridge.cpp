#include "shell/bridge.h"

#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>

#include "base/base64.h"
#include "shell/main_thread.h"
#include "shell/schemes.h"
#include "shell/window.h"

namespace nobra {

namespace {

constexpr char kHandlerName[] = "nobra";

// Holds the page's pending promise. Whatever happens to the request, the page gets an answer:
// a request dropped without one is rejected when the last reference goes.
class PendingReply {
 public:
  explicit PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)),
        context_(JSC_CONTEXT(g_object_ref(context))) {}
  ~PendingReply() {
    if (!answered_.exchange(true)) {
      send(reply_, context_, envelope(make_error("The command ended without an answer")));
    } else {
      release(reply_, context_);
    }
  }
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;

  void answer(const Result<Json>& result) {
    if (answered_.exchange(true)) return;
    send(webkit_script_message_reply_ref(reply_), JSC_CONTEXT(g_object_ref(context_)),
         envelope(result));
  }

 private:
  // Takes one reference of each; answers on the main thread and drops them there.
  static void send(WebKitScriptMessageReply* reply, JSCContext* context, std::string text) {
    dispatch_to_main([reply, context, text = std::move(text)] {
      JSCValue* value = jsc_value_new_string(context, text.c_str());
      webkit_script_message_reply_return_value(reply, value);
      g_object_unref(value);
      webkit_script_message_reply_unref(reply);
      g_object_unref(context);
    });
  }
  static void release(WebKitScriptMessageReply* reply, JSCContext* context) {
    dispatch_to_main([reply, context] {
      webkit_script_message_reply_unref(reply);
      g_object_unref(context);
    });
  }

  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
  std::atomic<bool> answered_{false};
};

// The size of a text the page sent, read without copying it out of the engine.
std::size_t text_length(JSCValue* text) {
  g_autoptr(JSCValue) length = jsc_value_object_get_property(text, "length");
  return jsc_value_is_number(length) ? static_cast<std::size_t>(jsc_value_to_double(length))
                                     : SIZE_MAX;
}

// The byte arrays that travelled beside the JSON: base64 texts (the page's script messages carry
// strings faithfully and fast, typed arrays not), or typed arrays where the web view keeps them.
// They count toward the message's size limit with the `used` bytes of its JSON text, and each is
// measured before it is copied or decoded, so an oversized message costs nothing to refuse.
Result<std::vector<std::vector<std::uint8_t>>> read_buffers(JSCValue* message, std::size_t used) {
  std::vector<std::vector<std::uint8_t>> buffers;
  g_autoptr(JSCValue) list = jsc_value_object_get_property(message, "buffers");
  if (!jsc_value_is_array(list)) return buffers;
  g_autoptr(JSCValue) length_value = jsc_value_object_get_property(list, "length");
  auto length = static_cast<guint>(jsc_value_to_int32(length_value));
  const auto too_large = [] {
    return make_error("invalid command message: larger than " +
                          std::to_string(kMaxRequestBytes / (1024 * 1024)) + " MB",
                      ErrorCode::kInvalid);
  };
  for (guint i = 0; i < length; ++i) {
    g_autoptr(JSCValue) item = jsc_value_object_get_property_at_index(list, i);
    // Each buffer costs its holder too, however short.
    std::size_t size = sizeof(std::vector<std::uint8_t>);
    if (jsc_value_is_string(item)) {
      size += text_length(item);
    } else if (jsc_value_is_typed_array(item)) {
      size += jsc_value_typed_array_get_size(item);
    }
    if (size > kMaxRequestBytes - used) return too_large();
    used += size;
    std::vector<std::uint8_t> bytes;
    if (jsc_value_is_string(item)) {
      g_autofree char* text = jsc_value_to_string(item);
      auto decoded = base64::decode<std::vector<std::uint8_t>>(text);
      if (!decoded)
        return make_error("invalid command message: a byte argument is not base64",
                          ErrorCode::kInvalid);
      bytes = std::move(*decoded);
    } else if (jsc_value_is_typed_array(item)) {
      gsize elements = 0;
      auto* data =
          static_cast<const std::uint8_t*>(jsc_value_typed_array_get_data(item, &elements));
      bytes.assign(data, data + jsc_value_typed_array_get_size(item));
    }
    buffers.push_back(std::move(bytes));
  }
  return buffers;
}

struct BridgeState {
  WebWindow* window;
  RequestRouter router;
};

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                    gpointer data) noexcept {
  auto* state = static_cast<BridgeState*>(data);
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(message));
  try {
    // Only the page itself may call: a view that navigated elsewhere gets nothing.
    const char* uri = webkit_web_view_get_uri(state->window->web_view());
    if (!uri || !schemes::is_page_origin(uri)) {
      pending->answer(make_error("Commands are only accepted from the application's own page"));
      return TRUE;
    }
    // A plain JSON text, or {payload: JSON text, buffers: [typed arrays]} when large bytes
    // travel beside it.
    JSCValue* payload = message;
    g_autoptr(JSCValue) payload_property = nullptr;
    if (jsc_value_is_object(message) && !jsc_value_is_string(message)) {
      payload_property = jsc_value_object_get_property(message, "payload");
      payload = payload_property;
    }
    if (!jsc_value_is_string(payload)) {
      pending->answer(
          make_error("invalid command message: expected a JSON string", ErrorCode::kInvalid));
      return TRUE;
    }
    g_autofree char* text = jsc_value_to_string(payload);
    Result<CommandRequest> request = parse_request(text);
    if (!request) {
      pending->answer(make_error(request.error(), ErrorCode::kInvalid));
      return TRUE;
    }
    if (payload_property) {
      auto buffers = read_buffers(message, std::strlen(text));
      if (!buffers) {
        pending->answer(std::move(buffers).take_error());
        return TRUE;
      }
      request->buffers = std::move(*buffers);
    }
    request->window_label = state->window->label();
    request->respond = [pending](Result<Json> answer) { pending->answer(answer); };
    state->router(std::move(request).value());
  } catch (const std::exception& e) {
    pending->answer(
        make_error(std::string("invalid command message: ") + e.what(), ErrorCode::kInvalid));
  }
  return TRUE;
}

}  // namespace

std::string envelope(const Result<Json>& answer) {
  Json message =
      answer ? Json{{"ok", true}, {"value", answer.value()}}
             : Json{{"ok", false},
                    {"error",
                     {{"code", error_code_name(answer.code())}, {"message", answer.error()}}}};
  return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void attach_bridge(WebWindow& window, RequestRouter router) {
  WebKitUserContentManager* manager = window.content_manager();
  auto* state = new BridgeState{&window, std::move(router)};
  std::string signal = std::string("script-message-with-reply-received::") + kHandlerName;
  g_signal_connect_data(
      manager, signal.c_str(), G_CALLBACK(on_message), state,
      [](gpointer data, GClosure*) { delete static_cast<BridgeState*>(data); }, GConnectFlags(0));
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kHandlerName,
                                                                         nullptr);
  // The page learns which window it is before any of its own scripts run.
  std::string start = "window.__nobraWindowLabel = " + Json(window.label()).dump() + ";";
  WebKitUserScript* script =
      webkit_user_script_new(start.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

}  // namespace nobra
