// `lumo-dev sim --plot`: the chart of a run, stars held and money on their own log scales.
#include "devtools/LumoDev.h"
#include "devtools/SimPlot.h"
#include "devtools/Simulator.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace lumo {
namespace {

std::vector<std::string> Polylines(const std::string& svg) {
    std::vector<std::string> found;
    const std::regex line("points=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator(); ++it) found.push_back((*it)[1]);
    return found;
}

std::vector<std::pair<double, double>> Points(const std::string& points) {
    std::vector<std::pair<double, double>> out;
    std::istringstream in(points);
    double x = 0.0, y = 0.0;
    char comma = 0;
    while (in >> x >> comma >> y) out.emplace_back(x, y);
    return out;
}

// Two days; stars 10 -> 100 -> 1000 and money 1e15 -> 1e20 -> 1e25: even steps on each log axis.
SimResult ThreeSamples() {
    SimResult r;
    r.simulatedSeconds = 2 * 86400.0;
    r.samples = {{0.0, 10.0, 1e15}, {86400.0, 100.0, 1e20}, {2 * 86400.0, 1000.0, 1e25}};
    return r;
}

TEST(SimPlot, DrawsStarsAndMoneyEachOnItsOwnLogScaleAcrossTheDays) {
    const std::string svg = SimPlot(ThreeSamples()).Svg();
    ASSERT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    const std::vector<std::string> lines = Polylines(svg);
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        const auto p = Points(line);
        ASSERT_EQ(p.size(), 3u) << line;
        // Days run left to right, evenly; each tenfold (or 10^5-fold) step climbs the same height.
        EXPECT_NEAR(p[1].first - p[0].first, p[2].first - p[1].first, 0.2);
        EXPECT_LT(p[1].second, p[0].second);
        EXPECT_NEAR(p[0].second - p[1].second, p[1].second - p[2].second, 0.2) << line;
        // The lowest and highest samples sit on the axis' ends: the scale spans their decades.
        EXPECT_NEAR(p[0].second, SimPlot::kHeight - 50.0, 0.2);
        EXPECT_NEAR(p[2].second, 40.0, 0.2);
    }
    EXPECT_NE(svg.find(">1e25<"), std::string::npos) << "the money axis is labelled in powers of ten";
    EXPECT_NE(svg.find(">1e1<"), std::string::npos);
}

TEST(SimPlot, AFigureThatIsNotFiniteOrNotPositiveLeavesAGapNotAWildPoint) {
    SimResult r = ThreeSamples();
    r.samples[1].stars = std::nan("");
    r.samples[1].lifetimeMoney = 0.0;
    const std::vector<std::string> lines = Polylines(SimPlot(r).Svg());
    ASSERT_EQ(lines.size(), 4u) << "each series broken in two";
    for (const std::string& line : lines) EXPECT_EQ(Points(line).size(), 1u) << line;
}

TEST(SimPlot, AnEmptyRunIsStillAPicture) {
    const std::string svg = SimPlot(SimResult{}).Svg();
    EXPECT_TRUE(Polylines(svg).empty());
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST(SimPlot, TheCommandWritesTheFileOrSaysItCannot) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "lumo-simplot-test.svg";
    std::filesystem::remove(file);
    std::ostringstream out, err;
    ASSERT_EQ(RunLumoDev({"sim", "--data-dir", LUMO_TEST_FIXTURE_DIR "/data", "--hours", "2", "--json", "--plot", file.string()}, out, err), 0)
        << err.str();
    const std::string svg = FileSystem::ReadTextFile(file).value_or("");
    // No renovation in two hours: no stars to draw, and the money line has its two hourly samples.
    const std::vector<std::string> lines = Polylines(svg);
    ASSERT_EQ(lines.size(), 1u) << svg;
    EXPECT_EQ(Points(lines[0]).size(), 2u);
    std::filesystem::remove(file);

    std::ostringstream out2, err2;
    EXPECT_EQ(RunLumoDev({"sim", "--data-dir", LUMO_TEST_FIXTURE_DIR "/data", "--hours", "1", "--plot", "/nonexistent-dir/x.svg"}, out2,
                         err2),
              2);
    EXPECT_NE(err2.str().find("cannot write the plot to /nonexistent-dir/x.svg"), std::string::npos) << err2.str();
}

} // namespace
} // namespace lumo
