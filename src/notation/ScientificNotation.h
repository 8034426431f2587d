#pragma once
#include <cmath>
#include <cstdint>

namespace lumo {

// An amount split into a decimal exponent and what is left of it. A plain value; whoever asks
// for one owns the copy.
struct ScientificNotation {
    uint16_t exponent = 0;    // decimal exponent, kept modulo 65536 (0.05 gives 65535)
    double significand = 0.0; // the amount divided by 10^exponent

    // The exponent is log10(raw) cut toward zero; amounts with no finite logarithm (0, below
    // zero, NaN, the infinities) get exponent 0 and keep raw as their significand.
    static ScientificNotation FromDouble(double raw) {
        ScientificNotation n;
        n.exponent = static_cast<uint16_t>(static_cast<uint32_t>(TruncatedLog10(raw)));
        n.significand = std::pow(0.1, static_cast<double>(n.exponent)) * raw;
        return n;
    }

    // log10(raw) truncated toward zero; 0 where the logarithm is not a finite number.
    static int32_t TruncatedLog10(double raw) {
        const double log = std::log10(raw);
        if (!std::isfinite(log)) return 0;
        return static_cast<int32_t>(log);
    }
};

} // namespace lumo
