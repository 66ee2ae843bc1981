#include "processor/PluginProcessor.h"

// The equaliser chain is not connected yet: the hand-off passes the block through.
void UMA_TQ3AudioProcessor::prepareChain (float) {}
void UMA_TQ3AudioProcessor::prepareKnobRamps() {}
void UMA_TQ3AudioProcessor::resetChain() {}
void UMA_TQ3AudioProcessor::handOffToChain (float*, float*, int, bool) {}
