/*
 * Finds layout faults in the text rectangles of a screen dump and tells the known ones from the
 * new. ReadRules fills the two pattern lists and ReadDump turns JSON into rectangles; Check then
 * holds each text against its box and against the texts after it. A fault's key is what ties the
 * steps together: Expected and Unmatched match the listed patterns against it, so its wording is
 * also the format of that list. Rules have to be read before Check, or no pair counts as allowed.
 */
#include "LayoutCheck.h"
#include "Trim.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace lumo::screens {

namespace {

std::string Units(float w, float h) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f x %.1f", static_cast<double>(w), static_cast<double>(h));
    return text;
}

// Anything but an array of four numbers gives an all-zero rectangle, not an error; ReadDump itself
// only asks that the field is there.
CanvasRect ReadRect(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 4) return {};
    for (const nlohmann::json& v : value) {
        if (!v.is_number()) return {};
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
}

// How far `inner` reaches past `outer` on each axis (0 where it stays inside).
std::pair<float, float> Overhang(const CanvasRect& inner, const CanvasRect& outer) {
    // On each axis the larger side counts. A text from x 340 to 380 on a canvas that ends at 360
    // gives right = 20 and a negative left, so 20.
    const float left = outer.x - inner.x, right = (inner.x + inner.w) - (outer.x + outer.w);
    const float below = outer.y - inner.y, above = (inner.y + inner.h) - (outer.y + outer.h);
    return {std::max({0.0f, left, right}), std::max({0.0f, below, above})};
}

// Rectangles that lie apart would give a negative size; it becomes 0, which Check passes over. {0,
// 0, 50, 20} and {40, 10, 50, 20} share {40, 10, 10, 10}.
CanvasRect SharedRect(const CanvasRect& a, const CanvasRect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float w = std::min(a.x + a.w, b.x + b.w) - x;
    const float h = std::min(a.y + a.h, b.y + b.h) - y;
    return {x, y, std::max(0.0f, w), std::max(0.0f, h)};
}

} // namespace

// Remembers only the latest star and the place in the text where its run ends. Earlier stars need
// no second try, since the latest one can take in whatever they would have.
bool GlobMatch(const std::string& pattern, const std::string& text) {
    size_t p = 0, t = 0, star = std::string::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // A star first matches nothing. It is tested before plain characters, so it stays a
            // wildcard even where the text holds a `*`.
            star = p++, resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p, ++t;
        } else if (star != std::string::npos) {
            // On a mismatch the star takes one more character and the rest is tried again: for
            // "a*c" on "abbbc", `resume` goes from 1 to 4, where the c fits.
            p = star + 1, t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// Leaves the sizes out, so a known fault is still recognised when it grows or shrinks.
std::string LayoutFault::Key() const {
    return kind == Kind::Overlap ? screen + " overlap " + first + " " + second : screen + " outside " + first;
}

std::string LayoutFault::Describe() const {
    if (kind == Kind::Overlap) return Key() + " (overlap " + Units(width, height) + " canvas units)";
    return Key() + " (sticks out of " + (second.empty() ? "the canvas" : second) + " by " + Units(width, height) +
           " canvas units)";
}

// Adds to the rules already held. A bad allowed line ends the reading at once: pairs from the
// lines before it stay, and the expected list is not read.
bool LayoutCheck::ReadRules(const std::string& allowedText, const std::string& expectedText, std::string* error) {
    std::istringstream in(allowedText);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const size_t hash = line.find('#');
        const std::string pair = Trim(line.substr(0, hash));
        if (pair.empty()) continue;
        std::istringstream words(pair);
        AllowedPair allowedPair;
        std::string extra;
        // A third word is an error too. The npos test has to come before the substr: npos + 1
        // wraps to 0, and the whole line would pass as its own why.
        if (!(words >> allowedPair.a >> allowedPair.b) || (words >> extra) || hash == std::string::npos ||
            Trim(line.substr(hash + 1)).empty()) {
            *error = "allowed-overlaps line " + std::to_string(number) + ": two paths and a # why are needed";
            return false;
        }
        allowed.push_back(allowedPair);
    }
    std::istringstream known(expectedText);
    while (std::getline(known, line)) {
        // Here the text after `#` is optional and simply dropped.
        const std::string key = Trim(line.substr(0, line.find('#')));
        if (!key.empty()) expected.push_back(key);
    }
    return true;
}

std::optional<ScreenTexts> LayoutCheck::ReadDump(const std::string& json, std::string* error) {
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
    const nlohmann::json dump = nlohmann::json::parse(json, nullptr, false);
    // The order matters: value() throws on anything but an object. A missing "texts" becomes null,
    // which is no array, and is refused too.
    if (dump.is_discarded() || !dump.contains("textBoxes") || !dump["textBoxes"].is_object() ||
        !dump["textBoxes"].value("texts", nlohmann::json()).is_array())
        return *error = "no textBoxes in the dump", std::nullopt;
    const nlohmann::json& boxes = dump["textBoxes"];
    ScreenTexts screen;
    for (const nlohmann::json& entry : boxes["texts"]) {
        if (!entry.is_object() || !entry.contains("rect") || !entry.contains("boxRect"))
            return *error = "a text without its rects", std::nullopt;
        screen.texts.push_back({entry.value("path", ""), entry.value("text", ""), ReadRect(entry["rect"]),
                                entry.value("box", ""), ReadRect(entry["boxRect"]), entry.value("order", 0)});
    }
    // Plates may be missing altogether, which counts as none; "texts" may not.
    for (const nlohmann::json& entry : boxes.value("plates", nlohmann::json::array())) {
        if (!entry.is_object() || !entry.contains("rect")) return *error = "a plate without its rect", std::nullopt;
        screen.plates.push_back({ReadRect(entry["rect"]), entry.value("order", 0)});
    }
    return screen;
}

std::vector<LayoutFault> LayoutCheck::Check(const std::string& screen, const ScreenTexts& screenTexts) const {
    const std::vector<DrawnText>& texts = screenTexts.texts;
    // Where two texts meet, a plate drawn after the lower of them covers the lower one there.
    const auto hidden = [&](const CanvasRect& shared, int lowerOrder) {
        return std::any_of(screenTexts.plates.begin(), screenTexts.plates.end(), [&](const Plate& p) {
            // A single plate has to cover the whole shared area, without tolerance; two that cover
            // it only together do not hide it.
            return p.order > lowerOrder && Overhang(shared, p.rect) == std::pair<float, float>{0.0f, 0.0f};
        });
    };
    std::vector<LayoutFault> faults;
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto [outW, outH] = Overhang(texts[i].rect, texts[i].boxRect);
        // One axis is enough to be outside, while an overlap below needs more than the tolerance
        // on both.
        if (outW > kTolerance || outH > kTolerance)
            faults.push_back({LayoutFault::Kind::Outside, screen, texts[i].path, texts[i].box, outW, outH});
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const CanvasRect shared = SharedRect(texts[i].rect, texts[j].rect);
            if (shared.w <= kTolerance || shared.h <= kTolerance) continue;
            if (hidden(shared, std::min(texts[i].order, texts[j].order))) continue;
            std::string a = texts[i].path, b = texts[j].path;
            // Path order gives a pair the same key whichever text was drawn or listed first.
            if (b < a) std::swap(a, b);
            if (!Allowed(a, b)) faults.push_back({LayoutFault::Kind::Overlap, screen, a, b, shared.w, shared.h});
        }
    }
    return faults;
}

bool LayoutCheck::Allowed(const std::string& a, const std::string& b) const {
    return std::any_of(allowed.begin(), allowed.end(), [&](const AllowedPair& p) {
        return (GlobMatch(p.a, a) && GlobMatch(p.b, b)) || (GlobMatch(p.a, b) && GlobMatch(p.b, a));
    });
}

bool LayoutCheck::Expected(const LayoutFault& fault) const {
    const std::string key = fault.Key();
    return std::any_of(expected.begin(), expected.end(), [&](const std::string& p) { return GlobMatch(p, key); });
}

std::vector<std::string> LayoutCheck::Unmatched(const std::vector<LayoutFault>& found,
                                                const std::vector<std::string>& screens) const {
    std::vector<std::string> stale;
    for (const std::string& pattern : expected) {
        // The first word is the screen: "shop overlap a b" gives "shop". It may hold a star
        // itself, so "drone*" is judged once "drone-skin2" was checked.
        const std::string screenPattern = pattern.substr(0, pattern.find(' '));
        const bool checked = std::any_of(screens.begin(), screens.end(),
                                         [&](const std::string& screen) { return GlobMatch(screenPattern, screen); });
        if (!checked) continue;
        const bool seen = std::any_of(found.begin(), found.end(),
                                      [&](const LayoutFault& f) { return GlobMatch(pattern, f.Key()); });
        if (!seen) stale.push_back(pattern);
    }
    return stale;
}

} // namespace lumo::screens
