/*
 * Passes the modal state between a panel and its parent component; enter and leave are used as a
 * pair around each showing of the panel.
 */
#include "panels/ModalHandOver.h"

void ModalHandOver::enter()
{
    if (auto* parent = panel.getParentComponent(); returnsModalToParent && parent != nullptr
                                                   && parent->isCurrentlyModal (false))
        parent->exitModalState (0);

    // Skipped when the panel is already modal, so a repeated enter does nothing.
    if (! panel.isCurrentlyModal (false))
        panel.enterModalState (true);
}

void ModalHandOver::leave()
{
    panel.exitModalState (0);

    if (auto* parent = panel.getParentComponent(); returnsModalToParent && parent != nullptr
                                                   && ! parent->isCurrentlyModal (false))
        parent->enterModalState (true);
}
