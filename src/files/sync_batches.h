// Flushing many newly written files to disk together, on a thread of their own. A writer that
// calls fsync itself waits for its file and for a commit of the file system's journal; four
// downloads doing that in turn spend much of their time waiting instead of receiving. Handed
// here, the files are flushed in batches: writeback of the whole batch starts at once and each
// file is then waited for, so one journal commit serves many files while the writers go on.
//
// Thread contract: submit() and finish() from any thread; the callbacks run on the batch thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "base/result.h"

namespace nobra::file_io {

class SyncBatches {
 public:
  // Called once the file's data is on disk, or with the reason it could not be flushed.
  using Then = std::function<void(const Status& synced)>;

  SyncBatches();
  // Finishes every file handed over, then stops.
  ~SyncBatches();
  SyncBatches(const SyncBatches&) = delete;
  SyncBatches& operator=(const SyncBatches&) = delete;

  // Flushes the open file `fd` (which must stay open until `then` has run) and then calls
  // `then`. An exception from `then` is dropped.
  void submit(int fd, Then then);

  // Waits until every file submitted so far has been flushed and its callback has run.
  void finish();

 private:
  struct Pending {
    int fd;
    Then then;
  };
  void run(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::vector<Pending> queue_;  // guarded by mutex_
  std::size_t in_flight_ = 0;   // guarded by mutex_: submitted, callback not yet run
  std::jthread thread_;         // last: started once the rest is ready, joined first
};

}  // namespace nobra::file_io
