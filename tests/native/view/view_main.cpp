// The view tests' entry: GTK needs a display before any test makes a view.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "The view tests need a display (run them through ctest or xvfb-run)\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
