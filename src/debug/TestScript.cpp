/*
 * Runs the money notation and the colour converter once on fixed values and logs what they write.
 */
#include "debug/TestScript.h"

#include "economy/ColorJson.h"
#include "notation/NotationExtension.h"
#include "platform/Log.h"

#include <optional>

namespace lumo {

void TestScript::Start() {
    Log::Info(NotationExtension::LUMOTowerFormat(kSmallAmount));
    Log::Info(NotationExtension::LUMOTowerFormat(kLargeAmount));
    Log::Info("Color: " + ColorJson::ToJson(Color{0.0f, 0.0f, 1.0f, 1.0f}));
    const std::optional<Color> read = ColorJson::FromJson(R"({"a":1.0,"r":0.0,"g":0.0,"b":1.0})");
    // A text the converter cannot read leaves the colour as it was.
    if (read) col = *read;
}

} // namespace lumo
