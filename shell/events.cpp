/*
 * Gathers events per window and hands each page its batch as one script. emit() files the message
 * through queue() and arms a one-shot timer of about 16 ms with schedule(); when it fires, flush()
 * sends every non-empty list and empties it.
 */
#include "shell/events.h"

#include <webkit2/webkit2.h>

namespace nobra {

namespace {
constexpr unsigned kFrameMs = 16;
}  // namespace

// The timer holds a bare pointer to this hub, so it must not outlive it.
EventHub::~EventHub() {
  if (timer_) g_source_remove(timer_);
}

// Attaching a label again replaces its target and drops the events still queued there. The hub
// takes no reference on the view.
void EventHub::attach(const std::string& label, WebKitWebView* view) {
  targets_[label] = Target{view, {}, {}};
}

void EventHub::detach(const std::string& label) { targets_.erase(label); }

void EventHub::emit(const std::optional<std::string>& label, const std::string& event,
                    const Json& payload) {
  if (label) {
    auto it = targets_.find(*label);
    if (it == targets_.end()) return;
    queue(it->second, event, payload);
  } else {
    for (auto& [_, target] : targets_) queue(target, event, payload);
  }
  schedule();
}

void EventHub::queue(Target& target, const std::string& event, const Json& payload) {
  Json message = {{"event", event}, {"payload", payload}};
  if (event == "upload-progress" && payload.is_object() && payload.contains("file_id")) {
    // The id's JSON text is the key, so the number 7 and the string "7" count as different files.
    std::string file = payload["file_id"].dump();
    auto slot = target.progress_slot.find(file);
    if (slot != target.progress_slot.end()) {
      // Overwrites in place: if a file's progress waits at index 2, the newer one takes index 2
      // and the list does not grow.
      target.pending[slot->second] = std::move(message);
      return;
    }
    // Read before the push below, so the size is the index this message will get.
    target.progress_slot[file] = target.pending.size();
  }
  target.pending.push_back(std::move(message));
}

void EventHub::schedule() {
  if (timer_) return;
  timer_ = g_timeout_add(
      kFrameMs,
      [](gpointer self) -> gboolean {
        auto* hub = static_cast<EventHub*>(self);
        // Returning G_SOURCE_REMOVE ends this source; clearing the id first lets a later emit()
        // arm a new one.
        hub->timer_ = 0;
        hub->flush();
        return G_SOURCE_REMOVE;
      },
      this);
}

std::string EventHub::batch_script(const std::vector<Json>& batch) {
  Json list = Json::array();
  for (const auto& message : batch) list.push_back(message);
  // The JSON writer escapes everything a script literal needs; invalid UTF-8 is replaced.
  return "(function(b){var d=window.__nobraEvent;if(d)for(var i=0;i<b.length;i++)d(b[i]);})(" +
         list.dump(-1, ' ', false, Json::error_handler_t::replace) + ");";
}

void EventHub::flush() {
  for (auto& [_, target] : targets_) {
    if (target.pending.empty()) continue;
    std::string script = batch_script(target.pending);
    target.pending.clear();
    // Must be cleared along with pending, or the next progress event would write to an index the
    // emptied list no longer has.
    target.progress_slot.clear();
    webkit_web_view_evaluate_javascript(target.view, script.c_str(),
                                        static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
  }
}

}  // namespace nobra
