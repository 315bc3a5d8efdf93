/*
 * Turns a request's JSON arguments into typed values or worded errors. Each reader looks its key
 * up through find, checks the JSON type and copies the value out. Failures end in invalid_arg, so
 * they share one prefix naming the key and the command.
 */
#include "shell/addons/addon_args.h"

namespace nobra::addons {

namespace {

// Arguments that are not an object read as if the key were absent. The pointer leads into
// request.args, so it is good only while the request lives unchanged.
const Json* find(const CommandRequest& request, std::string_view key) {
  if (!request.args.is_object()) return nullptr;
  auto it = request.args.find(std::string(key));
  return it == request.args.end() ? nullptr : &*it;
}

Error wrong_type(const CommandRequest& request, std::string_view key, const Json& value,
                 std::string_view expected) {
  return invalid_arg(
      request, key,
      "invalid type: " + std::string(value.type_name()) + ", expected " + std::string(expected));
}

}  // namespace

Error invalid_arg(const CommandRequest& request, std::string_view key, std::string_view reason) {
  return make_error("invalid args `" + std::string(key) + "` for command `" + request.name +
                    "`: " + std::string(reason));
}

Result<std::string> string_arg(const CommandRequest& request, std::string_view key) {
  const Json* value = find(request, key);
  if (!value) {
    // The reason repeats the command and key after the common prefix: "invalid args `key` for
    // command `store.get`: command store.get missing required key key".
    return invalid_arg(request, key,
                       "command " + request.name + " missing required key " + std::string(key));
  }
  // An explicit null is present but not a string, so it fails here, whereas the optional readers
  // take it as not given.
  if (!value->is_string()) return wrong_type(request, key, *value, "a string");
  return value->get<std::string>();
}

Result<std::optional<std::string>> optional_string_arg(const CommandRequest& request,
                                                       std::string_view key) {
  const Json* value = find(request, key);
  if (!value || value->is_null()) return std::optional<std::string>();
  if (!value->is_string()) return wrong_type(request, key, *value, "a string");
  return std::optional<std::string>(value->get<std::string>());
}

Result<std::optional<bool>> optional_bool_arg(const CommandRequest& request, std::string_view key) {
  const Json* value = find(request, key);
  if (!value || value->is_null()) return std::optional<bool>();
  if (!value->is_boolean()) return wrong_type(request, key, *value, "a boolean");
  return std::optional<bool>(value->get<bool>());
}

}  // namespace nobra::addons
