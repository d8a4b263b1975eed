#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace corvelle {

// The program's command line. --help (-h) and --version (-v) answer on the terminal and end the
// program; every other argument is a document to open, and after "--" every argument is one,
// even one that begins with a dash. An option the program does not know is an error.
//
// A command line can be read before the application exists: the toolkit's own options (such as
// -platform) are then not yet taken out, and are let pass so that help and version can answer
// without a display.
class CommandLine {
public:
    enum class Request { openDocuments, showHelp, showVersion, refuse };

    // `arguments` starts with the program's name.
    explicit CommandLine(const QStringList& arguments);

    Request request() const { return request_; }
    // The documents as given on the command line, in their order.
    QStringList documents() const { return parser_.positionalArguments(); }

    // Whether the help or the version is asked for and can be printed without a display: all
    // but the help with the toolkit's options (--help-all), which only the application of
    // windows knows.
    bool answersWithoutDisplay() const;
    // Prints the help or the version on the standard output. Needs the application object;
    // the help with the toolkit's options is printed by the toolkit's parser, which then ends
    // the program.
    void answer();
    // Why the command line is refused, naming the option, with the way to the help.
    QString refusalText() const;

private:
    QCommandLineParser parser_;
    Request request_ = Request::openDocuments;
    bool toolkitHelp_ = false;
};

} // namespace corvelle
