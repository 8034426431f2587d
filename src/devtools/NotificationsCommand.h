#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace lumo {

// `lumo-dev notifications [--save-dir D]`: lists the pending local notifications of the data folder
// D, earliest first, one a line: id, due time (UTC), title, text and channel, separated by tabs.
// Reads only: a broken file is reported, never moved or rewritten.
int RunNotificationsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace lumo
