/*
 * Parses the settings file into a GameSettings and builds the store link from its values. Load
 * reads the top-level strings, then passes the "ads" object to ReadAdsIds and, if that finds no
 * fault, to ReadTestAds. Both helpers return an empty string for success or the first fault they
 * meet, and Load puts the file's path in front of it. A fault anywhere yields no settings at all,
 * so values already read into the local object are dropped with it.
 */
#include "services/GameSettings.h"

#include "platform/FileSystem.h"

#include <nlohmann/json.hpp>

namespace lumo {
namespace {

using Json = nlohmann::json;

// The "ads" object's strings into `ids`; the first fault, or empty.
std::string ReadAdsIds(const Json& ads, AdsId& ids) {
    // Pairs each JSON key with the member it fills; a further string identifier needs only another
    // row.
    const std::pair<const char*, std::string*> strings[] = {
        {"androidAppId", &ids.AndroidAppId},
        {"androidRewardedAdUnitId", &ids.AndroidRewardedAdUnitId},
        {"androidNonRewardedAdUnitId", &ids.AndroidNonRewardedAdUnitId},
        {"iosAppId", &ids.IosAppId},
        {"iosRewardedAdUnitId", &ids.IosRewardedAdUnitId},
        {"iosNonRewardedAdUnitId", &ids.IosNonRewardedAdUnitId},
        {"androidGameId", &ids.AndroidGameId},
        {"iosGameId", &ids.IosGameId}};
    for (const auto& [key, field] : strings) {
        // The object is const, and nlohmann's const operator[] requires the key to exist, so this
        // test must come before the indexing.
        if (!ads.contains(key)) continue;
        if (!ads[key].is_string()) return std::string("\"") + key + "\" is not a string";
        *field = ads[key].get<std::string>();
    }
    if (ads.contains("testDeviceIds")) {
        if (!ads["testDeviceIds"].is_array()) return "\"testDeviceIds\" is not a list";
        for (const Json& device : ads["testDeviceIds"]) {
            if (!device.is_string()) return "\"testDeviceIds\" holds something other than a string";
            ids.TestDeviceIds.push_back(device.get<std::string>());
        }
    }
    // Runs once all identifiers are read, and also when "ads" holds nothing but test settings such
    // as "fill".
    return ids.Fault();
}

// The test network's behaviour from the "ads" object; the first fault, or empty.
std::string ReadTestAds(const Json& ads, TestAdBehaviour& behaviour) {
    if (ads.contains("fill")) {
        const Json& fill = ads["fill"];
        // A value of another type, such as 1 or true, equals neither string and ends in the fault
        // below.
        if (fill == "fills") behaviour.fill = TestAdFill::Fills;
        else if (fill == "fails") behaviour.fill = TestAdFill::Fails;
        else return "\"fill\" is neither \"fills\" nor \"fails\"";
    }
    const std::pair<const char*, float*> times[] = {{"loadDelaySeconds", &behaviour.loadDelaySeconds},
                                                    {"countdownSeconds", &behaviour.countdownSeconds}};
    for (const auto& [key, field] : times) {
        if (!ads.contains(key)) continue;
        // The type is tested first because get<double> throws on a string. Whole numbers and zero
        // pass: 0 and 2 are accepted, -0.5 is not.
        if (!ads[key].is_number() || ads[key].get<double>() < 0.0) return std::string("\"") + key + "\" is not a number of seconds";
        *field = ads[key].get<float>();
    }
    return {};
}

} // namespace

std::string GameSettings::StorePage() const {
    std::string page = storeLink;
    const std::string token = "{packageIdentifier}";
    // Each search resumes behind the inserted text, so an identifier containing the token could
    // not loop for ever. With the defaults, "id={packageIdentifier}" becomes "id=id.lumo.tower".
    for (size_t at = page.find(token); at != std::string::npos; at = page.find(token, at + packageIdentifier.size())) {
        page.replace(at, token.size(), packageIdentifier);
    }
    return page;
}

std::optional<GameSettings> GameSettings::Load(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = file.string() + ": " + why;
        return std::optional<GameSettings>{};
    };
    const std::optional<std::string> text = FileSystem::ReadTextFile(file);
    if (!text) return fail("cannot be read");
    // The final false turns parse exceptions off: malformed text gives a discarded value, which
    // the next line catches.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    GameSettings settings;
    for (const auto& [key, field] : {std::pair<const char*, std::string*>{"packageIdentifier", &settings.packageIdentifier},
                                     std::pair<const char*, std::string*>{"storeLink", &settings.storeLink}}) {
        if (!doc.contains(key)) continue;
        if (!doc[key].is_string()) return fail(std::string("\"") + key + "\" is not a string");
        *field = doc[key].get<std::string>();
    }
    if (doc.contains("ads")) {
        if (!doc["ads"].is_object()) return fail("\"ads\" is not an object");
        std::string fault = ReadAdsIds(doc["ads"], settings.ads);
        if (fault.empty()) fault = ReadTestAds(doc["ads"], settings.testAds);
        if (!fault.empty()) return fail("ads: " + fault);
    }
    return settings;
}

} // namespace lumo
