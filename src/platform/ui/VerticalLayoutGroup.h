#pragma once
#include "platform/ui/LinearLayoutGroup.h"

namespace lumo {

// Lays its children out top to bottom in one column. Owned by its object.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
};

} // namespace lumo
