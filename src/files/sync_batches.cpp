#include "src/files/sync_batches.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "src/files/os_error.h"

namespace nobra::file_io {

SyncBatches::SyncBatches() : thread_([this](std::stop_token stop) { run(stop); }) {}

SyncBatches::~SyncBatches() {
  finish();
  thread_.request_stop();
}

void SyncBatches::submit(int fd, Then then) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({fd, std::move(then)});
    ++in_flight_;
  }
  changed_.notify_all();
}

void SyncBatches::finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return in_flight_ == 0; });
}

void SyncBatches::run(std::stop_token stop) {
  for (;;) {
    std::vector<Pending> batch;
    {
      std::unique_lock lock(mutex_);
      if (!changed_.wait(lock, stop, [&] { return !queue_.empty(); })) return;
      batch.swap(queue_);
    }
    // Writeback of every file starts before the first wait, so the disk sees the batch at once
    // and the journal commit the first flush waits for covers the others too.
    for (const auto& file : batch) {
      ::sync_file_range(file.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    for (auto& file : batch) {
      Status synced;
      if (::fdatasync(file.fd) != 0) synced = make_error(os_error_text(errno));
      try {
        file.then(synced);
      } catch (...) {
        // The callback reports its own failures; one that escapes must not stop the others.
      }
    }
    {
      std::lock_guard lock(mutex_);
      in_flight_ -= batch.size();
    }
    changed_.notify_all();
  }
}

}  // namespace nobra::file_io
