// Finding a panel's or the editor's controls by their component names.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <stdexcept>

namespace uma::test
{
// The direct child of `parent` with this component name and class, or null.
template <typename ComponentType>
ComponentType* findChild (juce::Component& parent, const juce::String& name)
{
    for (auto* c : parent.getChildren())
        if (c->getName() == name)
            if (auto* typed = dynamic_cast<ComponentType*> (c))
                return typed;
    return nullptr;
}

// Like findChild, but throws when there is none, so a missing control fails the test
// instead of crashing it.
template <typename ComponentType>
ComponentType& requireChild (juce::Component& parent, const juce::String& name)
{
    if (auto* found = findChild<ComponentType> (parent, name))
        return *found;
    throw std::runtime_error (("no child " + name + " of the expected class in " + parent.getName()).toStdString());
}
} // namespace uma::test
