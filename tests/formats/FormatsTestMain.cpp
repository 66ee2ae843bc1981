// The main of the format host test: JUCE's hosting needs a message thread, and the hosted
// plug-in writes its preset folder under the (temporary) home.

#include "TemporaryHome.h"

int main (int argc, char** argv)
{
    return uma::test::runAllTestsInTemporaryHome (argc, argv);
}
