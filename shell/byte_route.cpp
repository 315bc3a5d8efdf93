/*
 * Moves transfer bytes over the page's scheme and leaves the ticket rules to TicketDesk. serve()
 * checks the view's document and window label, then the form of the ticket, and picks the read or
 * write path by method. Reads are answered directly on the main thread, whole or as one range. A
 * write reads its body there, stores the slice on a pool thread and returns to the main thread to
 * answer.
 */
#include "shell/byte_route.h"

#include <gio/gunixinputstream.h>
#include <webkit2/webkit2.h>

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "base/task_pool.h"
#include "shell/byte_tickets.h"
#include "shell/main_thread.h"
#include "shell/schemes.h"

namespace nobra::byte_route {

namespace {

constexpr char kWindowLabelKey[] = "nobra-window-label";
// A PUT larger than this is refused before its body is read: the page sends 16 MB slices.
constexpr std::uint64_t kMaxSlice = 64u << 20;

// Takes over the caller's reference to `body` and drops it at the end, since the response holds
// its own. Without a body the answer is an empty stream of length 0.
void finish(WebKitURISchemeRequest* request, int status, const char* reason,
            GInputStream* body = nullptr, gint64 length = 0) {
  GInputStream* stream = body ? body : g_memory_input_stream_new();
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, length);
  webkit_uri_scheme_response_set_status(response, status, reason);
  webkit_uri_scheme_response_set_content_type(response, "application/octet-stream");
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

// Writing runs off the main loop; a few at once, as the page sends a few slices at a time.
TaskPool& writers() {
  static TaskPool pool(3);
  return pool;
}

// One range of a transfer ("bytes=first-last", both ends given); the page fetches large
// transfers in a few ranges at once, since the engine reads each response in small pieces.
void serve_read_range(WebKitURISchemeRequest* request, std::string_view ticket,
                      std::string_view window, std::string_view header) {
  // The ticket's size is not known here, so the range is parsed against the largest possible one
  // and the desk checks the real bounds. An open end such as "bytes=100-" would run to that huge
  // size, hence the refusal of a trailing dash.
  schemes::RangeRequest range = schemes::parse_range(header, UINT64_MAX);
  if (range.outcome != schemes::RangeOutcome::kPartial || header.back() == '-') {
    return finish(request, 416, "Range Not Satisfiable");
  }
  auto bytes = bytes::TicketDesk::shared().take_read_range(ticket, window, range.range.first,
                                                           range.range.last);
  if (!bytes) return finish(request, 404, "Not Found");
  // Moved to the heap because the stream is read after this function returns; the free function
  // deletes the vector with the last reference to the bytes.
  auto* buffer = new std::vector<std::uint8_t>(std::move(*bytes));
  GBytes* body = g_bytes_new_with_free_func(
      buffer->data(), buffer->size(),
      [](gpointer p) { delete static_cast<std::vector<std::uint8_t>*>(p); }, buffer);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
  const auto length = static_cast<gint64>(g_bytes_get_size(body));
  g_bytes_unref(body);
  finish(request, 206, "Partial Content", stream, length);
}

void serve_read(WebKitURISchemeRequest* request, std::string_view ticket, std::string_view window) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* range = headers ? soup_message_headers_get_one(headers, "Range") : nullptr;
  if (range) return serve_read_range(request, ticket, window, range);
  auto source = bytes::TicketDesk::shared().take_read(ticket, window);
  if (!source) return finish(request, 404, "Not Found");
  GInputStream* stream = nullptr;
  if (source->fd >= 0) {
    // TRUE makes the stream close the descriptor, which take_read() handed over.
    stream = g_unix_input_stream_new(source->fd, TRUE);
  } else {
    // A heap copy of the shared pointer keeps the bytes alive until the stream is done, as the
    // ticket is already gone.
    auto* keep = new std::shared_ptr<const std::vector<std::uint8_t>>(source->memory);
    GBytes* bytes = g_bytes_new_with_free_func(
        (*keep)->data(), (*keep)->size(),
        [](gpointer p) {
          delete static_cast<std::shared_ptr<const std::vector<std::uint8_t>>*>(p);
        },
        keep);
    stream = g_memory_input_stream_new_from_bytes(bytes);
    g_bytes_unref(bytes);
  }
  finish(request, 200, "OK", stream, static_cast<gint64>(source->size));
}

// The request body, whole (the engine holds it in memory already); nothing when unreadable or
// larger than a slice may be.
std::optional<std::vector<std::uint8_t>> read_body(WebKitURISchemeRequest* request) {
  GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
  std::vector<std::uint8_t> out;
  if (!body) return out;
  std::uint8_t chunk[1 << 16];
  bool ok = true;
  for (;;) {
    gssize n = g_input_stream_read(body, chunk, sizeof chunk, nullptr, nullptr);
    // A negative count is tested first, so the cast sees only real sizes. The limit is tested
    // before appending, so `out` never exceeds 67,108,864 bytes.
    if (n < 0 || out.size() + static_cast<std::uint64_t>(n) > kMaxSlice) {
      ok = false;
      break;
    }
    if (n == 0) break;
    out.insert(out.end(), chunk, chunk + n);
  }
  g_object_unref(body);
  if (!ok) return std::nullopt;
  return out;
}

void serve_write(WebKitURISchemeRequest* request, std::string ticket, std::string window) {
  auto offset = parse_offset(webkit_uri_scheme_request_get_uri(request));
  if (!offset) return finish(request, 400, "Bad Request");
  auto body = read_body(request);
  if (!body) return finish(request, 413, "Payload Too Large");
  // Keeps the request alive until the main thread has answered it and drops this reference.
  g_object_ref(request);
  writers().spawn([request, ticket = std::move(ticket), window = std::move(window),
                   offset = *offset, body = std::move(*body)] {
    Status written =
        bytes::TicketDesk::shared().write_slice(ticket, window, offset, body.data(), body.size());
    // WebKit objects are used on the main thread, so only the outcome travels back. A refused
    // slice and a failed write both end as 409.
    dispatch_to_main([request, ok = written.ok()] {
      if (ok) {
        finish(request, 200, "OK");
      } else {
        finish(request, 409, "Conflict");
      }
      g_object_unref(request);
    });
  });
}

}  // namespace

bool handles(std::string_view path) {
  // The prefix has 9 characters; sizeof also counts the closing NUL. A shorter path simply
  // compares unequal.
  return path.substr(0, sizeof kPathPrefix - 1) == kPathPrefix;
}

void tag_view(WebKitWebView* view, std::string_view window_label) {
  // Copied by length, as a string_view need not end in NUL. The copy is freed with the view or
  // when a new label replaces it.
  g_object_set_data_full(G_OBJECT(view), kWindowLabelKey,
                         g_strndup(window_label.data(), window_label.size()), g_free);
}

// The first offset pair decides. For "?x=1&offset=123#f" the fragment is cut, "x=1" is skipped and
// 123 is returned.
std::optional<std::uint64_t> parse_offset(std::string_view uri) {
  auto query = uri.find('?');
  if (query == std::string_view::npos) return std::nullopt;
  std::string_view rest = uri.substr(query + 1);
  rest = rest.substr(0, rest.find('#'));
  while (!rest.empty()) {
    std::string_view pair = rest.substr(0, rest.find('&'));
    rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
    constexpr std::string_view kKey = "offset=";
    if (pair.substr(0, kKey.size()) != kKey) continue;
    std::string_view digits = pair.substr(kKey.size());
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The digits must fill the whole value: an empty text, "12a", "-1" and numbers beyond 64 bits
    // give nothing.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
      return std::nullopt;
    }
    return value;
  }
  return std::nullopt;
}

void serve(WebKitURISchemeRequest* request) {
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  const char* document = view ? webkit_web_view_get_uri(view) : nullptr;
  const char* label =
      view ? static_cast<const char*>(g_object_get_data(G_OBJECT(view), kWindowLabelKey)) : nullptr;
  if (!document || !schemes::is_page_origin(document) || !label) {
    return finish(request, 403, "Forbidden");
  }
  std::string_view path = webkit_uri_scheme_request_get_path(request);
  // Relies on handles() having accepted the path, because substr() throws when the path is shorter
  // than the prefix.
  std::string_view ticket = path.substr(sizeof kPathPrefix - 1);
  if (!bytes::is_ticket_text(ticket)) return finish(request, 404, "Not Found");
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  std::string_view verb = method ? method : "GET";
  if (verb == "GET") return serve_read(request, ticket, label);
  if (verb == "PUT") return serve_write(request, std::string(ticket), label);
  finish(request, 405, "Method Not Allowed");
}

}  // namespace nobra::byte_route
