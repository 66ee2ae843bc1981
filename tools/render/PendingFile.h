// A file written under a hidden temporary name beside its destination and renamed into
// place only once complete, so a failed or interrupted write never leaves a partial
// file under the destination's name. An interrupt (SIGINT, SIGTERM, SIGHUP) removes the
// temporary file of the one pending file being written.
#pragma once

#include <string>

namespace uma::render
{

class PendingFile
{
public:
    PendingFile() = default;
    // Removes the temporary file unless commit() succeeded.
    ~PendingFile();
    PendingFile (const PendingFile&) = delete;
    PendingFile& operator= (const PendingFile&) = delete;

    // Creates the temporary file beside destination with the permissions of any new file
    // and returns its open descriptor, which the caller closes; -1 with a one-line reason
    // in error when it cannot. `what` names the file in messages ("output", ...).
    int create (const std::string& destination, const std::string& what, std::string& error);
    const std::string& temporaryPath() const { return temporary; }
    // Renames the temporary file to the destination.
    bool commit (std::string& error);
    void discard();

private:
    std::string destination;
    std::string what;
    std::string temporary;
};

// Removes the temporary file being written now, if any: for code that ends the process
// from within a library call.
void removePendingFileNow();

} // namespace uma::render
