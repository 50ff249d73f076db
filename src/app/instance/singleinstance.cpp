/*
 * Lets one process per folder hold a lock and listen on a local socket, while later ones send it
 * their paths. BecomePrimary decides the side: true means this process holds lock and server,
 * false that HandOver is the way. On the listening side AcceptConnection gathers a block, answers
 * OK and gives the paths to Deliver, which has the receiver called from the event loop. HandOver
 * blocks until that answer comes or a wait runs out.
 */
#include "app/instance/singleinstance.h"

#include "app/instance/handoverblock.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

QString QtPath(const std::filesystem::path& path)
{
    return QString::fromLocal8Bit(path.c_str());
}

} // namespace

bool IsSameUserPeer(const QLocalSocket& socket)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    const auto fd = static_cast<int>(socket.socketDescriptor());
    // A socket that is not open has descriptor -1 and is refused; otherwise the kernel names the
    // user at the other end.
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

SingleInstance::SingleInstance(std::filesystem::path folder) : folder_(std::move(folder)) {}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
}

bool SingleInstance::BecomePrimary()
{
    UniqueFd lock(::open(LockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock.IsOpen())
        throw std::runtime_error("The instance lock " + LockPath().string() + " cannot be opened.");
    // The system drops this lock when the process ends, however it ends, so the lock file itself
    // may stay behind. LOCK_NB makes a second start return false at once instead of waiting.
    if (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0)
        return false;
    lock_ = std::move(lock);
    // The lock is ours, so a socket file still there was left by a run that ended.
    QLocalServer::removeServer(QtPath(SocketPath()));
    server_ = std::make_unique<QLocalServer>();
    // Must precede listen, which creates the socket with this access.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(QtPath(SocketPath())))
        throw std::runtime_error("The instance socket " + SocketPath().string() +
                                 " cannot be opened: " + server_->errorString().toStdString());
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                     [this] { AcceptConnection(); });
    return true;
}

void SingleInstance::SetReceiver(Receiver receiver)
{
    receiver_ = std::move(receiver);
}

void SingleInstance::AcceptConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // Connected before the user check, so that an aborted socket is deleted as well.
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!IsSameUserPeer(*socket)) {
            socket->abort();
            continue;
        }
        // A block can come in several reads; the shared string gathers them and lives as long as
        // the connection's handler.
        auto block = std::make_shared<std::string>();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, block] {
            const QByteArray bytes = socket->readAll();
            block->append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            if (block->size() > HandOverBlock::kMaxBytes) {
                socket->abort();
                return;
            }
            if (!HandOverBlock::IsComplete(*block))
                return;
            const auto paths = HandOverBlock::Decode(*block);
            socket->write("OK", 2);
            socket->flush();
            socket->disconnectFromServer();
            if (paths)
                Deliver(*paths);
        });
    }
}

void SingleInstance::Deliver(const std::vector<std::string>& paths) const
{
    // Opening the files may run dialogs of their own; they run once the connection's
    // handler has returned.
    Receiver receiver = receiver_;
    // The timer holds copies, so a later SetReceiver does not alter this delivery, and it is tied
    // to server_, so nothing runs once the server is gone. An empty list is delivered too; without
    // a receiver the paths are dropped.
    if (receiver)
        QTimer::singleShot(0, server_.get(), [receiver, paths] { receiver(paths); });
}

bool SingleInstance::HandOver(const std::vector<std::string>& paths, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    QLocalSocket socket;
    // The running instance may hold the lock a moment before it listens.
    for (;;) {
        socket.connectToServer(QtPath(SocketPath()));
        if (socket.waitForConnected(500))
            break;
        // Checked only after a failed try, so even a timeout of 0 makes one. timeoutMs bounds this
        // loop and each later wait separately, so the whole call may last longer.
        if (clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(50);
    }
    const std::string block = HandOverBlock::Encode(paths);
    socket.write(block.data(), static_cast<qint64>(block.size()));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The answer says the block arrived whole.
    while (socket.bytesAvailable() < 2)
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    return socket.read(2) == "OK";
}
