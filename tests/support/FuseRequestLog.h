#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

#include <sys/types.h>

namespace corvelle::test {

// What a FUSE server was asked, request by request, as a test watches it: which names were made,
// which files written or read, which names looked up, when each request came and when it was
// answered. Safe to read from any thread while the server notes.
class FuseRequestLog {
public:
    // What a test watches of the requests, by the time each came (not when it was answered);
    // `other` is every request of none of the kinds before (a look at a node's attributes, an
    // access check, opening or closing a file or the folder, a removal...).
    enum class Asked { making, writing, reading, lookingUp, other };
    // A request as it came: what it asked (as askedSince() words it), when it came and when it
    // was answered (never: the time point's largest), and the thread whose call made it (the
    // system's number of the thread, as /proc names it, and the name the thread had then).
    struct Request {
        Asked kind;
        QString what;
        std::chrono::steady_clock::time_point came;
        std::chrono::steady_clock::time_point answered;
        pid_t thread = 0;
        QString threadName;
    };

    // Keeps what a request of the kernel asks, as it comes, when it is of a kind watched; the
    // request so kept. `nameOf` names a node of the request.
    std::optional<Request> note(const QByteArray& request, const std::function<QString(quint64)>& nameOf);
    // The request numbered `unique` is answered now.
    void answered(quint64 unique);

    // The requests of that kind that came at or after `since`, each as what it asked: "create
    // NAME", "link NAME", "rename FROM to TO" (making names), "write NAME", "truncate NAME"
    // (changing data), "open NAME", "read NAME" (reading a file), "lookup NAME", "list" (a look
    // at one name of the folder, a part of its listing); any other request as the request's
    // name, in lower case, and the name of its node ("getattr NAME", "unlink NAME", "opendir").
    QStringList askedSince(Asked kind, std::chrono::steady_clock::time_point since) const;
    // Every request of that kind, in the order they came.
    QList<Request> requests(Asked kind) const;
    // Every look at a name, in the order they came, less those that begin the removal of a name
    // made earlier (a hidden copy, a backup): a removal looks its name up first, and that look is
    // the removal's, not a look afresh.
    QList<Request> looksBesideRemovals() const;
    // Every request of any kind that came at or after `since`, in the order they came.
    QList<Request> everySince(std::chrono::steady_clock::time_point since) const;
    // The name a request that makes a name makes: NAME of "create NAME", "link NAME", and TO of
    // "rename FROM to TO".
    static QString nameMade(const QString& what);

private:
    struct Seen {
        std::chrono::steady_clock::time_point came;
        Asked kind;
        QString what;
        pid_t thread = 0;
        quint64 unique = 0;
        QString threadName;
    };

    mutable QMutex lock_;
    QList<Seen> seen_;
    // When each noted request was answered, by its number.
    QSet<quint64> noted_;
    QHash<quint64, std::chrono::steady_clock::time_point> answered_;
};

} // namespace corvelle::test
