#pragma once
#include "platform/ui/LinearLayoutGroup.h"

namespace lumo {

// Lays its children out left to right in one row. Owned by its object.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}
};

} // namespace lumo
