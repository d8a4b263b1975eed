#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace corvelle {

// One running instance per user. A later launch hands its documents (absolute paths, possibly
// none) to the running instance over a local socket and ends; the running instance takes them
// as if the desktop had handed them over.
//
// The socket lies in a folder of the user's own where no one else may write, and only the user
// may connect to it. Paths are handed only to a process of the same user: a socket that someone
// else listens on is never told them.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The name of the user's socket: in the runtime folder ($XDG_RUNTIME_DIR) when it is the
    // user's own and no one else may write in it, else in a folder of the user's own that is made
    // private (0700) in the temporary folder. Empty when there is no such folder (the one in the
    // temporary folder belongs to someone else, is a link, or others may write in it);
    // `refusal` then says why, naming the folder.
    static QString defaultServerName(QString* refusal = nullptr);

    explicit SingleInstance(const QString& serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // A launch's first step: true when the user's running instance took the paths, and the
    // launch ends; false when the launch opens its own window. It then listens for later
    // launches where it can: not when the name is empty or the running instance does not answer
    // in time.
    bool handOverOrListen(const QStringList& absolutePaths);

    // Client side: true when a running instance of this user took the paths. Blocks for at most
    // `timeoutMs` per step; false when no instance answers, or when the process that answers is
    // another user's (it is told nothing).
    bool handOverToRunningInstance(const QStringList& absolutePaths, int timeoutMs = 5000) const;

    // Server side: starts listening, unless an instance of this user answers already; a socket
    // that none answers any more, or another user's, is taken over.
    bool listen();
    // Whether an instance of this user listens under this name and answers.
    bool anotherInstanceAnswers() const;
    bool isListening() const { return server_.isListening(); }
    QString errorString() const { return server_.errorString(); }

    // The launch arguments as absolute paths: file names relative to `workingDirectory`, file
    // URLs as their local paths. Empty arguments and URLs of other schemes are left out.
    static QStringList absolutePaths(const QStringList& arguments, const QString& workingDirectory);

Q_SIGNALS:
    // Emitted from the event loop once the sender has been answered.
    void documentsHandedOver(const QStringList& absolutePaths);

private:
    void acceptConnection();

    QString serverName_;
    QLocalServer server_;
};

} // namespace corvelle
