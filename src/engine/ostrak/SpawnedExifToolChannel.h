#pragma once

#include "engine/ostrak/ExifToolChannel.h"

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace ostrak {

// A process this program starts itself (ExifTool, or the tag reader when no reader can be
// forked), through QProcess.
class SpawnedExifToolChannel : public ExifToolChannel {
public:
    ~SpawnedExifToolChannel() override;

    // Starts `program`; null with `reason` set when it cannot be started.
    static std::unique_ptr<SpawnedExifToolChannel> start(const QString& program, const QStringList& arguments,
                                                         std::chrono::milliseconds timeout, QString& reason);

    qint64 processId() const override;
    bool isRunning() const override;
    void write(const QByteArray& bytes) override;
    bool hasPendingInput() const override;
    void read(QByteArray& output, QByteArray& error) override;
    void wait(int milliseconds, bool errorOnly) override;
    ExifToolMessage endMessage() const override;
    void kill() override;
    bool quit(const QByteArray& quitWords, std::chrono::milliseconds grace) override;

private:
    explicit SpawnedExifToolChannel(std::unique_ptr<QProcess> process);

    std::unique_ptr<QProcess> process_;
    qint64 processId_ = 0;
};

} // namespace ostrak
