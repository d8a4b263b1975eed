#include "app/SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvelle {

namespace {

constexpr quint32 handOverMagic = 0x43564c31; // "CVL1"
constexpr char acknowledgement = 'A';
// More paths than anyone selects in a file manager: a larger count is no message of ours.
constexpr qint32 maximumPathCount = 100000;

bool sendPaths(QLocalSocket& socket, const QStringList& paths, int timeoutMs)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << handOverMagic << qint32(paths.size());
    for (const QString& path : paths)
        out << path;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == acknowledgement;
}

// Whether the process at the other end of a connected socket runs as this user. A socket file
// says little: the kernel tells who listens.
bool peerIsThisUser(const QLocalSocket& socket)
{
    const qintptr descriptor = socket.socketDescriptor();
    if (descriptor < 0)
        return false;
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer
           && peer.uid == ::geteuid();
}

// Why `folder` cannot hold the socket; empty when it is a folder of this user, not a link, where
// no one else may write.
QString folderProblem(const QString& folder)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) {
        const int error = errno;
        return QStringLiteral("%1 cannot be examined: %2").arg(folder, QString::fromLocal8Bit(std::strerror(error)));
    }
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("%1 is a link").arg(folder);
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("%1 is not a folder").arg(folder);
    if (info.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user (user id %2)").arg(folder).arg(info.st_uid);
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("others may write in %1").arg(folder);
    return {};
}

const QString socketName = QStringLiteral("corvelle-instance");

} // namespace

QString SingleInstance::defaultServerName(QString* refusal)
{
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && folderProblem(runtime).isEmpty())
        return QDir(runtime).filePath(socketName);
    // The temporary folder is everyone's: a folder there is used only when this user made it and
    // kept it private. Someone who took the name first keeps this launch from listening, never
    // from opening its window.
    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("corvelle-%1").arg(::geteuid()));
    QString problem;
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
        const int error = errno;
        problem = QStringLiteral("%1 cannot be made: %2").arg(folder, QString::fromLocal8Bit(std::strerror(error)));
    } else {
        problem = folderProblem(folder);
    }
    if (!problem.isEmpty()) {
        if (refusal)
            *refusal = problem;
        return {};
    }
    return QDir(folder).filePath(socketName);
}

SingleInstance::SingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent), serverName_(serverName)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::handOverOrListen(const QStringList& absolutePaths)
{
    if (serverName_.isEmpty())
        return false;
    if (handOverToRunningInstance(absolutePaths))
        return true;
    // Listening from the start: a launch while a library alert waits hands its documents over
    // too, and they are opened once launching has finished.
    if (listen())
        return false;
    if (anotherInstanceAnswers()) {
        // It was too busy to take the documents: give it longer rather than start a second
        // instance beside it.
        if (handOverToRunningInstance(absolutePaths, 60000))
            return true;
        qWarning("Corvelle is already running but does not answer; this launch opens a window of its own.");
        return false;
    }
    qWarning("Corvelle cannot receive documents from later launches: %s", qPrintable(errorString()));
    return false;
}

bool SingleInstance::handOverToRunningInstance(const QStringList& absolutePaths, int timeoutMs) const
{
    if (serverName_.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    if (!peerIsThisUser(socket)) {
        socket.abort();
        return false;
    }
    const bool taken = sendPaths(socket, absolutePaths, timeoutMs);
    socket.disconnectFromServer();
    return taken;
}

bool SingleInstance::listen()
{
    // The server's socket is put in place by renaming it over the name: never over the socket of
    // an instance that still answers. A socket that no one answers is left from an instance that
    // ended without closing it.
    if (anotherInstanceAnswers())
        return false;
    QLocalServer::removeServer(serverName_);
    return server_.listen(serverName_);
}

bool SingleInstance::anotherInstanceAnswers() const
{
    if (serverName_.isEmpty())
        return false;
    QLocalSocket probe;
    probe.connectToServer(serverName_);
    if (!probe.waitForConnected(1000))
        return false;
    // Another user's socket under this name is no instance: this one may take the name over.
    const bool ours = peerIsThisUser(probe);
    probe.abort();
    return ours;
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            in.setVersion(QDataStream::Qt_6_4);
            in.startTransaction();
            quint32 magic = 0;
            qint32 count = 0;
            in >> magic >> count;
            if (in.status() == QDataStream::Ok && (magic != handOverMagic || count < 0 || count > maximumPathCount)) {
                socket->abort();
                return;
            }
            QStringList paths;
            for (qint32 index = 0; index < count && in.status() == QDataStream::Ok; ++index) {
                QString path;
                in >> path;
                paths << path;
            }
            if (!in.commitTransaction())
                return; // the rest is still on its way
            paths.removeIf([](const QString& path) { return !QDir::isAbsolutePath(path); });
            socket->putChar(acknowledgement);
            socket->flush();
            socket->disconnectFromServer();
            // The sender is answered before the documents are looked at: importing them may wait
            // for the user.
            QTimer::singleShot(0, this, [this, paths] { Q_EMIT documentsHandedOver(paths); });
        });
    }
}

QStringList SingleInstance::absolutePaths(const QStringList& arguments, const QString& workingDirectory)
{
    QStringList paths;
    const QDir base(workingDirectory);
    for (const QString& argument : arguments) {
        if (argument.isEmpty())
            continue;
        if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) || argument.contains(QLatin1String("://"))) {
            const QUrl url(argument);
            if (url.isLocalFile())
                paths << QDir::cleanPath(url.toLocalFile());
            continue;
        }
        paths << QDir::cleanPath(base.absoluteFilePath(argument));
    }
    return paths;
}

} // namespace corvelle
