// The runner of `make screens`: plays every screen of screens.list from its prepared save (and the
// tutorial's step pictures), takes a screenshot and a dump of each at every window size, checks the
// dumps' text layout, and draws the contact sheet and the HTML page. With --headless it takes the
// dumps of the screens marked "check" without a window and only checks them (the CTest test).
//
//   lumo_screens --tower BIN --save-tool BIN --data-dir DATA --lists DIR --tutorial FILE --out DIR
//                [--headless] [--jobs N] [--sizes WxH,WxH]
//
// Exits 0 when every run finished and no layout fault is found beyond the expected ones.
#include "ContactSheet.h"
#include "LayoutCheck.h"
#include "ScreenJobs.h"
#include "ScreenList.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace lumo::screens {
namespace {

namespace fs = std::filesystem;

// The clock the saves are written at: 2026-01-01 09:00 UTC.
constexpr int64_t kSaveClock = 1767258000;

struct Options {
    std::string tower, saveTool, dataDir, tutorial;
    fs::path lists, out;
    bool headless = false;
    int jobs = 3;
    std::vector<std::string> sizes{"720x1280", "1080x2340"};
};

// A picture to take: which run takes it and the file names it lands in.
struct Shot {
    std::string screen; // the screen's name, as the expected failures name it
    std::string name;   // with its size: the files' base name
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--headless") {
            o.headless = true;
            continue;
        }
        if (i + 1 >= argc) return std::nullopt;
        const std::string value = argv[++i];
        if (option == "--tower") o.tower = value;
        else if (option == "--save-tool") o.saveTool = value;
        else if (option == "--data-dir") o.dataDir = value;
        else if (option == "--lists") o.lists = value;
        else if (option == "--tutorial") o.tutorial = value;
        else if (option == "--out") o.out = value;
        else if (option == "--jobs") o.jobs = std::max(1, std::atoi(value.c_str()));
        else if (option == "--sizes") {
            o.sizes.clear();
            std::istringstream list(value);
            for (std::string size; std::getline(list, size, ',');) o.sizes.push_back(size);
        } else return std::nullopt;
    }
    const bool complete = !o.tower.empty() && !o.saveTool.empty() && !o.dataDir.empty() && !o.lists.empty() &&
                          !o.tutorial.empty() && !o.out.empty() && !o.sizes.empty();
    return complete ? std::optional<Options>(o) : std::nullopt;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// The game's command line for one run; no shell, each argument on its own.
Command GameCommand(const Options& o, const fs::path& work, int64_t clock, const std::string& size, bool tutorial) {
    Command c{{o.tower, "--data-dir", o.dataDir, "--save-dir", (work / "save").string(), "--clock",
               std::to_string(clock), "--script", (work / "run.lumo").string(), "--mute"}};
    if (o.headless) {
        c.argv.push_back("--headless");
    } else {
        c.argv.insert(c.argv.end(), {"--window", size});
    }
    if (!tutorial) c.argv.push_back("--skip-tutorial");
    return c;
}

// What the script does once it stands on the screen: its picture (with a window) and its dump.
std::string Capture(const Options& o, const std::string& name) {
    std::string lines;
    if (!o.headless) lines += "screenshot " + (o.out / (name + ".png")).string() + "\n";
    return lines + "dump " + (o.out / (name + ".json")).string() + "\n";
}

// The jobs of one screen of the list: one per skin it is taken in and per window size.
void AddScreenJobs(const Options& o, const ScreenList& list, const Screen& screen, std::vector<Job>& jobs,
                   std::vector<Shot>& shots) {
    const PreparedSave& save = *list.FindSave(screen.save);
    const size_t skins = screen.inEverySkin ? Skins().size() : 1;
    const std::vector<std::string> sizes = o.headless ? std::vector<std::string>{"canvas"} : o.sizes;
    for (size_t k = 0; k < skins; ++k) {
        const std::string screenName = screen.name + Skins()[k].suffix;
        for (const std::string& size : sizes) {
            const std::string name = o.headless ? screenName : screenName + "@" + size;
            const fs::path work = o.out / "work" / name;
            fs::remove_all(work);
            fs::create_directories(work / "save");
            std::string script;
            for (const std::string& step : screen.steps) script += step + "\n";
            WriteFile(work / "run.lumo", script + Capture(o, name));
            Job job{name, {}, work / "log.txt"};
            std::vector<std::string> tool = save.toolOptions;
            if (screen.inEverySkin) tool.insert(tool.end(), {"--stars", Skins()[k].stars});
            if (!tool.empty()) {
                Command prepare{{o.saveTool, "--save-dir", (work / "save").string(), "--data-dir", o.dataDir,
                                 "--clock", std::to_string(kSaveClock)}};
                prepare.argv.insert(prepare.argv.end(), tool.begin(), tool.end());
                job.commands.push_back(prepare);
            }
            job.commands.push_back(GameCommand(o, work, kSaveClock + save.awaySeconds, size, false));
            jobs.push_back(job);
            shots.push_back({screenName, name});
        }
    }
}

// The tutorial's own script with every "# picture: NAME" mark turned into a capture and its own
// dumps left out, one run per window size (a new game, the first skin).
void AddTutorialJobs(const Options& o, std::vector<Job>& jobs, std::vector<Shot>& shots) {
    const std::optional<std::string> script = ReadFile(o.tutorial);
    if (!script) return;
    const std::string mark = "# picture: ";
    for (const std::string& size : o.sizes) {
        const fs::path work = o.out / "work" / ("tutorial@" + size);
        fs::remove_all(work);
        fs::create_directories(work / "save");
        std::istringstream in(*script);
        std::string out;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("dump ", 0) == 0) continue; // the scenario's own check, written where it runs
            if (line.rfind(mark, 0) == 0) {
                const std::string picture = line.substr(mark.size());
                out += Capture(o, picture + "@" + size);
                shots.push_back({picture, picture + "@" + size});
            } else {
                out += line + "\n";
            }
        }
        WriteFile(work / "run.lumo", out);
        jobs.push_back({"tutorial@" + size, {GameCommand(o, work, kSaveClock, size, true)}, work / "log.txt"});
    }
}

struct CheckResult {
    std::vector<SheetEntry> entries;
    std::vector<LayoutFault> all;
    int unexpected = 0;
};

CheckResult CheckShots(const Options& o, const LayoutCheck& check, const std::vector<Shot>& shots) {
    CheckResult result;
    for (const Shot& shot : shots) {
        SheetEntry entry{shot.name, o.out / (shot.name + ".png"), {}};
        const std::optional<std::string> dump = ReadFile(o.out / (shot.name + ".json"));
        std::string error;
        const auto texts = dump ? LayoutCheck::ReadDump(*dump, &error) : std::nullopt;
        if (!texts) {
            std::cerr << shot.name << ": no dump to check" << (error.empty() ? "" : ": " + error) << "\n";
            ++result.unexpected;
        }
        for (const LayoutFault& fault : texts ? check.Check(shot.screen, *texts) : std::vector<LayoutFault>{}) {
            const bool known = check.Expected(fault);
            std::cout << (known ? "expected: " : "FAULT: ") << shot.name << ": " << fault.Describe() << "\n";
            result.unexpected += known ? 0 : 1;
            entry.faults.push_back(fault.Describe());
            result.all.push_back(fault);
        }
        result.entries.push_back(std::move(entry));
    }
    return result;
}

int Run(const Options& o) {
    std::string error;
    const std::optional<ScreenList> list = ScreenList::Read(o.lists / "screens.list", o.lists / "saves.list", &error);
    const std::optional<std::string> allowed = ReadFile(o.lists / "allowed-overlaps.txt");
    const std::optional<std::string> expected = ReadFile(o.lists / "expected-faults.txt");
    LayoutCheck check;
    if (!list || !allowed || !expected || !check.ReadRules(*allowed, *expected, &error)) {
        std::cerr << "lumo_screens: " << (error.empty() ? "cannot read the lists in " + o.lists.string() : error) << "\n";
        return 2;
    }
    fs::create_directories(o.out);
    std::vector<Job> jobs;
    std::vector<Shot> shots;
    for (const Screen& screen : list->screens) {
        if (!o.headless || screen.checked) AddScreenJobs(o, *list, screen, jobs, shots);
    }
    if (!o.headless) AddTutorialJobs(o, jobs, shots);
    const std::vector<std::string> failed = ScreenJobs::Run(jobs, o.jobs);
    for (const std::string& f : failed) std::cerr << "lumo_screens: run failed: " << f << "\n";
    const CheckResult result = CheckShots(o, check, shots);
    std::vector<std::string> checked;
    for (const Shot& shot : shots) checked.push_back(shot.screen);
    for (const std::string& stale : check.Unmatched(result.all, checked))
        std::cout << "mended (take it out of expected-faults.txt): " << stale << "\n";
    if (!o.headless) {
        if (!ContactSheet::WritePng(result.entries, o.out / "index.png", &error) ||
            !ContactSheet::WriteHtml(result.entries, o.out / "index.html", &error)) {
            std::cerr << "lumo_screens: " << error << "\n";
            return 1;
        }
        std::cout << "lumo_screens: " << shots.size() << " screens in " << (o.out / "index.png").string() << " and index.html\n";
    }
    std::cout << "lumo_screens: " << result.unexpected << " unexpected layout faults, " << failed.size() << " failed runs\n";
    return failed.empty() && result.unexpected == 0 ? 0 : 1;
}

} // namespace
} // namespace lumo::screens

int main(int argc, char** argv) {
    const std::optional<lumo::screens::Options> options = lumo::screens::ParseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: lumo_screens --tower BIN --save-tool BIN --data-dir DATA --lists DIR --tutorial FILE "
                     "--out DIR [--headless] [--jobs N] [--sizes WxH,WxH]\n";
        return 2;
    }
    return lumo::screens::Run(*options);
}
