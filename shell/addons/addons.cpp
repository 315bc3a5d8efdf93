#include "shell/addons/addons.h"

#include <string>

namespace nobra::addons {

namespace {

// An add-on known by name that offers no operation yet.
class NamedAddon final : public Addon {
 public:
  explicit NamedAddon(std::string name) : name_(std::move(name)) {}
  std::string_view name() const override { return name_; }

 private:
  std::string name_;
};

}  // namespace

std::unique_ptr<Addon> window_state() { return std::make_unique<NamedAddon>("window-state"); }

}  // namespace nobra::addons
