// What every upload test needs: a temp folder, an application handle that records events, a
// storage peer, the product's time limits restored after each test, and readers for the
// "upload-progress" events and the diagnostics written to standard error.
#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "src/stream_upload.h"
#include "support/fake_app_handle.h"
#include "support/storage_server.h"
#include "support/temp_dir.h"
#include "support/upload_files.h"

namespace nobra::testing {

class UploadFixture : public ::testing::Test {
 protected:
  void SetUp() override { stream_upload::set_upload_timeouts({}); }
  void TearDown() override { stream_upload::set_upload_timeouts({}); }

  // Limits short enough for a test to see them act within seconds.
  static void shorten_timeouts(std::chrono::milliseconds answer, std::chrono::milliseconds stall) {
    stream_upload::UploadTimeouts timeouts;
    timeouts.file = {std::chrono::seconds(5), answer, stall};
    timeouts.video = {std::chrono::seconds(0), answer, stall};
    stream_upload::set_upload_timeouts(timeouts);
  }

  // (file_id, bytes_sent, total_bytes) of every "upload-progress" event, in order.
  std::vector<UploadProgress> progress() const { return progress_of(app_); }
  static std::vector<UploadProgress> progress_of(const FakeAppHandle& app) {
    std::vector<UploadProgress> out;
    for (const auto& event : app.events()) {
      if (event.event != "upload-progress") continue;
      EXPECT_EQ(event.window, "");  // every window
      out.push_back({event.payload.at("file_id").get<std::string>(),
                     event.payload.at("bytes_sent").get<std::uint64_t>(),
                     event.payload.at("total_bytes").get<std::uint64_t>()});
    }
    return out;
  }
  std::vector<std::uint64_t> bytes_sent() const {
    std::vector<std::uint64_t> out;
    for (const auto& p : progress()) out.push_back(p.bytes_sent);
    return out;
  }

  // A loopback port that nothing listens on.
  static int closed_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  TempDir dir_;
  FakeAppHandle app_;
  StorageServer storage_;
};

}  // namespace nobra::testing

namespace nobra {

inline bool operator==(const UploadProgress& a, const UploadProgress& b) {
  return a.file_id == b.file_id && a.bytes_sent == b.bytes_sent && a.total_bytes == b.total_bytes;
}
inline void PrintTo(const UploadProgress& p, std::ostream* out) {
  *out << "{" << p.file_id << ", " << p.bytes_sent << "/" << p.total_bytes << "}";
}

}  // namespace nobra
