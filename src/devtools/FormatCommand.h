#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace lumo {

// `lumo-dev format FUNCTION VALUE`: prints, and ends with a newline, the text that one notation
// or text function makes of VALUE. `args` are the words after "format". Numbers are read in
// decimal or exponent form ("1234567", "2.5e63", "-1500") or as inf, -inf and nan; the
// duration functions read them in single precision, the whole-second ones need a whole number.
// RoundToNearestMultiple takes VALUE FACTOR; ToSentenceCase joins the remaining words with blanks;
// ScientificNotation.FromDouble prints "exponent significand". Returns 0, or 2 with one line on
// `err` for an unknown function or a value it cannot read.
int RunFormatCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace lumo
