// Delivers events to the page: batched per window and sent once per frame as one script, built
// by the JSON writer. Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"

typedef struct _WebKitWebView WebKitWebView;

namespace nobra {

class EventHub {
 public:
  EventHub() = default;
  ~EventHub();
  EventHub(const EventHub&) = delete;
  EventHub& operator=(const EventHub&) = delete;

  void attach(const std::string& label, WebKitWebView* view);
  void detach(const std::string& label);

  // Queues the event for one window, or for every window when no label is given.
  void emit(const std::optional<std::string>& label, const std::string& event, const Json& payload);

  // Sends what is queued now.
  void flush();

  // The script that hands a batch to the page.
  static std::string batch_script(const std::vector<Json>& batch);

 private:
  struct Target {
    WebKitWebView* view = nullptr;
    std::vector<Json> pending;
    // Index in `pending` of the queued "upload-progress" of each file: a newer event of the
    // same file replaces it, so each file's last progress is always the one delivered.
    std::map<std::string, size_t> progress_slot;
  };

  void queue(Target& target, const std::string& event, const Json& payload);
  void schedule();

  std::map<std::string, Target> targets_;
  unsigned timer_ = 0;
};

}  // namespace nobra
