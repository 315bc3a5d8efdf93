// The page scheme's byte route, nobra-app://localhost/__bytes/<ticket>: GET hands out the bytes
// of a read ticket once; PUT ?offset=N writes one slice of an upload ticket. Only views showing
// the page origin are answered (403 otherwise), and only for their own window's tickets.
// Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

typedef struct _WebKitURISchemeRequest WebKitURISchemeRequest;
typedef struct _WebKitWebView WebKitWebView;

namespace nobra::byte_route {

inline constexpr char kPathPrefix[] = "/__bytes/";

// Whether a page-scheme request path belongs to this route.
bool handles(std::string_view path);

// Answers the request.
void serve(WebKitURISchemeRequest* request);

// Marks the view as the window with this label (the route binds tickets to windows by it).
void tag_view(WebKitWebView* view, std::string_view window_label);

// The offset named by an address's query ("?offset=123"), or nothing when absent or malformed.
std::optional<std::uint64_t> parse_offset(std::string_view uri);

}  // namespace nobra::byte_route
