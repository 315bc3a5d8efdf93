/*
 * Builds the application context and checks the values that come out against literal expectations:
 * identity, main window, content policy and plugin settings. Most tests call build_context()
 * directly and read its config. Two go through build_context_on_thread(), which runs a given job
 * on a thread of its own and hands back the context, or ends the process when the job throws. The
 * last feeds broken documents to parse_config().
 */
#include "shell/context.h"

#include <gtest/gtest.h>

#include "src/lib/context_thread.h"

namespace nobra {
namespace {

TEST(Context, MainWindowAsConfigured) {
  AppConfig config = build_context().config;
  EXPECT_EQ(config.product_name, "Nobra");
  EXPECT_EQ(config.version, "0.5.3");
  EXPECT_EQ(config.identifier, "com.nobra.desktop");
  // Stops the test here when the list is empty, since front() on an empty vector is undefined.
  ASSERT_EQ(config.windows.size(), 1u);
  const WindowConfig& main = config.windows.front();
  EXPECT_EQ(main.label, "main");
  EXPECT_EQ(main.title, "Nobra");
  EXPECT_EQ(main.url, "index.html");
  EXPECT_EQ(std::make_pair(main.width, main.height), std::make_pair(1100, 720));
  EXPECT_EQ(std::make_pair(main.min_width, main.min_height), std::make_pair(720, 480));
  EXPECT_TRUE(main.maximized);
  EXPECT_TRUE(main.transparent);
  EXPECT_TRUE(main.hidden_title);
  EXPECT_TRUE(main.overlay_title_bar);
}

TEST(Context, PolicyTextExactly) {
  const std::string policy = build_context().config.csp;
  // Test and demo builds add the local service's loopback origin for its photos and videos.
  const std::string local = NOBRA_LOCAL_MEDIA_SOURCE;
  // The page connects only to the addresses it was built with, never to any host over http.
  const std::string connect = NOBRA_CONNECT_SOURCES;
  EXPECT_EQ(policy, "default-src 'self'; img-src 'self' asset: https: data: blob:" + local +
                        "; media-src 'self' asset: https: blob: data:" + local +
                        "; connect-src 'self'" + connect +
                        "; style-src 'self' 'unsafe-inline'; base-uri 'none'; form-action 'none'");
  // The fixed text is 195 characters long; local is counted twice because it appears under both
  // img-src and media-src, connect once.
  EXPECT_EQ(policy.size(), 195u + 2 * local.size() + connect.size());
  EXPECT_EQ(connect.find("http: "), std::string::npos);
}

TEST(Context, AddOnSettings) {
  Json plugins = build_context().config.plugins;
  EXPECT_EQ(plugins["deep-link"]["desktop"]["schemes"], Json::array({"nobra"}));
  EXPECT_EQ(plugins["shell"]["open"], true);
  ASSERT_EQ(plugins["updater"]["endpoints"].size(), 1u);
  EXPECT_TRUE(
      plugins["updater"]["endpoints"][0].get<std::string>().ends_with("/updater/latest.json"));
}

TEST(Context, BuiltOnItsThreadWithTheLargeStack) {
  std::size_t stack = 0;
  // The attributes are read inside the job because pthread_self() there names the thread that runs
  // it, not the test's thread.
  AppContext context = build_context_on_thread([&] {
    pthread_attr_t attributes;
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstacksize(&attributes, &stack);
    pthread_attr_destroy(&attributes);
    return build_context();
  });
  EXPECT_EQ(context.config.product_name, "Nobra");
  // At least, not exactly: the system may give a thread more stack than was asked for.
  EXPECT_GE(stack, kContextThreadStack);
}

TEST(ContextDeathTest, FailedJobEndsTheProcessWithStatus101) {
  // This style runs the test binary afresh for the child instead of only forking, which matters
  // because the statement starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(build_context_on_thread([]() -> AppContext { throw std::runtime_error("boom"); }),
              ::testing::ExitedWithCode(101), "application context failed during creation");
}

TEST(Context, MalformedDocumentThrows) {
  EXPECT_ANY_THROW(parse_config("{"));
  // Valid JSON this time, so the throw comes from the content and not from the syntax.
  EXPECT_ANY_THROW(parse_config(R"({"identity": {}})"));
}

}  // namespace
}  // namespace nobra
