#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace lumo {

// `lumo-dev sim --hours H [--strategy NAME] [--seed N] [--json] [--data-dir D]`.
int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace lumo
