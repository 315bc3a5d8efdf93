// Reads a command's arguments from the page's JSON object, one after the other in the order the
// command declares them. The first one that is missing or of the wrong type ends the command with
// "invalid args `{key}` for command `{command}`: {reason}".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/json.h"
#include "base/records.h"
#include "base/result.h"

namespace nobra::args {

// A JSON value converted to a native type, or the reader's description of the mismatch
// ("invalid type: string \"x\", expected u32").
template <class T>
Result<T> convert(const Json& value);

// Bytes as the page sends them: an array of numbers 0 to 255, {"$bytes": "<base64>"}, or
// {"$buffer": index} naming a typed array that travelled beside the JSON.
using Bytes = std::vector<std::uint8_t>;
using Buffers = std::vector<Bytes>;
using Text = std::string;
using Texts = std::vector<std::string>;

// Bytes inline as above, or bytes the page uploaded ahead through a transfer ticket
// ({"$upload": ticket}); exactly one of the two is set.
struct BytesOrUpload {
  Bytes bytes;
  std::string upload_ticket;
};

class ArgReader {
 public:
  ArgReader(std::string_view command, const Json& args, Buffers* buffers = nullptr)
      : command_(command), args_(args), buffers_(buffers) {}

  template <class T>
  Result<T> required(std::string_view key) const {
    const Json* value = find(key);
    if (!value) {
      return fail(key,
                  "command " + std::string(command_) + " missing required key " + std::string(key));
    }
    return wrap(key, read<T>(*value));
  }

  // The argument object as the page sent it, for operations that read it loosely.
  const Json& all() const { return args_; }
  // "invalid args `{key}` for command `{command}`: {reason}".
  Error invalid(std::string_view key, const std::string& reason) const { return fail(key, reason); }

  // Absent and null both read as "not given".
  template <class T>
  Result<std::optional<T>> optional(std::string_view key) const {
    const Json* value = find(key);
    if (!value || value->is_null()) return std::optional<T>();
    Result<T> converted = wrap(key, read<T>(*value));
    if (!converted) return std::move(converted).take_error();
    return std::optional<T>(std::move(converted).value());
  }

 private:
  const Json* find(std::string_view key) const;
  Error fail(std::string_view key, const std::string& reason) const;
  template <class T>
  Result<T> wrap(std::string_view key, Result<T> converted) const {
    if (converted) return converted;
    return fail(key, converted.error());
  }

  template <class T>
  Result<T> read(const Json& value) const {
    if constexpr (std::is_same_v<T, BytesOrUpload>) {
      if (value.is_object() && value.size() == 1 && value.contains("$upload")) {
        if (!value["$upload"].is_string()) return make_error("invalid value: expected a ticket");
        return BytesOrUpload{{}, value["$upload"].template get<std::string>()};
      }
      Result<Bytes> bytes = read<Bytes>(value);
      if (!bytes) return std::move(bytes).take_error();
      return BytesOrUpload{std::move(bytes).value(), {}};
    } else if constexpr (std::is_same_v<T, Bytes>) {
      if (value.is_object() && value.size() == 1 && value.contains("$buffer")) {
        return take_buffer(value["$buffer"]);
      }
      return convert<T>(value);
    } else {
      return convert<T>(value);
    }
  }
  Result<Bytes> take_buffer(const Json& index) const;

  std::string_view command_;
  const Json& args_;
  Buffers* buffers_;
};

// Argument specifications for read_all().
template <class T>
struct Required {
  using Type = T;
  std::string_view key;
  Result<T> read(const ArgReader& reader) const { return reader.required<T>(key); }
};
template <class T>
struct Optional {
  using Type = std::optional<T>;
  std::string_view key;
  Result<std::optional<T>> read(const ArgReader& reader) const { return reader.optional<T>(key); }
};
template <class T>
Required<T> required(std::string_view key) {
  return {key};
}
template <class T>
Optional<T> optional(std::string_view key) {
  return {key};
}

// Reads the arguments in the order given and calls `body` with them; the first failure is the
// answer and `body` does not run.
template <class Body, class... Specs>
auto with_args(const ArgReader& reader, Body&& body, const Specs&... specs)
    -> decltype(body(std::declval<typename Specs::Type>()...)) {
  std::tuple<std::optional<typename Specs::Type>...> values;
  std::optional<Error> failure;
  auto read_one = [&](const auto& spec, auto& slot) {
    if (failure) return;
    auto result = spec.read(reader);
    if (result) {
      slot = std::move(result).value();
    } else {
      failure = std::move(result).take_error();
    }
  };
  std::apply([&](auto&... slots) { (read_one(specs, slots), ...); }, values);
  if (failure) return std::move(*failure);
  return std::apply([&](auto&... slots) { return body(std::move(*slots)...); }, values);
}

}  // namespace nobra::args
