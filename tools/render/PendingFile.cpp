/*
 * Writes a file under a hidden temporary name beside its destination and renames it into place on
 * commit. One global path, guarded by a sig_atomic_t flag, records the temporary file from create.
 * Commit, discard and removePendingFileNow clear it, and the SIGINT, SIGTERM and SIGHUP handlers
 * unlink it before the process ends.
 */
#include "PendingFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace uma::render
{
namespace
{
// The temporary file being written, removed by the signal handler when the
// user interrupts a render. Written only outside the handler.
char interruptedPath[4096] = {};
volatile std::sig_atomic_t interruptedPathSet = 0;

extern "C" void removeTemporaryAndStop (int signalNumber)
{
    if (interruptedPathSet != 0)
        unlink (interruptedPath);

    // The default action is restored and the signal raised again, so the process still ends as
    // that signal would end it.
    std::signal (signalNumber, SIG_DFL);
    std::raise (signalNumber);
}

void watchTemporaryFile (const std::string& path)
{
    // A path that does not fit the fixed buffer with its terminator is not watched, and no handler
    // is installed.
    if (path.size() >= sizeof (interruptedPath))
        return;

    std::memcpy (interruptedPath, path.c_str(), path.size() + 1);
    // The flag is set only after the whole path, terminator included, is copied, so the handler
    // never reads a partial path.
    interruptedPathSet = 1;

    for (const int signalNumber : { SIGINT, SIGTERM, SIGHUP })
        std::signal (signalNumber, removeTemporaryAndStop);
}

void forgetTemporaryFile()
{
    interruptedPathSet = 0;
}

std::string directoryOf (const std::string& path)
{
    const auto slash = path.find_last_of ('/');

    if (slash == std::string::npos)
        return ".";

    return slash == 0 ? "/" : path.substr (0, slash);
}

std::string fileNameOf (const std::string& path)
{
    const auto slash = path.find_last_of ('/');
    return slash == std::string::npos ? path : path.substr (slash + 1);
}

// mkstemp makes files only their owner may read; a written file gets the
// permissions of any other new file.
void applyDefaultPermissions (int fd)
{
    // umask can only be read by setting it, so it is set to 0 and put back at once; a mask of 022
    // gives 0644.
    const mode_t mask = umask (0);
    umask (mask);
    fchmod (fd, 0666 & ~mask);
}
} // namespace

PendingFile::~PendingFile()
{
    discard();
}

int PendingFile::create (const std::string& path, const std::string& description, std::string& error)
{
    discard();
    destination = path;
    what = description;
    // Keeping the temporary file in the destination's folder keeps the rename within one file
    // system; "out/mix.wav" gives "out/.mix.wav.partial-XXXXXX".
    std::string pattern = directoryOf (path) + "/." + fileNameOf (path) + ".partial-XXXXXX";
    const int fd = mkstemp (pattern.data());

    if (fd < 0)
    {
        error = "cannot write " + what + " '" + path + "': " + std::strerror (errno);
        return -1;
    }

    temporary = pattern;
    watchTemporaryFile (temporary);
    applyDefaultPermissions (fd);
    return fd;
}

bool PendingFile::commit (std::string& error)
{
    if (std::rename (temporary.c_str(), destination.c_str()) != 0)
    {
        error = "cannot write " + what + " '" + destination + "': " + std::strerror (errno);
        discard();
        return false;
    }

    // Clearing the name first keeps discard and the destructor from unlinking the committed file.
    temporary.clear();
    forgetTemporaryFile();
    return true;
}

void PendingFile::discard()
{
    if (temporary.empty())
        return;

    unlink (temporary.c_str());
    temporary.clear();
    forgetTemporaryFile();
}

void removePendingFileNow()
{
    if (interruptedPathSet != 0)
        unlink (interruptedPath);

    forgetTemporaryFile();
}

} // namespace uma::render
