#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <optional>

namespace corvelle {

// Whether files lie on the disk (the sidecars beside the selected files), for the rules of
// commands that need them: a rule asks at each validation of the menus, so it gets the answer of
// the last look at once and never waits for the disk. A path asked first, or last looked at
// more than `refreshAfter` ago, is looked at again off the main thread, each look on a file system
// that stops answering given up after its deadline; `looked` tells when an answer came. A look
// lists the folder once for every path asked in it meanwhile: on a share far away, one request
// for the folder rather than one for each possible sidecar of each file. A folder that holds
// files of a cancelled save is not listed again until the user takes them up (FilesLeftAlone):
// the last answers stand meanwhile, and a listing under way stops at its next request.
class SidecarLookout : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 refreshAfter = 2000;

    explicit SidecarLookout(QObject* parent = nullptr);
    ~SidecarLookout() override;

    // Whether the file exists, as last looked; none until a first look ended.
    std::optional<bool> exists(const QString& path);

Q_SIGNALS:
    void looked();

private:
    struct Entry {
        std::optional<bool> exists;
        QElapsedTimer since;
        bool looking = false;
    };
    void take(const QString& path, std::optional<bool> exists);
    // The files of the folder that were waiting for its listing: `files` holds its plain files,
    // none when the folder did not answer.
    void takeFolder(const QString& folder, const std::optional<QSet<QString>>& files);

    QHash<QString, Entry> entries_;
    // Listings under way give up once their folder holds a file of a cancelled save.
    void stopLeftAlone();

    // The folders being listed, each with what stops its listing.
    QHash<QString, std::shared_ptr<std::atomic_bool>> listing_;
    // Set as the lookout ends: the looks under way stop waiting.
    std::shared_ptr<std::atomic_bool> ending_ = std::make_shared<std::atomic_bool>(false);
    QThreadPool pool_;
};

} // namespace corvelle
