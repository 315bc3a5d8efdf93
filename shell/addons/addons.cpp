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

std::unique_ptr<Addon> deep_link() { return std::make_unique<NamedAddon>("deep-link"); }
std::unique_ptr<Addon> opener() { return std::make_unique<NamedAddon>("opener"); }
std::unique_ptr<Addon> dialog() { return std::make_unique<NamedAddon>("dialog"); }
std::unique_ptr<Addon> clipboard() { return std::make_unique<NamedAddon>("clipboard"); }
std::unique_ptr<Addon> notification() { return std::make_unique<NamedAddon>("notification"); }
std::unique_ptr<Addon> window_state() { return std::make_unique<NamedAddon>("window-state"); }
std::unique_ptr<Addon> updater() { return std::make_unique<NamedAddon>("updater"); }
std::unique_ptr<Addon> process() { return std::make_unique<NamedAddon>("process"); }

}  // namespace nobra::addons
