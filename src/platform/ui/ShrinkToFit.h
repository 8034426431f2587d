#pragma once
#include "platform/scene/Component.h"

#include <vector>

namespace lumo {

class Label;

// Shrinks the labels of a row together when their text would run past the row's width, and gives
// them their authored size back once it fits again: a money amount with a long magnitude word
// stays inside its frame. On the row's object (a horizontal layout group of labels).
class ShrinkToFit : public Component {
public:
    void LateUpdate() override;
    float scale() const { return current; }

    float minimumScale = 0.5f; // never smaller than this share of the authored size

private:
    struct Sized {
        Label* label;
        float authoredSize; // the font size the scene gave it
    };
    void TakeLabels();
    float NeededWidth() const; // at the authored sizes

    std::vector<Sized> labels;
    bool taken = false;
    float current = 1.0f; // the share of the authored size the labels have now
};

} // namespace lumo
