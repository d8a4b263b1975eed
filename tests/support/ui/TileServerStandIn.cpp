/*
 * Serves map tiles over HTTP on the loopback address and records what each request asked. Bytes
 * gather in a property of their socket until the headers are complete; then answer() logs the
 * request and writes the whole response. Paths, conditions and statuses gain one entry for each
 * answered request, so the same index in all three means the same request, while a user agent is
 * added only when the header is present.
 */
#include "support/ui/TileServerStandIn.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTcpSocket>

namespace corvelle::test {

TileServerStandIn::TileServerStandIn(QObject* parent)
    : QTcpServer(parent)
{
    // No port is given, so the system picks a free one, and urlTemplate() has to ask for it.
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString TileServerStandIn::urlTemplate() const
{
    return isListening() ? QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(serverPort()) : QString();
}

void TileServerStandIn::setColour(int zoom, const QColor& colour)
{
    colours_.insert(zoom, colour);
}

void TileServerStandIn::answer(QTcpSocket* socket)
{
    // A request may arrive in pieces, so earlier bytes are kept with the socket until the blank
    // line that ends the headers.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    socket->setProperty("request", QByteArray());
    const QList<QByteArray> lines = request.split('\n');
    // Missing parts give an empty path, which matches no tile and ends as 404.
    const QString path = QString::fromLatin1(lines.value(0).split(' ').value(1));
    QStringList conditional;
    QByteArray ifNoneMatch;
    for (const QByteArray& line : lines) {
        // Only the header name is compared in lower case; values come from the original line, as
        // an ETag is case-sensitive.
        const QByteArray lower = line.toLower();
        if (lower.startsWith("user-agent:"))
            userAgents << QString::fromLatin1(line.mid(11).trimmed());
        if (lower.startsWith("if-none-match:"))
            ifNoneMatch = line.mid(14).trimmed();
        if (lower.startsWith("if-none-match:") || lower.startsWith("if-modified-since:"))
            conditional << QString::fromLatin1(line.trimmed());
    }
    paths << path;
    conditions << conditional.join(QLatin1Char('\n'));
    // Derived from the path alone, so a new colour for a zoom level leaves the ETag as it was.
    const QByteArray etag = '"' + QByteArray::number(qHash(path), 16) + '"';
    static const QRegularExpression tilePath(QStringLiteral("^/(\\d+)/(\\d+)/(\\d+)\\.png$"));
    const QRegularExpressionMatch match = tilePath.match(path);
    QByteArray body;
    QByteArray status = "404 Not Found";
    QByteArray headers;
    if (match.hasMatch()) {
        if (!cacheControl.isEmpty())
            headers += "Cache-Control: " + cacheControl + "\r\n";
        if (validators)
            headers += "ETag: " + etag + "\r\nLast-Modified: Mon, 02 Jan 2023 10:00:00 GMT\r\n";
    }
    // Only a matching ETag gives 304; If-Modified-Since is recorded but does not decide.
    if (match.hasMatch() && validators && ifNoneMatch == etag) {
        status = "304 Not Modified";
    } else if (match.hasMatch()) {
        QImage image(256, 256, QImage::Format_RGB32);
        image.fill(colours_.value(match.captured(1).toInt(), QColor(128, 128, 128)));
        // Rows of noise from the tile's path, three bytes a pixel that do not compress.
        quint32 seed = quint32(qHash(path));
        // A row holds 768 bytes of noise: for a minimum of 10000, 10000 / 768 + 1 gives 14 rows,
        // or 10752 bytes. The noise covers the colour from the top, and stops at the tile's 256
        // rows.
        for (int row = 0; row < std::min(256, minimumTileBytes / (256 * 3) + 1) && minimumTileBytes > 0; ++row) {
            for (int column = 0; column < 256; ++column) {
                seed = seed * 1664525u + 1013904223u;
                image.setPixel(column, row, (seed >> 8) | 0xff000000u);
            }
        }
        QBuffer buffer(&body);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        status = "200 OK";
    }
    statuses << status.left(3).toInt();
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: " + QByteArray::number(body.size())
                  + "\r\n" + headers + "Connection: keep-alive\r\n\r\n" + body);
}

} // namespace corvelle::test
