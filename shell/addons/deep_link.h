// Deep links of the application's own schemes (nobra://…): which arguments are links, and the
// desktop entry that makes the desktop hand such links to the program.
#pragma once

#include <string>
#include <vector>

namespace nobra::addons {

// The arguments that are links of one of the schemes (compared without regard to case), in
// their order.
std::vector<std::string> links_in(const std::vector<std::string>& args,
                                  const std::vector<std::string>& schemes);

// A desktop entry that opens links of the schemes with the program at this path.
std::string url_handler_entry(const std::string& program, const std::string& name,
                              const std::vector<std::string>& schemes);

// The program path quoted for a desktop entry's Exec key.
std::string desktop_exec_quote(const std::string& program);

}  // namespace nobra::addons
