/*
 * Converts the page's JSON arguments to native values, or to a message saying what was found and
 * what was expected. The typed conversions test the JSON type before reading, so a mismatch comes
 * back as an error Result instead of an exception from the JSON library. Lists go through
 * sequence() and object records through field(); both call convert() for the parts and pass a
 * failure up unchanged. ArgReader finds the argument by key, and fail() adds the argument and
 * command names.
 */
#include "base/args.h"

#include <limits>

#include "base/base64.h"

namespace nobra::args {

namespace {

// How the JSON reader names what it found.
std::string describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "boolean `" + value.dump() + "`";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "integer `" + value.dump() + "`";
    case Json::value_t::number_float:
      return "floating point `" + value.dump() + "`";
    case Json::value_t::string:
      return "string " + value.dump();
    case Json::value_t::array:
      return "sequence";
    case Json::value_t::object:
      return "map";
    default:
      return "value";
  }
}

Error invalid_type(const Json& value, std::string_view expected) {
  return make_error("invalid type: " + describe(value) + ", expected " + std::string(expected));
}

template <class T>
Result<T> unsigned_integer(const Json& value, std::string_view name) {
  // The parser stores an integer without a minus sign as unsigned. is_number_integer() is true for
  // both kinds, so this test has to come first; the second then catches signed values such as -1.
  // A fraction matches neither and is an invalid type.
  if (value.is_number_unsigned()) {
    auto n = value.get<std::uint64_t>();
    // Compared before the cast: for u8, 300 is refused here, where the cast alone would turn it
    // into 44.
    if (n > std::numeric_limits<T>::max()) {
      return make_error("invalid value: integer `" + value.dump() + "`, expected " +
                        std::string(name));
    }
    return static_cast<T>(n);
  }
  if (value.is_number_integer()) {
    return make_error("invalid value: integer `" + value.dump() + "`, expected " +
                      std::string(name));
  }
  return invalid_type(value, name);
}

// A record field: present and of the right type, or the reader's message naming the field.
template <class T>
Result<T> field(const Json& object, std::string_view key) {
  auto it = object.find(std::string(key));
  // Only an absent key counts as missing; a key holding null goes on to convert(), which for text
  // reports an invalid type.
  if (it == object.end()) return make_error("missing field `" + std::string(key) + "`");
  return convert<T>(*it);
}

// The first bad element ends the list, and its message carries no index: [1, 300] read as bytes
// gives only the complaint about 300. An empty array gives an empty vector.
template <class T>
Result<std::vector<T>> sequence(const Json& value) {
  if (!value.is_array()) return invalid_type(value, "a sequence");
  std::vector<T> out;
  out.reserve(value.size());
  for (const auto& element : value) {
    Result<T> item = convert<T>(element);
    if (!item) return std::move(item).take_error();
    out.push_back(std::move(item).value());
  }
  return out;
}

}  // namespace

// convert() has no general definition, so a type needs its own specialization. Each must be
// declared above the code that instantiates it, so element types have to stay ahead of their
// lists.
template <>
Result<std::string> convert<std::string>(const Json& value) {
  if (!value.is_string()) return invalid_type(value, "a string");
  return value.get<std::string>();
}

// Any value, as it is.
template <>
Result<Json> convert<Json>(const Json& value) {
  return value;
}

template <>
Result<bool> convert<bool>(const Json& value) {
  if (!value.is_boolean()) return invalid_type(value, "a boolean");
  return value.get<bool>();
}

template <>
Result<std::uint8_t> convert<std::uint8_t>(const Json& value) {
  return unsigned_integer<std::uint8_t>(value, "u8");
}

template <>
Result<std::uint32_t> convert<std::uint32_t>(const Json& value) {
  return unsigned_integer<std::uint32_t>(value, "u32");
}

template <>
Result<std::uint64_t> convert<std::uint64_t>(const Json& value) {
  return unsigned_integer<std::uint64_t>(value, "u64");
}

template <>
Result<std::vector<std::string>> convert<std::vector<std::string>>(const Json& value) {
  return sequence<std::string>(value);
}

template <>
Result<Bytes> convert<Bytes>(const Json& value) {
  // Only an object whose single key is $bytes, holding text, is decoded: "AQI=" gives the bytes 1
  // and 2. Other objects fall through to sequence() and are refused as a map. contains() must
  // precede the lookup, because operator[] on a const object requires the key to exist.
  if (value.is_object() && value.size() == 1 && value.contains("$bytes") &&
      value["$bytes"].is_string()) {
    auto bytes = base64::decode<Bytes>(value["$bytes"].get_ref<const std::string&>());
    if (!bytes) return make_error("invalid value: string, expected base64 bytes");
    return std::move(*bytes);
  }
  return sequence<std::uint8_t>(value);
}

// Records accept their object form, or an array of their fields in order.
template <>
Result<DialogFilter> convert<DialogFilter>(const Json& value) {
  // The array form must have exactly two elements, as in ["Images", ["png"]]; the object form
  // ignores keys it does not know.
  if (value.is_array()) {
    if (value.size() != 2) {
      return make_error("invalid length " + std::to_string(value.size()) +
                        ", expected struct DialogFilter with 2 elements");
    }
    auto name = convert<std::string>(value[0]);
    if (!name) return std::move(name).take_error();
    auto extensions = convert<std::vector<std::string>>(value[1]);
    if (!extensions) return std::move(extensions).take_error();
    return DialogFilter{*name, *extensions};
  }
  if (!value.is_object()) return invalid_type(value, "struct DialogFilter");
  auto name = field<std::string>(value, "name");
  if (!name) return std::move(name).take_error();
  auto extensions = field<std::vector<std::string>>(value, "extensions");
  if (!extensions) return std::move(extensions).take_error();
  return DialogFilter{*name, *extensions};
}

template <>
Result<std::vector<DialogFilter>> convert<std::vector<DialogFilter>>(const Json& value) {
  return sequence<DialogFilter>(value);
}

template <>
Result<OpenFilesDialogOptions> convert<OpenFilesDialogOptions>(const Json& value) {
  // Both accepted forms below overwrite these placeholders. The array form converts both fields
  // before checking either, but multiple is checked first, so its error wins.
  Result<bool> multiple = make_error("");
  Result<std::vector<DialogFilter>> filters = make_error("");
  if (value.is_array()) {
    if (value.size() != 2) {
      return make_error("invalid length " + std::to_string(value.size()) +
                        ", expected struct OpenFilesDialogOptions with 2 elements");
    }
    multiple = convert<bool>(value[0]);
    filters = convert<std::vector<DialogFilter>>(value[1]);
  } else if (value.is_object()) {
    multiple = field<bool>(value, "multiple");
    if (!multiple) return std::move(multiple).take_error();
    filters = field<std::vector<DialogFilter>>(value, "filters");
  } else {
    return invalid_type(value, "struct OpenFilesDialogOptions");
  }
  if (!multiple) return std::move(multiple).take_error();
  if (!filters) return std::move(filters).take_error();
  return OpenFilesDialogOptions{*multiple, *filters};
}

template <>
Result<DownloadItem> convert<DownloadItem>(const Json& value) {
  if (value.is_array()) {
    if (value.size() != 2) {
      return make_error("invalid length " + std::to_string(value.size()) +
                        ", expected struct DownloadItem with 2 elements");
    }
    auto url = convert<std::string>(value[0]);
    if (!url) return std::move(url).take_error();
    auto name = convert<std::string>(value[1]);
    if (!name) return std::move(name).take_error();
    return DownloadItem{*url, *name};
  }
  if (!value.is_object()) return invalid_type(value, "struct DownloadItem");
  auto url = field<std::string>(value, "url");
  if (!url) return std::move(url).take_error();
  auto name = field<std::string>(value, "file_name");
  if (!name) return std::move(name).take_error();
  return DownloadItem{*url, *name};
}

template <>
Result<std::vector<DownloadItem>> convert<std::vector<DownloadItem>>(const Json& value) {
  return sequence<DownloadItem>(value);
}

template <>
Result<CacheImageItem> convert<CacheImageItem>(const Json& value) {
  if (value.is_array()) {
    if (value.size() != 3) {
      return make_error("invalid length " + std::to_string(value.size()) +
                        ", expected struct CacheImageItem with 3 elements");
    }
    std::string parts[3];
    for (int i = 0; i < 3; ++i) {
      auto part = convert<std::string>(value[i]);
      if (!part) return std::move(part).take_error();
      parts[i] = *part;
    }
    // Filled by position: all three members are strings, so reordering them in CacheImageItem
    // would still compile but misplace the array's values. The object form goes by key.
    return CacheImageItem{parts[0], parts[1], parts[2]};
  }
  if (!value.is_object()) return invalid_type(value, "struct CacheImageItem");
  CacheImageItem item;
  // The order of this table decides which error is reported when several fields are bad: an object
  // lacking both url and cache_key is told about url.
  for (auto [key, target] : {std::pair{"url", &item.url}, std::pair{"cache_key", &item.cache_key},
                             std::pair{"storage_key", &item.storage_key}}) {
    auto text = field<std::string>(value, key);
    if (!text) return std::move(text).take_error();
    *target = *text;
  }
  return item;
}

template <>
Result<std::vector<CacheImageItem>> convert<std::vector<CacheImageItem>>(const Json& value) {
  return sequence<CacheImageItem>(value);
}

// Arguments that are not an object read as having no keys, so required() fails and optional()
// gives nothing. The pointer leads into args_ and does not outlive it.
const Json* ArgReader::find(std::string_view key) const {
  if (!args_.is_object()) return nullptr;
  auto it = args_.find(std::string(key));
  return it == args_.end() ? nullptr : &*it;
}

Result<Bytes> ArgReader::take_buffer(const Json& index) const {
  // The type test comes first because get() would throw on text and convert a negative number.
  // With two buffers, 0 and 1 pass and 2 is refused.
  if (!index.is_number_unsigned() || !buffers_ || index.get<std::size_t>() >= buffers_->size()) {
    return make_error("invalid value: no such buffer, expected bytes");
  }
  // Each buffer belongs to one argument: it moves out instead of being copied.
  return std::move((*buffers_)[index.get<std::size_t>()]);
}

// wrap() hands over only the inner error's text, so the code set here replaces the one the inner
// error had.
Error ArgReader::fail(std::string_view key, const std::string& reason) const {
  return make_error("invalid args `" + std::string(key) + "` for command `" +
                        std::string(command_) + "`: " + reason,
                    ErrorCode::kInvalid);
}

}  // namespace nobra::args
