#pragma once
// One running instance per user. The first start takes a per-user lock and listens on a
// local socket beside it (both in the owner-only runtime folder); a later start finds the
// lock taken, sends its file arguments through the socket and ends. The system drops the
// lock of a run that crashed, so the next start takes it over, and removes the socket that
// run left behind before listening. Only connections from this user's processes are
// accepted.

#include "platform/uniquefd.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

class SingleInstance {
public:
    using Receiver = std::function<void(const std::vector<std::string>& paths)>;

    explicit SingleInstance(std::filesystem::path folder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this run is the one instance: the lock is taken and the socket listens.
    // Raises std::runtime_error when the lock file or the socket cannot be made.
    bool BecomePrimary();
    // Sends paths (absolute) to the running instance; an empty list only brings its window to
    // the front. False when it could not be reached within timeoutMs.
    bool HandOver(const std::vector<std::string>& paths, int timeoutMs = 5000) const;
    // What the running instance does with a hand-over; called from the event loop, after the
    // connection is finished with.
    void SetReceiver(Receiver receiver);

    std::filesystem::path SocketPath() const { return folder_ / "grallix.socket"; }
    std::filesystem::path LockPath() const { return folder_ / "grallix.lock"; }

private:
    void AcceptConnection();
    void Deliver(const std::vector<std::string>& paths) const;

    std::filesystem::path folder_;
    UniqueFd lock_;
    std::unique_ptr<QLocalServer> server_;
    Receiver receiver_;
};

// Whether the process at the other end of socket runs as this user.
bool IsSameUserPeer(const QLocalSocket& socket);
