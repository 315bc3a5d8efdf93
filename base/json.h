// JSON as it crosses the command bridge: keys keep the order in which they were written, so
// records serialize field by field in declaration order.
#pragma once

#include <nlohmann/json.hpp>

namespace nobra {

using Json = nlohmann::ordered_json;

}  // namespace nobra

// Like NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE, but for every JSON type, Json included (this library
// version's macro serves only nlohmann::json, whose keys come out sorted).
#define NOBRA_JSON_RECORD(Type, ...)                                                      \
  template <class BasicJson,                                                              \
            std::enable_if_t<nlohmann::detail::is_basic_json<BasicJson>::value, int> = 0> \
  inline void to_json(BasicJson& nlohmann_json_j, const Type& nlohmann_json_t) {          \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))              \
  }                                                                                       \
  template <class BasicJson,                                                              \
            std::enable_if_t<nlohmann::detail::is_basic_json<BasicJson>::value, int> = 0> \
  inline void from_json(const BasicJson& nlohmann_json_j, Type& nlohmann_json_t) {        \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM, __VA_ARGS__))            \
  }

#include <optional>

// An absent optional value is JSON null, both ways.
namespace nlohmann {
template <class T>
struct adl_serializer<std::optional<T>> {
  template <class BasicJson>
  static void to_json(BasicJson& j, const std::optional<T>& value) {
    if (value) {
      j = *value;
    } else {
      j = nullptr;
    }
  }
  template <class BasicJson>
  static void from_json(const BasicJson& j, std::optional<T>& value) {
    if (j.is_null()) {
      value.reset();
    } else {
      value = j.template get<T>();
    }
  }
};
}  // namespace nlohmann
