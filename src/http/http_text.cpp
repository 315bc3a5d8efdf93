// The texts the HTTP helper makes from answers and URLs.
#include <algorithm>
#include <iterator>
#include <utility>

#include "base/utf8_text.h"
#include "src/http/http.h"

namespace nobra::http {
namespace {

struct Reason {
  long status;
  std::string_view phrase;
};

// The standard reason phrases, by status.
constexpr Reason kReasons[] = {
    {100, "Continue"},
    {101, "Switching Protocols"},
    {102, "Processing"},
    {103, "Early Hints"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "Non-Authoritative Information"},
    {204, "No Content"},
    {205, "Reset Content"},
    {206, "Partial Content"},
    {207, "Multi-Status"},
    {208, "Already Reported"},
    {226, "IM Used"},
    {300, "Multiple Choices"},
    {301, "Moved Permanently"},
    {302, "Found"},
    {303, "See Other"},
    {304, "Not Modified"},
    {305, "Use Proxy"},
    {307, "Temporary Redirect"},
    {308, "Permanent Redirect"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Payload Too Large"},
    {414, "URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Range Not Satisfiable"},
    {417, "Expectation Failed"},
    {418, "I'm a teapot"},
    {421, "Misdirected Request"},
    {422, "Unprocessable Entity"},
    {423, "Locked"},
    {424, "Failed Dependency"},
    {425, "Too Early"},
    {426, "Upgrade Required"},
    {428, "Precondition Required"},
    {429, "Too Many Requests"},
    {431, "Request Header Fields Too Large"},
    {451, "Unavailable For Legal Reasons"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
    {506, "Variant Also Negotiates"},
    {507, "Insufficient Storage"},
    {508, "Loop Detected"},
    {510, "Not Extended"},
    {511, "Network Authentication Required"},
};

void replace_all(std::string& text, std::string_view what, std::string_view with) {
  // An empty text matches at every position, so the loop would never end; redact_query passes one
  // when the URL has no query.
  if (what.empty()) return;
  // The search resumes behind the inserted text. A query of "a" also occurs inside "[redacted]",
  // and rescanning it would replace forever.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes as form data, so "+" becomes a space. An incomplete or malformed escape such as "%4" at
// the end or "%zz" is copied unchanged.
std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
        hex_value(text[i + 2]) >= 0) {
      // "%2B" gives 2 * 16 + 11 = 43, a plus sign. Skipping both digits keeps that plus from being
      // turned into a space.
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += text[i] == '+' ? ' ' : text[i];
    }
  }
  return out;
}

}  // namespace

// The phrase points into string literals, so the view stays valid for the whole run.
std::optional<std::string_view> reason_phrase(long status) {
  auto it = std::find_if(std::begin(kReasons), std::end(kReasons),
                         [status](const Reason& r) { return r.status == status; });
  if (it == std::end(kReasons)) return std::nullopt;
  return it->phrase;
}

std::string status_line(long status) {
  return std::to_string(status) + " " +
         std::string(reason_phrase(status).value_or("<unknown status code>"));
}

std::string utf8_lossy(std::string_view bytes) { return utf8::repair(bytes); }

// Line breaks, NUL and bytes from 0x80 up are refused; an empty value passes.
bool is_plain_header_value(std::string_view value) {
  return std::all_of(value.begin(), value.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return c == '\t' || (c >= 0x20 && c <= 0x7E);
  });
}

std::string_view without_query(std::string_view url) {
  // npos is the largest value, so min picks whichever mark comes first, and with neither present
  // the whole URL is kept.
  return url.substr(0, std::min(url.find('?'), url.find('#')));
}

// The result is a view into the caller's URL and must not outlive it. "/p?a=1#top" gives "a=1".
std::string_view url_query(std::string_view url) {
  auto question = url.find('?');
  if (question == std::string_view::npos) return {};
  auto query = url.substr(question + 1);
  return query.substr(0, query.find('#'));
}

std::string redact_query(std::string text, std::string_view url) {
  // Short values (flags, expiry times) carry no secret and would garble the text.
  constexpr std::size_t kShortestSecret = 16;
  constexpr std::string_view kRedacted = "[redacted]";
  std::string_view query = url_query(url);
  // The whole query goes first, whatever its length. Once single values had been replaced it would
  // no longer match, and its names and short values would stay in the text.
  replace_all(text, query, kRedacted);
  while (!query.empty()) {
    std::string_view pair = query.substr(0, query.find('&'));
    // The extra 1 drops the "&": "a=1&b=2" leaves "b=2". The last pair has none, so min keeps the
    // step within the query.
    query.remove_prefix(std::min(query.size(), pair.size() + 1));
    auto equals = pair.find('=');
    if (equals == std::string_view::npos) continue;
    // Cut at the first "=", so a value that itself ends in "=" padding is matched in full.
    std::string_view value = pair.substr(equals + 1);
    if (value.size() < kShortestSecret) continue;
    replace_all(text, value, kRedacted);
    std::string decoded = percent_decode(value);
    // Decoding shortens a value, so the length is tested again: six escapes take 18 characters but
    // decode to 6, too short to replace without hitting ordinary text.
    if (decoded.size() >= kShortestSecret) replace_all(text, decoded, kRedacted);
  }
  return text;
}

}  // namespace nobra::http
