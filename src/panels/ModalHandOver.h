#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A panel shown over a modal parent (the browser under its overwrite question, the
// new-folder prompt under its alert) must take the modal state away from that parent
// while it is up, and give it back when it goes, or the parent would keep blocking it.
class ModalHandOver
{
public:
    explicit ModalHandOver (juce::Component& panelToManage) noexcept : panel (panelToManage) {}

    void setReturnsModalToParent (bool shouldReturn) noexcept { returnsModalToParent = shouldReturn; }

    // The parent gives up its modal state (when handing over), then the panel becomes
    // modal, visible and takes the keyboard focus.
    void enter();

    // The panel leaves its modal state, and the parent takes it back (when handing over).
    void leave();

private:
    juce::Component& panel;
    bool returnsModalToParent = false;
};
