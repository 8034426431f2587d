#pragma once
#include "platform/Math.h"

#include <string>

namespace lumo {

// The pictures of one tower look (an authored record, data/records/skins.json); the skin changer
// holds the list, the tower controller the one in force.
struct TowerSkin {
    std::string name;        // "LUMO. 1.0"
    std::string rooftop;     // roof picture behind the global host
    std::string fence;       // the roof's railing
    std::string floorClose;  // front of a floor not owned yet
    std::string floorOpen;   // front of an owned floor
    std::string lobby;       // the lobby at the foot of the tower
    std::string underground; // below the lobby (our art; not part of the skin rule)
    std::string doorLeft;    // the locked floor's sliding doors in this skin
    std::string doorRight;
    Vector2 hostPosition;    // where the roof fence stands, and the global host's height
};

} // namespace lumo
