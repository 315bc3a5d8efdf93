// One result type for every native operation: a value, or the exact message the page must see.
// The message is written where the failure is detected and passed up unchanged; beside it, a small
// code lets callers tell kinds of failure apart without comparing texts.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace nobra {

enum class ErrorCode {
  kOther,
  kCancelled,  // the user or the caller stopped the work
  kTimedOut,
  kNotFound,  // no such file, window, key or address
  kInvalid,   // arguments or input the operation refuses
  kIo,        // the system failed a read, write or other call
};

struct Error {
  std::string message;
  ErrorCode code = ErrorCode::kOther;
};

// The code's name on the wire: the page tells failures apart by it.
constexpr const char* error_code_name(ErrorCode code) {
  switch (code) {
    case ErrorCode::kCancelled:
      return "cancelled";
    case ErrorCode::kTimedOut:
      return "timed_out";
    case ErrorCode::kNotFound:
      return "not_found";
    case ErrorCode::kInvalid:
      return "invalid";
    case ErrorCode::kIo:
      return "io";
    case ErrorCode::kOther:
      break;
  }
  return "other";
}

inline Error make_error(std::string message, ErrorCode code = ErrorCode::kOther) {
  return Error{std::move(message), code};
}

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const std::string& error() const { return std::get<1>(state_).message; }
  ErrorCode code() const { return std::get<1>(state_).code; }
  Error take_error() && { return std::get<1>(std::move(state_)); }

 private:
  std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)), failed_(true) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_.message; }
  ErrorCode code() const { return error_.code; }
  Error take_error() && { return std::move(error_); }

 private:
  Error error_;
  bool failed_ = false;
};

using Status = Result<void>;

}  // namespace nobra
