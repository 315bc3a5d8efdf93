/*
 * Checks how remote media is downloaded into a cache folder and turned into playable audio. An
 * address is trimmed and validated, its path gives the extension, and the cached file is named by
 * the hash of the address plus that extension. Audio extraction goes through the same download,
 * then answers an audio file as it is or converts a video to an MP3 beside it. A loopback server
 * counts requests, which shows whether a call used the cache or the network.
 */
#include "src/media_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "src/album_cache.h"
#include "support/fake_app_handle.h"
#include "support/fixture_videos.h"
#include "support/folder_contents.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"

namespace nobra {
namespace {

using ::testing::StartsWith;
namespace fs = std::filesystem;
using testing::names_in;
using testing::read_file;

TEST(RemoteMediaUrl, OnlyTrimmedHttpAddressesPass) {
  EXPECT_EQ(album_cache::validate_remote_media_url(" \thttps://cdn.test/a.mp3\n\u3000").value(),
            "https://cdn.test/a.mp3");
  EXPECT_EQ(album_cache::validate_remote_media_url("http://cdn.test/a").value(),
            "http://cdn.test/a");
  for (const char* url : {"HTTPS://cdn.test/a.mp3", "ftp://cdn.test/a.mp3", "file:///etc/passwd",
                          "cdn.test/a.mp3", "httpx://cdn.test"}) {
    EXPECT_EQ(album_cache::validate_remote_media_url(url).error(),
              "Preview URL must be http or https")
        << url;
  }
  // Emptiness is judged after trimming, so blank input gets this message and not the one about the
  // scheme.
  for (const char* url : {"", "   ", "\n\t"}) {
    EXPECT_EQ(album_cache::validate_remote_media_url(url).error(), "URL is required");
  }
}

// Query and fragment are cut off first, so ".webm" and ".wav" in the first case do not count. The
// result is in lower case, and an unlisted extension such as flac falls back to mp4. A trailing
// slash is ignored, a name that is just ".ogg" has no extension, and with no path the host serves
// as the last segment, so "cdn.ogg" gives ogg.
TEST(RemoteMediaUrl, ExtensionComesFromTheLastPathSegment) {
  const struct {
    const char* url;
    const char* extension;
  } cases[] = {
      {"https://cdn.test/music/Song.MP3?sig=abc.webm#t=1.wav", "mp3"},
      {"https://cdn.test/music/track", "mp4"},
      {"https://cdn.test/music/track.flac", "mp4"},
      {"https://cdn.test/music/clip.webm/", "webm"},
      {"https://cdn.test/a.M4A", "m4a"},
      {"https://cdn.test/mix.tar.wav", "wav"},
      {"https://cdn.test/.ogg", "mp4"},
      {"https://cdn.test/sound.", "mp4"},
      {"https://cdn.ogg", "ogg"},
      {"https://cdn.test", "mp4"},
      {"https://cdn.test/a.aac?x=1", "aac"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(album_cache::extension_for_remote_media(c.url), c.extension) << c.url;
  }
}

class RemoteMedia : public ::testing::Test {
 protected:
  // The videos are encoded once and shared by the tests of this suite, which only read them. The
  // pointer is static because the route handler and these static hooks need it without a fixture
  // object.
  static void SetUpTestSuite() {
    fixtures_ = new testing::TempDir;
    ASSERT_TRUE(testing::make_video(*fixtures_ / "with-audio.webm", 1, true));
    ASSERT_TRUE(testing::make_video(*fixtures_ / "silent.webm", 1, false));
  }
  static void TearDownTestSuite() { delete fixtures_; }

  void SetUp() override {
    auto& routes = server_.server();
    routes.Get(
        R"(/media/([\w.-]+))", [](const httplib::Request& request, httplib::Response& response) {
          // The name up to its first dot selects the video. Other names get a short text
          // containing the name, so a test can tell which request filled a file; that text is also
          // no decodable media.
          const std::string name = request.matches[1].str();
          if (name.starts_with("with-audio") || name.starts_with("silent")) {
            response.set_content(read_file(*fixtures_ / (name.substr(0, name.find('.')) + ".webm")),
                                 "video/webm");
          } else {
            response.set_content("bytes of " + name, "application/octet-stream");
          }
        });
    routes.Get("/missing.mp3",
               [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    server_.start();
  }

  fs::path folder() const { return dir_ / "cache" / "gallery_music_preview"; }
  // Builds the expected location from the address and extension. Pass the trimmed address, as that
  // is what gets hashed.
  fs::path cached(const std::string& url, const std::string& extension) const {
    return folder() / (album_cache::cache_hash_hex(url) + "." + extension);
  }

  static testing::TempDir* fixtures_;
  testing::TempDir dir_;
  // Built from dir_, so it has to stay declared after it: members are initialised in declaration
  // order.
  testing::FakeAppHandle app_{dir_.path()};
  testing::LoopbackServer server_;
};

testing::TempDir* RemoteMedia::fixtures_ = nullptr;

TEST_F(RemoteMedia, CachesByTheTrimmedAddress) {
  const std::string url = server_.url("/media/song.MP3?sig=1#start");
  // The padded address must map to the same file as the bare one used in the second call, while
  // query and fragment stay part of the hashed address.
  auto first = album_cache::cache_remote_media(app_, "  " + url + "\n");
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_EQ(first.value(), cached(url, "mp3").string());
  EXPECT_EQ(read_file(first.value()), "bytes of song.MP3");

  auto second = album_cache::cache_remote_media(app_, url);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second.value(), first.value());
  EXPECT_EQ(server_.requests(), 1);

  // An audio download is already playable: no conversion, no second file.
  auto audio = album_cache::extract_gallery_music_audio(app_, url);
  ASSERT_TRUE(audio.ok()) << audio.error();
  EXPECT_EQ(audio.value(), first.value());
  EXPECT_EQ(names_in(folder()).size(), 1u);
  EXPECT_EQ(server_.requests(), 1);
}

TEST_F(RemoteMedia, EmptyCachedFileIsFetchedAgain) {
  const std::string url = server_.url("/media/clip");
  fs::create_directories(folder());
  // The temporary stream creates a zero-length file at the exact cache path. A file counts as
  // cached only when it has content, so the server must be asked again.
  std::ofstream(cached(url, "mp4"));
  auto path = album_cache::cache_remote_media(app_, url);
  ASSERT_TRUE(path.ok()) << path.error();
  EXPECT_EQ(read_file(path.value()), "bytes of clip");
}

TEST_F(RemoteMedia, FailuresCarryTheCacheMessages) {
  EXPECT_EQ(album_cache::cache_remote_media(app_, "ftp://x/a.mp3").error(),
            "Preview URL must be http or https");
  const std::string missing = server_.url("/missing.mp3");
  EXPECT_EQ(album_cache::cache_remote_media(app_, missing).error(),
            "Download failed for '" + missing + "': HTTP 404 Not Found");
  // A failed download leaves neither a partial file nor a temporary one that a later call could
  // take for a cached result.
  EXPECT_TRUE(names_in(folder()).empty());
  // A regular file stands where the app's directory should be, so creating a folder below it fails
  // whatever the user's permissions are.
  std::ofstream(dir_ / "blocker") << "x";
  testing::FakeAppHandle blocked(dir_ / "blocker");
  EXPECT_THAT(album_cache::cache_remote_media(blocked, server_.url("/media/a.mp3")).error(),
              StartsWith("Failed to create music preview cache: "));
}

TEST_F(RemoteMedia, VideoIsConvertedToMp3Once) {
  const std::string url = server_.url("/media/with-audio.webm");
  auto audio = album_cache::extract_gallery_music_audio(app_, url);
  ASSERT_TRUE(audio.ok()) << audio.error();
  EXPECT_EQ(audio.value(), cached(url, "mp3").string());
  // The MP3 output begins with an ID3 tag, which shows that the file was converted and not merely
  // renamed.
  EXPECT_TRUE(read_file(audio.value()).starts_with("ID3"));
  EXPECT_EQ(names_in(folder()), (std::set<std::string>{cached(url, "webm").filename().string(),
                                                       cached(url, "mp3").filename().string()}));

  // A second call answers the converted file as it is.
  std::ofstream(audio.value(), std::ios::trunc) << "already converted";
  auto again = album_cache::extract_gallery_music_audio(app_, url);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(read_file(again.value()), "already converted");
  EXPECT_EQ(server_.requests(), 1);
}

TEST_F(RemoteMedia, NoAudioLeavesTheSourceAndNoOutput) {
  // The first file is a real video without an audio track; the second is plain text under a video
  // extension. Both end in the same message, so a caller cannot tell them apart by it.
  for (const char* name : {"silent.webm", "noise.mp4"}) {
    const std::string url = server_.url(std::string("/media/") + name);
    auto audio = album_cache::extract_gallery_music_audio(app_, url);
    ASSERT_FALSE(audio.ok()) << name;
    EXPECT_EQ(audio.error(), "This track has no playable audio");
    const std::string source =
        album_cache::cache_hash_hex(url) + "." + album_cache::extension_for_remote_media(url);
    EXPECT_TRUE(names_in(folder()).count(source)) << name;
  }
  // Only the two downloads remain: no MP3, no temporary file.
  EXPECT_EQ(names_in(folder()).size(), 2u);
}

// None of these files is created here: the extension alone, in either case, decides that the path
// is returned unchanged.
TEST(ExtractAudioFile, AudioExtensionsAreAnsweredAsTheyAre) {
  for (const char* name : {"a.mp3", "b.M4A", "c.aac", "d.wav", "e.OGG"}) {
    EXPECT_EQ(album_cache::extract_audio_file(name).value(), fs::path(name));
  }
}

}  // namespace
}  // namespace nobra
