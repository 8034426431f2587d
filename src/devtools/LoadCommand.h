#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace lumo {

// `lumo-dev load [--data-dir D] --save FILE --now T`: loads a save text at clock T exactly as the
// game does and prints what the load worked out, then the save's text as it would be written.
int RunLoadCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace lumo
