/*
 * Turns the samples of a finished run into one SVG text, built by plain string appending. Svg
 * drives it all: it picks each series with a small lambda, has ScaleOf find the decades that
 * series spans, then hands the same scale to DecadeAxis and Line, so labels and curve agree. X and
 * Y turn seconds and values into pixels for both. No state changes between calls, so Svg can be
 * called again and reads the result afresh.
 */
#include "devtools/SimPlot.h"

#include "devtools/Simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace lumo {
namespace {

constexpr double kLeft = 80.0; // px of margin around the chart, for the axes' labels
constexpr double kRight = 80.0;
constexpr double kTop = 40.0;
constexpr double kBottom = 50.0;
constexpr double kDay = 86400.0;
constexpr const char* kStarsColour = "#d9a400";
constexpr const char* kMoneyColour = "#2a73d9";
// Feeds the step between labels in DayAxis and DecadeAxis, which is rounded up to a whole number
// of days or decades.
constexpr int kMostLabels = 10; // per axis, so the labels never run into each other

// A coordinate or label figure with `decimals` digits after the point.
std::string N(double value, int decimals = 1) {
    // snprintf cuts the text at the buffer's size and still terminates it, so a huge value comes
    // out shortened instead of overrunning.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Segment(double x1, double y1, double x2, double y2, const char* colour) {
    return "<line x1=\"" + N(x1) + "\" y1=\"" + N(y1) + "\" x2=\"" + N(x2) + "\" y2=\"" + N(y2) + "\" stroke=\"" + colour + "\"/>\n";
}

// A log axis has no place for zero or a negative value. ScaleOf and Line share this test, so every
// point drawn was also counted when its scale was made.
bool Plottable(double value) { return std::isfinite(value) && value > 0.0; }

} // namespace

// Only a reference is kept, so the result must outlive the plot.
SimPlot::SimPlot(const SimResult& simResult) : result(simResult) {}

// The whole decades that hold every plottable value of the series (one decade when there is none).
template <typename Pick> SimPlot::Scale SimPlot::ScaleOf(Pick pick) const {
    // Starting at plus and minus infinity lets the first plottable value replace both. If none
    // comes, low stays above high and the default scale of 1e0 to 1e1 is returned.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const SimSample& s : result.samples) {
        const double v = pick(s);
        if (!Plottable(v)) continue;
        low = std::min(low, std::floor(std::log10(v)));
        high = std::max(high, std::ceil(std::log10(v)));
    }
    if (!(low <= high)) return {};
    // Values that are all exactly 1000 give 3 for both ends. Widening to 3 and 4 keeps Y from
    // dividing by zero. Values from 250 to 4,000,000 give 2 and 7.
    return {low, std::max(high, low + 1.0)};
}

double SimPlot::X(double seconds) const {
    // At least one second, so an empty run does not divide by zero. Halfway through a run, X gives
    // 80 + 740 * 0.5 = 450.
    const double span = std::max(result.simulatedSeconds, 1.0);
    return kLeft + (kWidth - kLeft - kRight) * std::clamp(seconds / span, 0.0, 1.0);
}

double SimPlot::Y(double value, const Scale& scale) {
    const double share = (std::log10(value) - scale.lowDecade) / (scale.highDecade - scale.lowDecade);
    return kHeight - kBottom - (kHeight - kTop - kBottom) * share;
}

// One polyline per stretch of plottable values: a figure that was not finite leaves a gap.
template <typename Pick> std::string SimPlot::Line(Pick pick, const Scale& scale, const char* colour) const {
    std::string svg;
    std::string points;
    const auto flush = [&] {
        if (!points.empty()) {
            svg += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"2\" points=\"" + points + "\"/>\n";
        }
        points.clear();
    };
    for (const SimSample& s : result.samples) {
        const double v = pick(s);
        if (!Plottable(v)) {
            flush();
            continue;
        }
        points += N(X(s.seconds)) + "," + N(Y(v, scale)) + " ";
    }
    // The last stretch has no gap after it to close it, so it is written out here.
    flush();
    return svg;
}

std::string SimPlot::DayAxis() const {
    const double days = result.simulatedSeconds / kDay;
    // A year of 365 days gives 36.5, rounded up to a label every 37 days: 0, 37 and so on to 333.
    // Runs of up to ten days get a label each day.
    const double step = std::max(1.0, std::ceil(days / kMostLabels));
    std::string svg = Segment(kLeft, kHeight - kBottom, kWidth - kRight, kHeight - kBottom, "#444");
    // The small tolerance keeps the last label when the division left `days` a hair under a whole
    // number.
    for (double day = 0.0; day <= days + 1e-9; day += step) {
        const double x = X(day * kDay);
        svg += "<text x=\"" + N(x) + "\" y=\"" + N(kHeight - kBottom + 18.0) + "\" text-anchor=\"middle\">" + N(day, 0) + "</text>\n";
    }
    svg += "<text x=\"" + N((kLeft + kWidth - kRight) / 2.0) + "\" y=\"" + N(kHeight - 8.0) + "\" text-anchor=\"middle\">days</text>\n";
    return svg;
}

// A label at every shown power of ten of one axis, with a faint grid line across when `grid`.
std::string SimPlot::DecadeAxis(const Scale& scale, double x, const char* anchor, const char* colour, bool grid) {
    const double decades = scale.highDecade - scale.lowDecade;
    const double step = std::max(1.0, std::ceil(decades / kMostLabels));
    std::string svg;
    // Steps in whole decades, so each label is an exact power of ten. A scale of 0 to 25 has step
    // 3 and is labelled from 1e0 to 1e24.
    for (double d = scale.lowDecade; d <= scale.highDecade + 1e-9; d += step) {
        const double y = Y(std::pow(10.0, d), scale);
        if (grid) svg += Segment(kLeft, y, kWidth - kRight, y, "#ddd");
        // The 4 px push the text's baseline down, so the 12 px figures sit centred on their grid
        // line.
        svg += "<text x=\"" + N(x) + "\" y=\"" + N(y + 4.0) + "\" text-anchor=\"" + anchor + "\" fill=\"" + colour + "\">1e" +
               N(d, 0) + "</text>\n";
    }
    return svg;
}

std::string SimPlot::Svg() const {
    const auto stars = [](const SimSample& s) { return s.stars; };
    const auto money = [](const SimSample& s) { return s.lifetimeMoney; };
    const Scale starScale = ScaleOf(stars);
    const Scale moneyScale = ScaleOf(money);
    const std::string w = N(kWidth, 0);
    const std::string h = N(kHeight, 0);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w +
                      " " + h + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    // SVG paints in document order, so the axes come before the curves and the grid stays behind
    // them. Only the stars' axis draws a grid: the money axis has its own decades, and a second
    // set of lines would not match the first.
    svg += DecadeAxis(starScale, kLeft - 6.0, "end", kStarsColour, true);
    svg += DecadeAxis(moneyScale, kWidth - kRight + 6.0, "start", kMoneyColour, false);
    svg += DayAxis();
    svg += Line(stars, starScale, kStarsColour);
    svg += Line(money, moneyScale, kMoneyColour);
    svg += "<text x=\"" + N(kLeft) + "\" y=\"24\" fill=\"" + kStarsColour + "\">stars held (left, log)</text>\n";
    svg += "<text x=\"" + N(kWidth - kRight) + "\" y=\"24\" text-anchor=\"end\" fill=\"" + kMoneyColour +
           "\">money earned in all runs, Rp (right, log)</text>\n";
    svg += "</svg>\n";
    return svg;
}

} // namespace lumo
