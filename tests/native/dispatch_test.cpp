/*
 * Follows a command from the page's message to its answer. parse_request() turns text into a name
 * and arguments, dispatch_command() looks the name up in a CommandTable and runs the entry as a
 * task or on the calling thread, the args helpers convert JSON to typed values, and envelope()
 * wraps the result for the page. The Dispatch fixture runs commands from its own small table or
 * the application's and waits for their answers; the remaining tests call the conversion and
 * message functions directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "shell/bridge.h"
#include "src/lib/commands.h"
#include "support/fake_app_handle.h"

namespace nobra::commands {
namespace {

using args::ArgReader;

// A command shaped like compress_to_temp: its arguments in the same order and types.
Result<Json> compress_like(const ArgReader& a, Call&) {
  // Values reach the lambda by position, so the descriptors below must stay in the order of its
  // parameters; the lambda's own names play no part. They are read in that order and the first one
  // that fails decides the error.
  return args::with_args(
      a,
      [](std::string path, std::uint32_t width, std::uint8_t quality,
         std::optional<std::string> studio, std::optional<bool> mark) {
        return Result<Json>(Json{{"path", path},
                                 {"width", width},
                                 {"quality", quality},
                                 {"studio", studio},
                                 {"mark", mark}});
      },
      args::required<std::string>("filePath"), args::required<std::uint32_t>("maxWidth"),
      args::required<std::uint8_t>("quality"), args::optional<std::string>("studioName"),
      args::optional<bool>("watermark"));
}

class Dispatch : public ::testing::Test {
 protected:
  Dispatch() {
    table_.add("compress_to_temp", Runs::kTask, compress_like);
    // Records the thread it runs on, so a test can compare it with the thread that dispatched.
    table_.add("cancel_download", Runs::kMain, [this](const ArgReader&, Call&) {
      main_thread_ran_ = std::this_thread::get_id();
      return Result<Json>(Json(nullptr));
    });
  }

  // Dispatches and waits for the answer; nullopt when the name was not handled.
  std::optional<Result<Json>> call(const std::string& name, const std::string& args) {
    // These locals are captured by reference in the callback, so call() must not return while a
    // handled command has yet to answer.
    std::mutex mutex;
    std::condition_variable done;
    std::optional<Result<Json>> answer;
    CommandRequest request{name,
                           Json::parse(args),
                           "main",
                           [&](Result<Json> r) {
                             // The lock is still held during notify_one(), so the waiting side
                             // cannot see the answer, return and destroy the condition variable in
                             // the middle of that call.
                             std::lock_guard lock(mutex);
                             answer = std::move(r);
                             done.notify_one();
                           },
                           {}};
    // Leaves before the wait, which would never end for a name that nothing handles.
    if (!dispatch_command(*dispatching_, std::move(request), app_)) return std::nullopt;
    std::unique_lock lock(mutex);
    // The condition also covers an answer that came before the wait began, as with commands that
    // run inside dispatch_command().
    done.wait(lock, [&] { return answer.has_value(); });
    return answer;
  }

  // Shared by two tests, one for each table, and defined below the list of cases it walks.
  void expect_compress_argument_errors();

  CommandTable table_;
  // A pointer, so that a test can send call() to another table; it starts at the fixture's own.
  const CommandTable* dispatching_ = &table_;
  testing::FakeAppHandle app_;
  std::thread::id main_thread_ran_;
};

// The arguments as JSON text, and the full error message they must produce.
struct ArgumentCase {
  const char* args;
  const char* error;
};
// The wording tells two failures apart: a whole number outside the range is an invalid value (300
// for a u8, which ends at 255, or -1 for a u32), while the wrong kind of JSON is an invalid type,
// and 1.5 counts as that. In the second case both maxWidth and quality are missing and only
// maxWidth, the earlier one, is named. The last case shows that an optional argument may be absent
// but not of the wrong type.
const ArgumentCase kCompressArgumentErrors[] = {
    {R"({"filePath":"/a.jpg","quality":80})",
     "invalid args `maxWidth` for command `compress_to_temp`: command compress_to_temp missing "
     "required key maxWidth"},
    {R"({"filePath":"/a.jpg"})",
     "invalid args `maxWidth` for command `compress_to_temp`: command compress_to_temp missing "
     "required key maxWidth"},
    {R"({"filePath":"/a.jpg","maxWidth":2400,"quality":300})",
     "invalid args `quality` for command `compress_to_temp`: invalid value: integer `300`, "
     "expected u8"},
    {R"({"filePath":"/a.jpg","maxWidth":-1,"quality":80})",
     "invalid args `maxWidth` for command `compress_to_temp`: invalid value: integer `-1`, "
     "expected u32"},
    {R"({"filePath":7,"maxWidth":1,"quality":1})",
     "invalid args `filePath` for command `compress_to_temp`: invalid type: integer `7`, "
     "expected a string"},
    {R"({"filePath":"/a","maxWidth":1.5,"quality":1})",
     "invalid args `maxWidth` for command `compress_to_temp`: invalid type: floating point "
     "`1.5`, expected u32"},
    {R"({"filePath":"/a","maxWidth":1,"quality":1,"watermark":"yes"})",
     "invalid args `watermark` for command `compress_to_temp`: invalid type: string \"yes\", "
     "expected a boolean"},
};

void Dispatch::expect_compress_argument_errors() {
  for (const auto& c : kCompressArgumentErrors) {
    auto answer = call("compress_to_temp", c.args);
    // A failed ASSERT leaves only this helper, at the first case that goes wrong; the calling test
    // carries on.
    ASSERT_TRUE(answer) << c.args;
    ASSERT_FALSE(answer->ok()) << c.args;
    EXPECT_EQ(answer->error(), c.error);
  }
}

TEST_F(Dispatch, ArgumentErrorsInTableOrder) { expect_compress_argument_errors(); }

// The application's own table: its thirty-one names in order, where each runs, and the same
// argument errors from the real compress_to_temp (they are found before any image work starts).
TEST_F(Dispatch, TheApplicationTable) {
  // The order counts as well as the content, since entries are compared index by index. Adding,
  // moving or renaming a command, or changing where it runs, means changing this list too.
  const std::pair<const char*, Runs> expected[] = {
      {"open_files_dialog", Runs::kTask},
      {"open_folder_dialog", Runs::kTask},
      {"open_lrcat_file_dialog", Runs::kTask},
      {"show_desktop_notification", Runs::kTask},
      {"open_paths_in_lightroom", Runs::kTask},
      {"open_paths_in_photoshop", Runs::kTask},
      {"open_paths_in_capture_one", Runs::kTask},
      {"cancel_download", Runs::kMain},
      {"download_files", Runs::kTask},
      {"write_binary_file", Runs::kTask},
      {"read_file_bytes", Runs::kTask},
      {"fetch_http_bytes", Runs::kTask},
      {"extract_gallery_music_audio", Runs::kTask},
      {"cache_remote_media", Runs::kTask},
      {"cache_album_images", Runs::kTask},
      {"generate_video_poster", Runs::kTask},
      {"video_thumbnail", Runs::kTask},
      {"stat_file", Runs::kTask},
      {"path_exists", Runs::kTask},
      {"collect_upload_paths", Runs::kTask},
      {"get_file_sizes", Runs::kTask},
      {"cleanup_temp_files", Runs::kTask},
      {"read_image_metadata_cmd", Runs::kTask},
      {"make_renditions_to_temp", Runs::kTask},
      {"compress_proof_to_temp", Runs::kTask},
      {"compress_to_temp", Runs::kTask},
      {"upload_video_tus", Runs::kTask},
      {"upload_video_simple", Runs::kTask},
      {"upload_file_part", Runs::kTask},
      {"upload_file", Runs::kTask},
      {"write_pdf_from_jpegs", Runs::kTask},
  };
  const auto& commands = application_commands().all();
  // Must hold before the loop, which uses the table's size to index expected.
  ASSERT_EQ(commands.size(), std::size(expected));
  for (std::size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(commands[i].name, expected[i].first) << i;
    EXPECT_TRUE(commands[i].runs == expected[i].second) << commands[i].name;
  }

  // From here on call() uses the application's table, so the real commands run.
  dispatching_ = &application_commands();
  expect_compress_argument_errors();
  // A trailing space is enough to make the name unknown, so no dialog is opened.
  EXPECT_FALSE(call("open_files_dialog ", "{}"));
}

TEST_F(Dispatch, OptionalArgumentsAbsentOrNull) {
  auto answer = call("compress_to_temp",
                     R"({"filePath":"/a.jpg","maxWidth":2400,"quality":97,"studioName":null})");
  // studioName is null and watermark is absent; both arrive as an empty optional and come out as
  // null. Comparing the dumped text also fixes the key order, which is the order of insertion and
  // not alphabetical.
  ASSERT_TRUE(answer && answer->ok());
  EXPECT_EQ(answer->value().dump(),
            R"({"path":"/a.jpg","width":2400,"quality":97,"studio":null,"mark":null})");
}

TEST_F(Dispatch, NamesMatchExactly) {
  // Empty arguments would be an error for a known command, but call() gives nullopt here, so the
  // name was refused before any argument was read.
  EXPECT_FALSE(call("compress_to_temp ", "{}"));
  EXPECT_FALSE(call("Compress_to_temp", "{}"));
  EXPECT_FALSE(call("", "{}"));
}

TEST_F(Dispatch, MainThreadCommandsAnswerInsideTheDispatcher) {
  // A plain bool without a lock is enough: the callback runs on this thread, before
  // dispatch_command() returns.
  bool answered = false;
  CommandRequest request{
      "cancel_download", Json::object(), "main", [&](Result<Json> r) { answered = r.ok(); }, {}};
  ASSERT_TRUE(dispatch_command(table_, std::move(request), app_));
  EXPECT_TRUE(answered);
  EXPECT_TRUE(main_thread_ran_ == std::this_thread::get_id());
}

TEST(DispatchRecords, ArrayAndObjectFormsOfDialogOptions) {
  struct Case {
    const char* json;
    bool ok;
    const char* error;
  };
  // An object is read by field name and may hold extra keys; an array is read by position, nested
  // records included, so [false, [["Images", ["jpg"]]]] gives multiple and then one filter. A
  // short array is reported by its length, a short object by its first missing field.
  const Case cases[] = {
      {R"({"multiple":true,"filters":[{"name":"Images","extensions":["jpg","png"]}]})", true, ""},
      {R"([false, [["Images", ["jpg"]]]])", true, ""},
      {R"({"multiple":true,"filters":[],"extra":1})", true, ""},
      {R"({"filters":[]})", false, "missing field `multiple`"},
      {R"({"multiple":true,"filters":[{"name":"x"}]})", false, "missing field `extensions`"},
      {R"([true])", false,
       "invalid length 1, expected struct OpenFilesDialogOptions with 2 elements"},
  };
  for (const auto& c : cases) {
    auto options = args::convert<OpenFilesDialogOptions>(Json::parse(c.json));
    EXPECT_EQ(options.ok(), c.ok) << c.json;
    if (!c.ok) {
      EXPECT_EQ(options.error(), c.error) << c.json;
    }
  }
  // One incomplete record fails the whole list, even though the item before it is complete.
  auto items = args::convert<std::vector<DownloadItem>>(
      Json::parse(R"([{"url":"http://x/a","file_name":"a.jpg"},{"url":"http://x/b"}])"));
  ASSERT_FALSE(items.ok());
  EXPECT_EQ(items.error(), "missing field `file_name`");
}

TEST(DispatchRecords, BytesAsNumbersOrBase64) {
  auto numbers = args::convert<args::Bytes>(Json::parse("[0, 255, 7]"));
  ASSERT_TRUE(numbers.ok());
  EXPECT_EQ(*numbers, (args::Bytes{0, 255, 7}));
  // The same three bytes in compact form: 24 bits make exactly four base64 characters, so there is
  // no padding.
  auto compact = args::convert<args::Bytes>(Json::parse(R"({"$bytes":"AP8H"})"));
  ASSERT_TRUE(compact.ok());
  EXPECT_EQ(*compact, (args::Bytes{0, 255, 7}));
  // 256 is one more than a byte can hold, and is refused instead of being cut down to 0.
  EXPECT_FALSE(args::convert<args::Bytes>(Json::parse("[256]")).ok());
  // In the other direction bytes are written in the compact form.
  EXPECT_EQ(bytes_value({0, 255, 7}).dump(), R"({"$bytes":"AP8H"})");
}

TEST(Bridge, RequestsAndEnvelopes) {
  auto request = parse_request(R"({"cmd":"path_exists","args":{"path":"/tmp"}})");
  ASSERT_TRUE(request.ok());
  EXPECT_EQ(request->name, "path_exists");
  EXPECT_EQ(request->args["path"], "/tmp");

  // A repeated key is an error that names the key; neither value silently wins.
  auto duplicate = parse_request(R"({"cmd":"x","args":{"path":"/a","path":"/b"}})");
  ASSERT_FALSE(duplicate.ok());
  EXPECT_NE(duplicate.error().find("duplicate field `path`"), std::string::npos);
  // Keys are unique per object: the same name in sibling and nested objects is fine, a repeat
  // inside a nested one is not, and a wide object (one key per file of a large upload) is read.
  EXPECT_TRUE(parse_request(R"({"cmd":"x","args":{"a":{"path":1},"b":{"path":2},"path":3}})").ok());
  // The second k comes after an inner object has closed, so the outer object's keys must still be
  // remembered at that point.
  EXPECT_FALSE(parse_request(R"({"cmd":"x","args":{"a":{"k":1,"b":{},"k":2}}})").ok());
  std::string wide = R"({"cmd":"x","args":{)";
  // Adds "0":1,"1":1 and so on, with a comma before each key but the first.
  for (int i = 0; i < 20000; ++i) wide += (i ? ",\"" : "\"") + std::to_string(i) + "\":1";
  auto wide_request = parse_request(wide + "}}");
  ASSERT_TRUE(wide_request.ok());
  EXPECT_EQ(wide_request->args.size(), 20000u);
  // Nesting is limited as the text is read, so a hostile message never reaches code that
  // copies or walks the value recursively; the size is limited before reading.
  const auto nested = [](int depth) {
    // Puts depth arrays inside one another under "a"; the message's object and args add two more
    // levels.
    return R"({"cmd":"x","args":{"a":)" + std::string(depth, '[') + std::string(depth, ']') + "}}";
  };
  // Two levels are already used, so this is exactly the limit, and one more array is refused
  // below.
  EXPECT_TRUE(parse_request(nested(kMaxRequestDepth - 2)).ok());
  // The far deeper message must get the same plain error as the one that is just over.
  for (int depth : {kMaxRequestDepth - 1, 100000}) {
    auto deep = parse_request(nested(depth));
    ASSERT_FALSE(deep.ok()) << depth;
    EXPECT_EQ(deep.error(), "invalid command message: nested too deeply");
  }
  // The string alone is as long as the limit, so the text around it takes the message over.
  auto huge =
      parse_request(R"({"cmd":"x","args":{"a":")" + std::string(kMaxRequestBytes, 'x') + R"("}})");
  ASSERT_FALSE(huge.ok());
  EXPECT_EQ(huge.error(), "invalid command message: larger than 64 MB");
  // The message must be an object, and its cmd must be a string.
  EXPECT_FALSE(parse_request("[]").ok());
  EXPECT_FALSE(parse_request("{\"cmd\":1}").ok());

  // The page tells the two forms apart by "ok": success carries "value", failure carries "error"
  // with a code and a message.
  EXPECT_EQ(envelope(Json{{"a", 1}}), R"({"ok":true,"value":{"a":1}})");
  EXPECT_EQ(envelope(make_error("Command x not found", ErrorCode::kNotFound)),
            R"({"ok":false,"error":{"code":"not_found","message":"Command x not found"}})");
}

// Every failure reaches the page with a stable code beside its message.
TEST(Bridge, ErrorAnswersCarryTheirCode) {
  const struct {
    ErrorCode code;
    const char* name;
  } cases[] = {
      {ErrorCode::kOther, "other"},        {ErrorCode::kCancelled, "cancelled"},
      {ErrorCode::kTimedOut, "timed_out"}, {ErrorCode::kNotFound, "not_found"},
      {ErrorCode::kInvalid, "invalid"},    {ErrorCode::kIo, "io"},
  };
  for (const auto& c : cases) {
    // The same message is used for each code, so the cases differ only in the code's name.
    const Json answer = Json::parse(envelope(make_error("it failed", c.code)));
    EXPECT_EQ(answer,
              (Json{{"ok", false}, {"error", {{"code", c.name}, {"message", "it failed"}}}}))
        << c.name;
  }
}

// The nesting limit holds for objects as for arrays, and for the two mixed: the message's own
// object and "args" are its first two levels.
TEST(Bridge, NestingIsLimitedForObjectsAndArraysAlike) {
  // Each shape is the text that opens and closes one repeat; the mixed shape adds two levels at a
  // time.
  const struct {
    const char* shape;
    std::string open;
    std::string close;
  } shapes[] = {
      {"arrays", "[", "]"},
      {"objects", R"({"a":)", "}"},
      {"objects in arrays", R"([{"a":)", "}]"},
  };
  // Here levels counts repeats of the shape, not nesting levels. The 1 in the middle gives the
  // innermost object a value, without which {"a":} would not be JSON.
  const auto nested = [](const std::string& open, const std::string& close, int levels) {
    std::string text = R"({"cmd":"x","args":{"a":)";
    for (int i = 0; i < levels; ++i) text += open;
    text += "1";
    for (int i = 0; i < levels; ++i) text += close;
    return text + "}}";
  };
  for (const auto& s : shapes) {
    // Counts the opening brackets to find how many levels one repeat adds: 1, 1 and 2 for the
    // three shapes.
    const int per_repeat = static_cast<int>(std::count(s.open.begin(), s.open.end(), '[') +
                                            std::count(s.open.begin(), s.open.end(), '{'));
    // The division rounds down, so this many repeats fit and one more does not. If the limit were
    // 128, the mixed shape would have 126 levels left and fit 63 times.
    const int deepest = (kMaxRequestDepth - 2) / per_repeat;
    EXPECT_TRUE(parse_request(nested(s.open, s.close, deepest)).ok()) << s.shape;
    for (int repeats : {deepest + 1, 100000}) {
      auto deep = parse_request(nested(s.open, s.close, repeats));
      ASSERT_FALSE(deep.ok()) << s.shape << " x" << repeats;
      // The message must be the nesting error itself, so a refusal for some other reason does not
      // pass.
      EXPECT_EQ(deep.error(), "invalid command message: nested too deeply") << s.shape;
    }
  }
}

}  // namespace
}  // namespace nobra::commands
