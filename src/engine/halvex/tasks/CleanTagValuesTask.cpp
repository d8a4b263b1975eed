/*
 * Turns the chosen streams into one list of ExifTool arguments and applies it to each target
 * through the base class's writeEach(). The messages about files left out come first, so they are
 * reported even when there is nothing to delete.
 */
#include "engine/halvex/tasks/CleanTagValuesTask.h"

namespace halvex {

// The base class is initialised before settings_, so the pool and the error flag are read before
// the settings are moved away.
CleanTagValuesTask::CleanTagValuesTask(Settings settings)
    : ImmediateWriteTask(settings.pool, settings.ignoreErrors), settings_(std::move(settings))
{
    setTitle({QStringLiteral("CleanTagValuesTaskTitle"), {}});
}

QList<ostrak::TagStream> CleanTagValuesTask::streams() const
{
    QList<ostrak::TagStream> streams;
    for (const ostrak::TagStream& stream : settings_.allStreams ? ostrak::TagStream::allCases() : settings_.tagStreams) {
        // An unnamed stream would give "-:all=", which names no stream; a repeated one would only
        // repeat its argument.
        if (!stream.name().isEmpty() && !streams.contains(stream))
            streams.append(stream);
    }
    return streams;
}

void CleanTagValuesTask::run()
{
    for (const TaskMessage& message : settings_.leftFiles)
        addMessage(message);
    const QList<ostrak::TagStream> chosen = streams();
    if (chosen.isEmpty() || settings_.editors.isEmpty())
        return;
    QStringList arguments = ImmediateFileWriter::options(settings_.fixInvalidOffsets, settings_.ignoreErrors);
    // A stream named "XMP" adds "-XMP:all=": an empty value deletes.
    for (const ostrak::TagStream& stream : chosen)
        arguments << QLatin1Char('-') + stream.name() + QStringLiteral(":all=");
    const QList<Target> targets = targetsOf(settings_.editors);
    setDescription({QStringLiteral("CleanTagValuesTaskDescription"), {qlonglong(targets.size())}});
    writeEach(targets, [&arguments](const Target& target, const ImmediateFileWriter& writer, QList<TaskMessage>& messages) {
        return writer.write(target.path, arguments, messages);
    });
}

} // namespace halvex
