// A camera clip of several gigabytes without the disk space: a fixture movie rewritten with its
// media data first, grown by a hole to the size asked, and its metadata after it, as cameras
// write their clips. Only the few kilobytes of the fixture take room on the disk. Header only, so
// that the benchmarks make the same file.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <optional>

namespace corvelle::test {

namespace largemovie {

struct Atom {
    qint64 start = 0;
    qint64 size = 0;
};

// The top-level atom of that type, none when missing (64-bit sizes are not expected in a fixture).
inline std::optional<Atom> findAtom(const QByteArray& data, const char* type)
{
    qint64 position = 0;
    while (position + 8 <= data.size()) {
        const qint64 size = qFromBigEndian<quint32>(data.constData() + position);
        if (size < 8 || position + size > data.size())
            return std::nullopt;
        if (data.mid(position + 4, 4) == type)
            return Atom{position, size};
        position += size;
    }
    return std::nullopt;
}

// Moves every chunk offset (stco, co64) of the movie atom by `shift`.
inline bool shiftChunkOffsets(QByteArray& data, qint64 start, qint64 end, qint64 shift)
{
    qint64 position = start;
    while (position + 8 <= end) {
        const qint64 size = qFromBigEndian<quint32>(data.constData() + position);
        if (size < 8 || position + size > end)
            return false;
        const QByteArray type = data.mid(position + 4, 4);
        if (type == "moov" || type == "trak" || type == "mdia" || type == "minf" || type == "stbl") {
            if (!shiftChunkOffsets(data, position + 8, position + size, shift))
                return false;
        } else if (type == "stco" || type == "co64") {
            const bool wide = type == "co64";
            const quint32 count = qFromBigEndian<quint32>(data.constData() + position + 12);
            char* entries = data.data() + position + 16;
            if (16 + qint64(count) * (wide ? 8 : 4) > size)
                return false;
            for (quint32 i = 0; i < count; ++i) {
                if (wide) {
                    qToBigEndian<quint64>(qFromBigEndian<quint64>(entries + 8 * i) + shift, entries + 8 * i);
                } else {
                    const qint64 offset = qint64(qFromBigEndian<quint32>(entries + 4 * i)) + shift;
                    if (offset < 0 || offset > 0xffffffffLL)
                        return false;
                    qToBigEndian<quint32>(quint32(offset), entries + 4 * i);
                }
            }
        }
        position += size;
    }
    return true;
}

} // namespace largemovie

// Writes `target` as the fixture movie `fixture` (ftyp, moov, mdat) laid out as ftyp, a 64-bit
// mdat holding the media data and then a hole, and the moov last, `size` bytes in all. An
// empty answer when all went well, else what failed.
inline QString makeLargeMovie(const QString& fixture, const QString& target, qint64 size)
{
    using namespace largemovie;
    QFile source(fixture);
    if (!source.open(QIODevice::ReadOnly))
        return fixture + QStringLiteral(": ") + source.errorString();
    const QByteArray data = source.readAll();
    const auto ftyp = findAtom(data, "ftyp");
    const auto moov = findAtom(data, "moov");
    const auto mdat = findAtom(data, "mdat");
    if (!ftyp || !moov || !mdat)
        return fixture + QStringLiteral(": not a movie with ftyp, moov and mdat atoms");

    const QByteArray media = data.mid(mdat->start + 8, mdat->size - 8);
    QByteArray movie = data.mid(moov->start, moov->size);
    // The media data now start right after the ftyp and the 16 bytes of a 64-bit mdat header.
    const qint64 mediaStart = ftyp->size + 16;
    if (!shiftChunkOffsets(movie, 0, movie.size(), mediaStart - (mdat->start + 8)))
        return fixture + QStringLiteral(": its chunk offsets could not be moved");
    const qint64 mdatSize = size - ftyp->size - movie.size();
    if (mdatSize < 16 + media.size())
        return QStringLiteral("%1 bytes are too few for the movie").arg(size);

    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return target + QStringLiteral(": ") + file.errorString();
    QByteArray header(16, '\0');
    qToBigEndian<quint32>(1, header.data());
    header.replace(4, 4, "mdat");
    qToBigEndian<quint64>(quint64(mdatSize), header.data() + 8);
    const bool written = file.write(data.mid(ftyp->start, ftyp->size)) == ftyp->size && file.write(header) == 16
        && file.write(media) == media.size() && file.seek(ftyp->size + mdatSize) && file.write(movie) == movie.size();
    if (!written || !file.flush())
        return target + QStringLiteral(": ") + file.errorString();
    return {};
}

} // namespace corvelle::test
