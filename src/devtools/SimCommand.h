#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace lumo {

// `lumo-dev sim (--days D | --hours H) [--sessions-per-day N --session-minutes M]
//  [--renovate never|forecast|double] [--tutorial] [--strategy NAME] [--seed S] [--json] [--soak]
//  [--data-dir D]`. Bad option values: one line on `err` and status 2; a failed soak: status 1.
int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace lumo
