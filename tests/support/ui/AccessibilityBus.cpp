#include "support/ui/AccessibilityBus.h"

#include "support/WaitDeadlines.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>

#include <cerrno>
#include <fcntl.h>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/prctl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace corvelle::test {

namespace {

const char* const busLauncher = "/usr/libexec/at-spi-bus-launcher";
// The system's own Python, where the distribution's pyatspi is installed.
const char* const python = "/usr/bin/python3";

pid_t xServer = 0;
pid_t launcher = 0;

// Starts the program with those arguments, its output dropped when `quiet`; 0 when it could not
// be started.
pid_t spawn(const std::vector<QByteArray>& arguments, bool quiet = false)
{
    std::vector<char*> argv;
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (quiet) {
        ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int started = ::posix_spawnp(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? pid : 0;
}

// Whether the program ran and ended well.
bool runs(const std::vector<QByteArray>& arguments)
{
    const pid_t pid = spawn(arguments, true);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void stop(pid_t& pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = 0;
}

// Prints, one JSON line for each menu item of the application of the given process: its name,
// description and whether it is enabled.
const char* const readMenus = R"(
import json, sys
import pyatspi

menuRoles = (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM)

def walk(node, depth):
    if node is None or depth > 16:
        return
    role = node.getRole()
    if role in menuRoles and node.childCount == 0:
        enabled = node.getState().contains(pyatspi.STATE_ENABLED)
        print(json.dumps([node.name, node.description, enabled]))
    for index in range(node.childCount):
        walk(node.getChildAtIndex(index), depth + 1)

found = False
for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.get_process_id() == int(sys.argv[1]):
        found = True
        walk(application, 0)
if not found:
    sys.exit("no application of process %s on the accessibility bus" % sys.argv[1])
)";

} // namespace

QString AccessibilityBus::enter()
{
    if (!QFile::exists(QString::fromLatin1(busLauncher)))
        return QStringLiteral("%1 is missing: install at-spi2-core (scripts/install-deps.sh)").arg(QLatin1String(busLauncher));
    // What the bus starts (its registry) outlives the launcher for a moment: it comes back to this
    // program to be waited for, so that none is left once the test ends.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    // The X server tells its display's number on the pipe once it takes clients.
    int pipe[2] = {-1, -1};
    if (::pipe(pipe) != 0)
        return QStringLiteral("no pipe for the X server: ") + QString::fromLocal8Bit(strerror(errno));
    xServer = spawn({"Xvfb", "-displayfd", QByteArray::number(pipe[1]), "-nolisten", "tcp", "-screen", "0", "1400x900x24"});
    ::close(pipe[1]);
    QByteArray display;
    pollfd wait{pipe[0], POLLIN, 0};
    while (xServer > 0 && ::poll(&wait, 1, int(waitDeadline)) > 0) {
        char chunk[16];
        const ssize_t read = ::read(pipe[0], chunk, sizeof chunk);
        if (read <= 0)
            break;
        display.append(chunk, read);
        if (display.contains('\n'))
            break;
    }
    ::close(pipe[0]);
    display = display.trimmed();
    if (display.isEmpty()) {
        stop(xServer);
        return QStringLiteral("the virtual X server (Xvfb) did not start: install xvfb (scripts/install-deps.sh)");
    }
    qputenv("DISPLAY", ':' + display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_ACCESSIBILITY", "1");
    // The bridge answers though no screen reader announced itself.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    launcher = spawn({busLauncher, "--launch-immediately"});
    if (launcher <= 0)
        return QStringLiteral("%1 could not be started").arg(QLatin1String(busLauncher));
    // Asked until it answers with the address of the accessibility bus.
    for (int tries = 0; tries < int(waitDeadline / 50); ++tries) {
        if (runs({"dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"}))
            return {};
        ::usleep(50 * 1000);
    }
    return QStringLiteral("the accessibility bus did not come up in the test's session bus");
}

void AccessibilityBus::leave()
{
    stop(launcher);
    stop(xServer);
    // Then what they started, as each ends with its bus.
    for (int waited = 0; waited < int(waitDeadline); waited += 50) {
        int status = 0;
        const pid_t ended = ::waitpid(-1, &status, WNOHANG);
        if (ended < 0)
            return;
        if (ended == 0)
            ::usleep(50 * 1000);
    }
}

QList<AccessibilityBus::Item> AccessibilityBus::menuItems(QString* error)
{
    QList<Item> items;
    QProcess reader;
    reader.setProgram(QString::fromLatin1(python));
    reader.setArguments({QStringLiteral("-c"), QString::fromUtf8(readMenus), QString::number(QCoreApplication::applicationPid())});
    QSignalSpy finished(&reader, &QProcess::finished);
    reader.start();
    // This program answers the reader's questions meanwhile: its events go on.
    if (!reader.waitForStarted() || !finished.wait(int(waitDeadline))) {
        reader.kill();
        reader.waitForFinished();
        *error = QStringLiteral("%1 with pyatspi did not answer: install python3-pyatspi (scripts/install-deps.sh); %2")
                     .arg(QLatin1String(python), reader.errorString());
        return items;
    }
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        *error = QString::fromUtf8(reader.readAllStandardError());
        return items;
    }
    for (const QByteArray& line : reader.readAllStandardOutput().split('\n')) {
        const QJsonArray fields = QJsonDocument::fromJson(line).array();
        if (fields.size() == 3)
            items.append(Item{fields.at(0).toString(), fields.at(1).toString(), fields.at(2).toBool()});
    }
    return items;
}

} // namespace corvelle::test
