/*
 * Turns each analytics call into one JSON object and appends it as a line to a file. ActivateApp
 * and LogAppEvent build the object, stamped with the clock's UTC seconds, and pass it to Append,
 * which opens the file afresh for every line. A line that cannot be written is dropped.
 */
#include "platform/services/JsonLinesAnalytics.h"

#include "platform/JsonWriter.h"
#include "platform/Log.h"

#include <fstream>

namespace lumo {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, const Clock& wallClock)
    : path(std::move(file)), clock(wallClock) {}

void JsonLinesAnalytics::Initialise(std::function<void()> done) {
    initialised = true;
    // Runs before this returns, with IsInitialised already true.
    if (done) done();
}

void JsonLinesAnalytics::ActivateApp() {
    JsonWriter w;
    w.BeginObject();
    w.Key("time"); w.Int(clock.NowUtcSeconds());
    w.Key("activate"); w.Bool(true);
    w.EndObject();
    Append(w.Take());
}

void JsonLinesAnalytics::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                     const AnalyticsParameters& parameters) {
    JsonWriter w;
    w.BeginObject();
    w.Key("time"); w.Int(clock.NowUtcSeconds());
    w.Key("event"); w.String(name);
    // Without a value the key is left out, so a reader can tell none from 0.
    if (valueToSum) {
        w.Key("valueToSum");
        w.Double(*valueToSum);
    }
    w.Key("parameters");
    w.BeginObject();
    for (const auto& [key, value] : parameters) {
        w.Key(key);
        if (const auto* n = std::get_if<int64_t>(&value)) {
            w.Int(*n);
        } else {
            w.String(std::get<std::string>(value));
        }
    }
    w.EndObject();
    w.EndObject();
    Append(w.Take());
}

void JsonLinesAnalytics::Append(const std::string& line) {
    std::error_code ec;
    // A folder that cannot be made shows up as a failed open below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) {
        out << line << '\n';
        // Pushes the buffered line out now, so a full disk shows in the stream state tested next.
        out.flush();
    }
    if (!out) {
        // Once per run of failures: every tap logs an event, and the log would fill with this line.
        if (!failing) Log::Warning("Analytics: cannot write " + path.string() + "; events are dropped until it can");
        failing = true;
        return;
    }
    if (failing) Log::Info("Analytics: writing " + path.string() + " again");
    failing = false;
}

} // namespace lumo
