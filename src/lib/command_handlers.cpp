#include "src/lib/command_handlers.h"

#include "src/export.h"

namespace nobra::commands {

namespace {

using args::ArgReader;
using args::Bytes;

Result<Json> write_binary_file(const ArgReader& a, Call&) {
  return args::with_args(
      a,
      [](std::string path, Bytes data) {
        return to_answer(file_export::write_binary_file(path, data));
      },
      args::required<std::string>("path"), args::required<Bytes>("data"));
}

}  // namespace

void register_application_commands(CommandTable& t) {
  t.add("write_binary_file", Runs::kTask, write_binary_file);
}

}  // namespace nobra::commands
