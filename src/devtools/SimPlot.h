#pragma once
#include <string>

namespace lumo {

struct SimResult;

// Draws a simulated play as an SVG chart for the balance notes: stars held and money earned in
// all runs over the days, each on its own log scale (the left and the right axis). Made by
// `lumo-dev sim --plot FILE`; it only reads the result.
class SimPlot {
public:
    explicit SimPlot(const SimResult& result);

    // The whole SVG document.
    std::string Svg() const;

    static constexpr double kWidth = 900.0;  // px, the whole picture
    static constexpr double kHeight = 420.0;

private:
    const SimResult& result;

    struct Scale {
        double lowDecade = 0.0;  // log10 of the axis' bottom
        double highDecade = 1.0; // log10 of its top
    };
    template <typename Pick> Scale ScaleOf(Pick pick) const;
    template <typename Pick> std::string Line(Pick pick, const Scale& scale, const char* colour) const;
    std::string DayAxis() const;
    static std::string DecadeAxis(const Scale& scale, double x, const char* anchor, const char* colour, bool grid);
    double X(double seconds) const;
    static double Y(double value, const Scale& scale);
};

} // namespace lumo
