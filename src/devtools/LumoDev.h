#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace lumo {

// The lumo-dev tool: one command word, then its options. Returns the exit status (0 done,
// 1 a check failed, 2 bad input).
int RunLumoDev(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace lumo
