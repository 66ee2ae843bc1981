// A mount over a folder for the life of a test, so that faults which file permissions cannot
// cause for root (CI runs as root) happen for real: a read-only folder, or a full disk (a small
// tmpfs). Only root can mount; elsewhere isMounted() is false and the test uses
// permissions instead or skips. The mount lives in a mount namespace of the test's own process
// where it can have one, so a test that dies leaves nothing mounted. Plain C++.
#pragma once

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace uma::test
{
class ScopedMount
{
public:
    // A fresh tmpfs; `options` as for mount -o, such as "size=64k" for a small disk.
    ScopedMount (const std::string& folder, const std::string& options)
        : path (folder)
    {
        if (canMount())
            mounted = check (mount ("uma-test", path.c_str(), "tmpfs", 0, options.c_str()));
    }

    // The folder itself, contents and all, made read-only.
    struct ReadOnly
    {
    };

    ScopedMount (const std::string& folder, ReadOnly)
        : path (folder)
    {
        if (canMount() && check (mount (path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr)))
        {
            mounted = true;
            check (mount (nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr));
        }
    }

    ~ScopedMount()
    {
        if (mounted)
            umount2 (path.c_str(), MNT_DETACH);
    }

    ScopedMount (const ScopedMount&) = delete;
    ScopedMount& operator= (const ScopedMount&) = delete;

    bool isMounted() const { return mounted; }

    // Fills the mounted file system with a file of its own until a write fails for want of
    // space; returns whether it is full.
    bool fill() const
    {
        std::ofstream filler (path + "/filler", std::ios::binary);
        const std::string block (4096, 'x');
        while (filler.write (block.data(), static_cast<std::streamsize> (block.size())) && filler.flush())
        {
        }
        return ! filler;
    }

private:
    static bool canMount()
    {
        if (geteuid() != 0)
            return false;
        // Without a namespace of its own, the destructor's unmount is all there is.
        static const bool ownNamespace = unshare (CLONE_NEWNS) == 0
                                         && mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        (void)ownNamespace;
        return true;
    }

    bool check (int result) const
    {
        if (result != 0)
            std::perror (("mount on " + path).c_str());
        return result == 0;
    }

    std::string path;
    bool mounted = false;
};

// Makes a folder read-only for the life of a test in a way that binds root too: for root the
// folder mounted read-only over itself, its permissions for anyone else. holds() is false when
// neither worked (root where mounting is impossible): the test then skips.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder (const std::string& folder)
        : path (folder), readOnlyMount (folder, ScopedMount::ReadOnly {})
    {
        if (! readOnlyMount.isMounted() && geteuid() != 0)
            chmod (path.c_str(), 0555);
    }

    ~ReadOnlyFolder()
    {
        if (! readOnlyMount.isMounted())
            chmod (path.c_str(), 0755);
    }

    bool holds() const { return access (path.c_str(), W_OK) != 0; }

private:
    std::string path;
    ScopedMount readOnlyMount;
};
} // namespace uma::test
