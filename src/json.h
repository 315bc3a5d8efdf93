// JSON as it crosses the command bridge: keys keep the order in which they were written, so
// records serialize field by field in declaration order.
#pragma once

#include <nlohmann/json.hpp>

namespace nobra {

using Json = nlohmann::ordered_json;

}  // namespace nobra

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
