// A storage peer on 127.0.0.1 for upload tests and benches: presigned PUT URLs with signature
// and expiry checks, multipart part PUTs with ETags, tus 1.0.0 upload resources (HEAD/PATCH)
// and a form POST endpoint, with injectable faults (a delay before the answer, a stall or a cut
// in the middle of a body, a slow reader, a forced status).
//
// Thread contract: all members may be called from the test thread while requests run; the
// server answers on its own threads and stops (waking any injected wait) when destroyed.
#pragma once

#include <httplib.h>
#include <sodium.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace nobra::testing {

// FNV-1a, 64 bits: a cheap fingerprint to compare large bodies with files.
inline std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ULL) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

class StorageServer {
 public:
  struct Options {
    bool fingerprint_bodies = true;         // off in benches, where only sizes count
    std::size_t keep_body_up_to = 1 << 20;  // bodies up to this size are kept whole
    int receive_buffer = 0;                 // SO_RCVBUF of accepted sockets; 0: the system's
    // Keep connections open between requests (for 1 s). Off, every answer closes its
    // connection, so stopping never waits for idle ones.
    bool keep_alive = false;
  };

  enum class EtagStyle { kQuoted, kBare, kNonAscii, kAbsent };

  struct Faults {
    std::chrono::milliseconds delay_before_answer{0};  // after the body, before the head
    std::uint64_t stall_after_bytes = kNever;          // stop reading the body here...
    std::chrono::milliseconds stall_for{0};            // ...for this long
    std::uint64_t cut_after_bytes = kNever;            // stop taking the body and drop it
    std::uint64_t read_bytes_per_second = 0;           // a slow link; 0: full speed
    int status = 0;                                    // answer this status instead...
    std::string status_body;                           // ...with this body
    int tus_conflict_after_patches = -1;       // the upload's offset moves after this many PATCHes
    std::uint64_t tus_cut_at_offset = kNever;  // a PATCH is cut once the upload reaches this
    std::optional<std::string> tus_offset_text;  // HEAD's Upload-Offset as given; "" included
    bool tus_offset_absent = false;              // HEAD without Upload-Offset
    int tus_head_status = 0;                     // HEAD answered with this status
  };
  static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

  // Faults and options as changes to the defaults, e.g. make_faults([](auto& f) { ... }).
  static Faults make_faults(const std::function<void(Faults&)>& change) {
    Faults faults;
    change(faults);
    return faults;
  }
  static Options make_options(const std::function<void(Options&)>& change) {
    Options options;
    change(options);
    return options;
  }

  struct Received {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string, httplib::detail::ci> headers;
    std::uint64_t body_size = 0;
    std::uint64_t body_fingerprint = fnv1a({});
    std::string body;  // whole when not above keep_body_up_to
    int remote_port = 0;
    int status = 0;
    // A form POST's file field.
    std::string form_file_name;
    std::string form_content_type;
    std::string form_content;
    bool form_has_file = false;

    std::string header(const std::string& name) const {
      auto it = headers.find(name);
      return it == headers.end() ? std::string() : it->second;
    }
    bool has_header(const std::string& name) const { return headers.count(name) > 0; }
  };

  struct TusUpload {
    std::uint64_t length = 0;
    std::uint64_t offset = 0;
    std::uint64_t fingerprint = fnv1a({});  // of the bytes from the first PATCH this run on
    std::uint64_t bytes_received = 0;       // by every PATCH
    int patches = 0;
  };

  StorageServer() : StorageServer(Options{}) {}
  explicit StorageServer(Options options) : options_(options) {
    if (sodium_init() < 0) std::abort();
    randombytes_buf(key_, sizeof key_);
    if (options_.receive_buffer > 0) {
      server_.set_socket_options([size = options_.receive_buffer](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        setsockopt(sock, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
      });
    }
    if (options_.keep_alive) {
      server_.set_keep_alive_timeout(1);
    } else {
      server_.set_keep_alive_max_count(1);
    }
    server_.Put(R"(/bucket/(.+))",
                [this](const httplib::Request& req, httplib::Response& res,
                       const httplib::ContentReader& reader) { handle_put(req, res, reader); });
    server_.Get(R"(/files/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
      handle_tus_head(req, res);
    });
    server_.Patch(R"(/files/(\w+))", [this](const httplib::Request& req, httplib::Response& res,
                                            const httplib::ContentReader& reader) {
      handle_tus_patch(req, res, reader);
    });
    server_.Post(R"(/forms/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
      handle_form(req, res);
    });
    server_.Put(R"(/moved/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      record(req, 307);
      res.status = 307;
      res.set_header("Location", "/bucket/" + req.matches[1].str() + "?" + query_text(req));
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~StorageServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    server_.stop();
    thread_.join();
  }

  StorageServer(const StorageServer&) = delete;
  StorageServer& operator=(const StorageServer&) = delete;

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

  // The storage's clock for expiry checks, in seconds since the epoch.
  void set_now(std::int64_t now) {
    std::lock_guard lock(mutex_);
    now_ = now;
  }
  std::int64_t now() const {
    std::lock_guard lock(mutex_);
    return now_;
  }

  void set_faults(Faults faults) {
    std::lock_guard lock(mutex_);
    faults_ = std::move(faults);
  }
  void set_etag_style(EtagStyle style) {
    std::lock_guard lock(mutex_);
    etag_style_ = style;
  }

  // A URL that takes one PUT of the object's bytes until it expires.
  std::string presign_put(const std::string& key, std::int64_t valid_for_seconds = 3600) const {
    return presign("/bucket/" + key, {}, valid_for_seconds);
  }
  // A URL for one part of a multipart upload.
  std::string presign_part(const std::string& key, int part_number,
                           std::int64_t valid_for_seconds = 3600) const {
    return presign("/bucket/" + key,
                   {{"partNumber", std::to_string(part_number)}, {"uploadId", "u1"}},
                   valid_for_seconds);
  }

  // A tus upload resource that already holds `offset` bytes.
  std::string create_tus_upload(const std::string& id, std::uint64_t length,
                                std::uint64_t offset = 0) {
    std::lock_guard lock(mutex_);
    tus_[id] = TusUpload{length, offset};
    return base() + "/files/" + id;
  }
  TusUpload tus_upload(const std::string& id) const {
    std::lock_guard lock(mutex_);
    return tus_.at(id);
  }

  std::string form_url(const std::string& id) const { return base() + "/forms/" + id; }

  std::vector<Received> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::vector<Received> requests(const std::string& method) const {
    std::vector<Received> out;
    for (auto& r : requests()) {
      if (r.method == method) out.push_back(r);
    }
    return out;
  }
  // Stored objects by key (the last accepted PUT).
  std::optional<Received> object(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = objects_.find(key);
    if (it == objects_.end()) return std::nullopt;
    return it->second;
  }

  // The ETag (without quotes) the storage gives a part with this fingerprint.
  static std::string etag_of(std::uint64_t fingerprint) {
    return hex(reinterpret_cast<const unsigned char*>(&fingerprint), sizeof fingerprint);
  }

  static std::string error_document(const std::string& code, const std::string& message,
                                    const std::string& extra = {}) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>" + code + "</Code><Message>" +
           message + "</Message>" + extra + "<RequestId>4442587FB7D0A2F9</RequestId></Error>";
  }

 private:
  static std::string hex(const unsigned char* bytes, std::size_t size) {
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, size);
    out.pop_back();
    return out;
  }

  std::string sign(const std::string& method, const std::string& path,
                   const std::map<std::string, std::string>& params) const {
    std::string text = method + "\n" + path;
    for (const auto& [name, value] : params) text += "\n" + name + "=" + value;
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256(mac, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                           key_);
    return hex(mac, sizeof mac);
  }

  std::string presign(const std::string& path, std::map<std::string, std::string> params,
                      std::int64_t valid_for) const {
    params["X-Expires"] = std::to_string(now() + valid_for);
    std::string url = base() + path + "?";
    for (const auto& [name, value] : params) url += name + "=" + value + "&";
    return url + "X-Signature=" + sign("PUT", path, params);
  }

  static std::string query_text(const httplib::Request& req) {
    std::string out;
    for (const auto& [name, value] : req.params) {
      out += (out.empty() ? "" : "&") + name + "=" + value;
    }
    return out;
  }

  // The 403 document when the URL's signature or expiry does not hold, else empty.
  std::string signature_problem(const httplib::Request& req) const {
    std::map<std::string, std::string> params;
    for (const auto& [name, value] : req.params) {
      if (name != "X-Signature") params[name] = value;
    }
    const std::string provided = req.get_param_value("X-Signature");
    const std::string expected = sign("PUT", req.path, params);
    if (provided.size() != expected.size() ||
        sodium_memcmp(provided.data(), expected.data(), expected.size()) != 0) {
      return error_document(
          "SignatureDoesNotMatch",
          "The request signature we calculated does not match the signature you provided.",
          "<SignatureProvided>" + provided + "</SignatureProvided>");
    }
    const std::int64_t expires = std::stoll(params.count("X-Expires") ? params["X-Expires"] : "0");
    if (now() > expires) {
      return error_document("AccessDenied", "Request has expired",
                            "<Expires>" + std::to_string(expires) + "</Expires><ServerTime>" +
                                std::to_string(now()) + "</ServerTime>");
    }
    return {};
  }

  Faults faults() const {
    std::lock_guard lock(mutex_);
    return faults_;
  }

  // Waits unless the server is stopping; answers false when it is.
  bool pause(std::chrono::milliseconds span) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, span, [this] { return stopping_; });
  }

  // Reads the body with the injected faults, its fingerprint continuing from the one already in
  // `received`. false: the body was cut off.
  bool read_body(const httplib::ContentReader& reader, Received& received,
                 std::uint64_t cut_after_bytes = kNever) {
    Faults f = faults();
    f.cut_after_bytes = std::min(f.cut_after_bytes, cut_after_bytes);
    const auto started = std::chrono::steady_clock::now();
    bool stalled = false;
    return reader([&](const char* data, std::size_t size) {
      // Bytes up to a cut still count; the rest of the body is refused.
      const bool cut = received.body_size + size > f.cut_after_bytes;
      if (cut) size = static_cast<std::size_t>(f.cut_after_bytes - received.body_size);
      received.body_size += size;
      if (options_.fingerprint_bodies) {
        received.body_fingerprint = fnv1a({data, size}, received.body_fingerprint);
      }
      if (received.body_size <= options_.keep_body_up_to) received.body.append(data, size);
      if (cut) return false;
      if (!stalled && received.body_size >= f.stall_after_bytes) {
        stalled = true;
        if (!pause(f.stall_for)) return false;
      }
      if (f.read_bytes_per_second > 0) {
        auto due = started + std::chrono::microseconds(received.body_size * 1'000'000 /
                                                       f.read_bytes_per_second);
        std::this_thread::sleep_until(due);
      }
      return true;
    });
  }

  Received start(const httplib::Request& req) const {
    Received received;
    received.method = req.method;
    received.path = req.path;
    received.headers = req.headers;
    received.remote_port = req.remote_port;
    return received;
  }

  void record(const httplib::Request& req, int status) {
    Received received = start(req);
    received.status = status;
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(received));
  }

  // Delays and forced statuses shared by every route. true: the answer is set.
  bool answer_faults(httplib::Response& res) {
    const Faults f = faults();
    if (f.delay_before_answer.count() > 0 && !pause(f.delay_before_answer)) return true;
    if (f.status != 0) {
      res.status = f.status;
      res.set_content(f.status_body, "text/plain");
      return true;
    }
    return false;
  }

  void finish(Received received, const httplib::Response& res) {
    received.status = res.status;
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(received));
  }

  void handle_put(const httplib::Request& req, httplib::Response& res,
                  const httplib::ContentReader& reader) {
    Received received = start(req);
    bool whole = read_body(reader, received);
    if (!whole) {
      res.status = 400;
      finish(std::move(received), res);
      return;
    }
    if (answer_faults(res)) return finish(std::move(received), res);
    if (std::string problem = signature_problem(req); !problem.empty()) {
      res.status = 403;
      res.set_content(problem, "application/xml");
      return finish(std::move(received), res);
    }
    res.status = 200;
    if (req.has_param("partNumber")) {
      std::lock_guard lock(mutex_);
      const std::string tag = etag_of(received.body_fingerprint);
      switch (etag_style_) {
        case EtagStyle::kQuoted:
          res.set_header("ETag", "\"" + tag + "\"");
          break;
        case EtagStyle::kBare:
          res.set_header("ETag", tag);
          break;
        case EtagStyle::kNonAscii:
          res.set_header("ETag", "\"" + tag + "\xC3\xA9\"");
          break;
        case EtagStyle::kAbsent:
          break;
      }
    } else {
      std::lock_guard lock(mutex_);
      objects_[req.matches[1].str()] = received;
    }
    finish(std::move(received), res);
  }

  void handle_tus_head(const httplib::Request& req, httplib::Response& res) {
    const Faults f = faults();
    std::lock_guard lock(mutex_);
    auto it = tus_.find(req.matches[1].str());
    res.set_header("Tus-Resumable", "1.0.0");
    res.set_header("Cache-Control", "no-store");
    if (req.get_header_value("Tus-Resumable") != "1.0.0") {
      res.status = 412;
    } else if (it == tus_.end()) {
      res.status = 404;
    } else {
      res.status = f.tus_head_status ? f.tus_head_status : 200;
      res.set_header("Upload-Length", std::to_string(it->second.length));
      if (!f.tus_offset_absent) {
        res.set_header("Upload-Offset",
                       f.tus_offset_text.value_or(std::to_string(it->second.offset)));
      }
    }
    Received received = start(req);
    received.status = res.status;
    requests_.push_back(std::move(received));
  }

  void handle_tus_patch(const httplib::Request& req, httplib::Response& res,
                        const httplib::ContentReader& reader) {
    Received received = start(req);
    const std::string id = req.matches[1].str();
    std::uint64_t offset = 0;
    bool known = false;
    {
      std::lock_guard lock(mutex_);
      known = tus_.count(id) > 0;
      if (known) {
        offset = tus_[id].offset;
        received.body_fingerprint = tus_[id].fingerprint;
      }
    }
    res.set_header("Tus-Resumable", "1.0.0");
    int refused = 0;
    if (!known) {
      refused = 404;
    } else if (req.get_header_value("Tus-Resumable") != "1.0.0") {
      refused = 412;
    } else if (req.get_header_value("Content-Type") != "application/offset+octet-stream") {
      refused = 415;
    } else if (req.get_header_value("Upload-Offset") != std::to_string(offset)) {
      refused = 409;
      res.set_content("offset mismatch: the upload is at " + std::to_string(offset), "text/plain");
    }
    if (refused) {
      // Refused without taking the body, as a tus server may.
      res.status = refused;
      return finish(std::move(received), res);
    }
    const std::uint64_t cut_at = faults().tus_cut_at_offset;
    bool whole = read_body(reader, received, cut_at > offset ? cut_at - offset : kNever);
    {
      // Whatever arrived stays, so an interrupted upload resumes after its last byte.
      std::lock_guard lock(mutex_);
      TusUpload& upload = tus_[id];
      upload.offset += received.body_size;
      upload.bytes_received += received.body_size;
      upload.fingerprint = received.body_fingerprint;
      if (++upload.patches == faults_.tus_conflict_after_patches) upload.offset += 1;
      res.set_header("Upload-Offset", std::to_string(upload.offset));
    }
    if (!whole) {
      res.status = 400;
      return finish(std::move(received), res);
    }
    if (answer_faults(res)) return finish(std::move(received), res);
    res.status = 204;
    finish(std::move(received), res);
  }

  void handle_form(const httplib::Request& req, httplib::Response& res) {
    Received received = start(req);
    received.body_size = req.body.size();
    if (req.has_file("file")) {
      const httplib::MultipartFormData file = req.get_file_value("file");
      received.form_has_file = true;
      received.form_file_name = file.filename;
      received.form_content_type = file.content_type;
      received.form_content = file.content;
    }
    if (answer_faults(res)) return finish(std::move(received), res);
    res.status = received.form_has_file ? 201 : 400;
    finish(std::move(received), res);
  }

  const Options options_;
  unsigned char key_[crypto_auth_hmacsha256_KEYBYTES];
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::int64_t now_ = 1'700'000'000;
  Faults faults_;
  EtagStyle etag_style_ = EtagStyle::kQuoted;
  std::map<std::string, TusUpload> tus_;
  std::map<std::string, Received> objects_;
  std::vector<Received> requests_;
};

}  // namespace nobra::testing
