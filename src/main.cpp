/*
 * Passes the command-line arguments, without the program name, to nobra::run and returns its
 * status.
 */
#include "src/lib/run.h"

int main(int argc, char** argv) { return nobra::run(std::vector<std::string>(argv + 1, argv + argc)); }
