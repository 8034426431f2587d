/*
 * Loads a save file as the game would at a given time and prints the outcome as JSON. The options,
 * the game data and the save text are checked first, and a failure writes a message to err and
 * returns 2 with nothing on out. The text then goes into a scratch store, and a DataManager
 * started on that store with a fixed clock does the load.
 */
#include "devtools/LoadCommand.h"

#include "devtools/CommandLine.h"
#include "devtools/ScratchStore.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "economy/GameData.h"
#include "economy/PreferenceKeys.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/JsonWriter.h"
#include "platform/PreferenceStore.h"

#include <ostream>

namespace lumo {
namespace {

// Needs a save whose currency and floor pointers are set, as they are followed unchecked. A floor
// without a host is reported with level 0 and not working.
std::string LoadReport(const DataManager& dm) {
    const LocalSave& s = dm.localSave;
    JsonWriter w;
    w.BeginObject();
    w.Key("timePassed"); w.Int(dm.timePassed);
    w.Key("primaryCurrencyGeneratedWhileOffline"); w.Double(dm.primaryCurrencyGeneratedWhileOffline);
    w.Key("ratingMultiplier"); w.Double(dm.ratingMultiplier);
    w.Key("multiplierTimeRemainings"); w.Int(s.multiplierTimeRemainings);
    w.Key("multiplierTimeTotals"); w.Int(s.multiplierTimeTotals);
    w.Key("spinnerTimeRemainings"); w.Int(s.spinnerTimeRemainings);
    w.Key("spinnerTimeTotals"); w.Int(s.spinnerTimeTotals);
    w.Key("money"); w.Double(s.primaryCurrency->amount);
    w.Key("floors");
    w.BeginArray();
    for (const Floor* f : s.floors) {
        w.BeginObject();
        w.Key("id"); w.Int(f->id);
        w.Key("order"); w.Int(f->order);
        w.Key("owned"); w.Int(f->owned);
        w.Key("timer"); w.Double(f->timer);
        w.Key("Duration"); w.Float(f->Duration());
        w.Key("revenueMultiplier"); w.Double(f->revenueMultiplier);
        w.Key("speedMultiplier"); w.Float(f->speedMultiplier);
        w.Key("hostLevel"); w.Int(f->host != nullptr ? f->host->level : 0);
        w.Key("working"); w.Bool(f->host != nullptr && f->host->working);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return w.Take();
}

} // namespace

int RunLoadCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    std::string problem;
    // When parsing succeeds but a required option is absent, problem is still empty, and that
    // picks the message naming both options.
    if (!line.Parse(args, {"--data-dir", "--save", "--now"}, {}, &problem) || !line.Value("--save") ||
        !line.Value("--now")) {
        err << "lumo-dev load: " << (problem.empty() ? "--save FILE and --now T are needed" : problem) << '\n';
        return 2;
    }
    const std::optional<long long> now = ParseInteger(*line.Value("--now"));
    if (!now) {
        err << "lumo-dev load: --now takes whole seconds since 1970, not " << *line.Value("--now") << '\n';
        return 2;
    }
    const std::string dataDir = line.Value("--data-dir").value_or(FileSystem::DefaultGameDataFolder().string());
    std::optional<GameData> game = GameData::Load(dataDir, &problem);
    if (!game) {
        err << problem << '\n';
        return 2;
    }
    const std::string saveFile = *line.Value("--save");
    const std::optional<std::string> text = FileSystem::ReadTextFile(saveFile);
    if (!text) {
        err << saveFile << ": cannot be read\n";
        return 2;
    }
    // The game would set an unreadable save aside; the tool says so and stops instead.
    LocalSave probe;
    // The records are bound before the text is read, and the same order is kept for dm below.
    game->records.BindTo(probe);
    if (const SaveReadResult read = probe.LoadFromJson(*text); !read.ok) {
        err << saveFile << ": " << read.error << '\n';
        return 2;
    }
    // Declared before the clock and dm, so it is destroyed after them and dm's reference to the
    // store stays valid.
    ScratchStore scratch;
    if (!scratch.store) {
        err << "lumo-dev load: " << scratch.error << '\n';
        return 2;
    }
    // Stored before dm is made and started, so the load finds this text under the game's own save
    // key.
    scratch.store->SetString(PreferenceKeys::PREF_LOCAL_SAVE, *text);
    ManualClock clock(*now);
    DataManager dm(*scratch.store, clock, game->tables);
    game->records.BindTo(dm.localSave);
    dm.Start();
    // Written after Start, so both parts show the state the load left: the report first, then the
    // whole save record, each ended by a newline.
    out << LoadReport(dm) << '\n' << dm.localSave.ToJson() << '\n';
    return 0;
}

} // namespace lumo
