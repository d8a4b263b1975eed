/*
 * Parses the command line once, in the constructor, and settles there which single request it
 * makes; the other methods only read that result. `request()` tells whether `answer()`,
 * `documents()` or `refusalText()` applies. Parsing works on the list it is given, while answering
 * and refusing draw on the application object.
 */
#include "app/CommandLine.h"

#include "widgets/TextLocalizer.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace corvelle {

CommandLine::CommandLine(const QStringList& arguments)
{
    // "-platform" is the toolkit's option, not -p -l -a ...: single-dash words are whole names.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.setApplicationDescription(localizedString(QStringLiteral("CommandLineDescription")));
    parser_.addHelpOption();
    parser_.addVersionOption();
    parser_.addPositionalArgument(localizedString(QStringLiteral("CommandLineFilesArgumentName")),
                                  localizedString(QStringLiteral("CommandLineFilesArgumentDescription")),
                                  localizedString(QStringLiteral("CommandLineFilesArgumentSyntax")));
    // The parser reads on past an unknown option, so that help and version are found wherever
    // they stand.
    const bool understood = parser_.parse(arguments);
    toolkitHelp_ = parser_.isSet(QStringLiteral("help-all"));
    // The order of these tests is the precedence: help, then version, then refusal. "corvelle
    // --bogus --version" fails to parse, yet the version is set, so it is printed and the unknown
    // option goes unmentioned.
    if (parser_.isSet(QStringLiteral("help")) || toolkitHelp_)
        request_ = Request::showHelp;
    else if (parser_.isSet(QStringLiteral("version")))
        request_ = Request::showVersion;
    else if (!understood)
        request_ = Request::refuse;
}

bool CommandLine::answersWithoutDisplay() const
{
    return (request_ == Request::showHelp && !toolkitHelp_) || request_ == Request::showVersion;
}

void CommandLine::answer()
{
    QString text;
    if (request_ == Request::showVersion) {
        text = QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()
               + QLatin1Char('\n');
    } else if (request_ == Request::showHelp) {
        // `process` prints the long help and exits, so the lines below run only for the plain
        // help.
        if (toolkitHelp_)
            parser_.process(QStringList{QCoreApplication::arguments().value(0), QStringLiteral("--help-all")});
        text = parser_.helpText();
    }
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

QString CommandLine::refusalText() const
{
    // Only the file name is kept: "/usr/bin/corvelle" makes the message start with "corvelle: ".
    // Without an application object the argument list is empty, and so is the name.
    const QString program = QFileInfo(QCoreApplication::arguments().value(0)).fileName();
    return program + QStringLiteral(": ") + parser_.errorText() + QLatin1Char('\n')
           + localizedString(QStringLiteral("CommandLineHelpHint"), {program}) + QLatin1Char('\n');
}

} // namespace corvelle
