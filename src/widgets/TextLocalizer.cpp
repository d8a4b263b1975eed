#include "widgets/TextLocalizer.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRecursiveMutex>
#include <QRegularExpression>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QTranslator>

#include <algorithm>
#include <limits>

namespace corvelle {

namespace {

// The compiled table, read once per run. It is installed into the application (so that
// qtTrId sees it) from the application's own thread, where installing is allowed.
struct Catalogue {
    QTranslator translator;
    QRecursiveMutex mutex;
    QPointer<QCoreApplication> installedIn;

    Catalogue()
    {
        if (!translator.load(QStringLiteral(":/i18n/corvelle_en.qm")))
            qWarning("TextLocalizer: the text table :/i18n/corvelle_en.qm could not be read; "
                     "keys are shown in place of texts.");
    }
};

Catalogue& catalogue()
{
    static Catalogue instance;
    return instance;
}

QString argumentText(const QVariant& argument)
{
    const QLocale locale;
    switch (argument.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
        return locale.toString(argument.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return locale.toString(argument.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return locale.toString(argument.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return TextLocalizer::isolated(argument.toString());
    }
}

bool isCount(const QVariant& argument)
{
    switch (argument.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

QString TextLocalizer::isolated(const QString& text)
{
    const QList<uint> codePoints = text.toUcs4();
    const bool turns = std::any_of(codePoints.cbegin(), codePoints.cend(), [](uint codePoint) {
        switch (QChar::direction(char32_t(codePoint))) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            return false;
        }
    });
    if (!turns)
        return text;
    return QChar(0x2068) + text + QChar(0x2069);
}

bool TextLocalizer::ensureInstalled()
{
    Catalogue& table = catalogue();
    QCoreApplication* app = QCoreApplication::instance();
    QMutexLocker lock(&table.mutex);
    if (!app)
        return false;
    if (table.installedIn == app)
        return true;
    if (QThread::currentThread() != app->thread())
        return false;
    // Marked first: installing sends LanguageChange, whose handlers may ask for texts again.
    table.installedIn = app;
    QCoreApplication::installTranslator(&table.translator);
    return true;
}

QString TextLocalizer::lookUp(const QByteArray& id, int count)
{
    // Before the application exists, or on a worker thread before the first main-thread call,
    // the table is asked directly; a count is always asked there, as qtTrId would write it
    // without the locale's digit grouping.
    if (count < 0 && ensureInstalled())
        return qtTrId(id.constData());
    return catalogue().translator.translate(nullptr, id.constData(), nullptr, count);
}

std::optional<qsizetype> TextLocalizer::countArgumentIndex(const QString& text, const QVariantList& arguments)
{
    static const QRegularExpression countPlaceholder(QStringLiteral("%L?n"));
    if (!text.contains(countPlaceholder))
        return std::nullopt;
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString placeholder = QLatin1Char('%') + QString::number(index + 1);
        if (isCount(arguments[index]) && !text.contains(placeholder))
            return index;
    }
    return std::nullopt;
}

QString TextLocalizer::localizedString(const QString& key,
                                       const std::optional<QVariantList>& arguments)
{
    // A missing key or surplus arguments are the program's own slips: the text is still shown,
    // never the end of the program.
    if (key.isEmpty()) {
        qWarning("A text was asked for without its localisation key.");
        return QString();
    }

    const QByteArray id = key.toUtf8();
    QString text = lookUp(id, -1);
    if (text.isEmpty())
        text = key;

    if (!arguments)
        return text;

    const qsizetype count = arguments->size();

    QStringList a;
    for (const QVariant& argument : *arguments)
        a.append(argumentText(argument));

    // A text with a count (%n) takes the plural form of the argument it names no other way,
    // and its other placeholders stand for their arguments by number; so do they in a text of
    // more arguments than QString::arg takes at once.
    const std::optional<qsizetype> countIndex = countArgumentIndex(text, *arguments);
    if (countIndex || count > maximumArgumentCount) {
        if (countIndex) {
            const int n = int(std::clamp<qlonglong>(arguments->at(*countIndex).toLongLong(), 0, std::numeric_limits<int>::max()));
            const QString form = lookUp(id, n);
            if (!form.isEmpty())
                text = form;
        }
        static const QRegularExpression placeholder(QStringLiteral("%(L?n|[1-9])"));
        QString result;
        qsizetype last = 0;
        for (QRegularExpressionMatchIterator it = placeholder.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            result += QStringView(text).mid(last, match.capturedStart() - last);
            const QString name = match.captured(1);
            const qsizetype index = name.endsWith(QLatin1Char('n')) ? countIndex.value_or(count) : name.toInt() - 1;
            result += index < count ? a[index] : match.captured();
            last = match.capturedEnd();
        }
        result += QStringView(text).mid(last);
        return result;
    }

    // One multi-argument pass, so that a %2 inside the first argument is not replaced too.
    switch (count) {
    case 1:
        return text.arg(a[0]);
    case 2:
        return text.arg(a[0], a[1]);
    case 3:
        return text.arg(a[0], a[1], a[2]);
    case 4:
        return text.arg(a[0], a[1], a[2], a[3]);
    default:
        return text;
    }
}

} // namespace corvelle
