/*
 * Checks that each change to a file list leaves the right files and selection behind and announces
 * itself with the right edition, or with none when nothing is to be told. Lists are written as
 * strings of letters with the selected files in upper case, so "aBc" gives the content, the order
 * and the flags at once. A table row supplies a starting string, an operation, the expected posts
 * and the final string, while a recorder notes what observers saw at the time of each post.
 * Further tests cover changes made from inside a notification, the query methods, and the release
 * of removed files.
 */
#include "filemodel/FileModelTestSupport.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListFilter.h"

#include <QtTest>

#include <functional>

using namespace corvelle;
using brisa::IndexSet;
using brisa::SelectableArrayEdition;
using corvelle::test::describe;
using corvelle::test::memoryFile;

namespace {

// Files a.mov to e.mov stand in the list; f.mov and g.mov are at hand to be added.
struct Stage {
    // A reference, so an operation acts on the very list the recorder observes, while the files
    // below are a copy taken before the operation and still name the original positions after the
    // list has changed.
    MetadataFileList& list;
    QList<MetadataFilePointer> listed;
    MetadataFilePointer f;
    MetadataFilePointer g;
};

using Operation = std::function<void(Stage&)>;

// Makes new file objects on each call. Two calls with the same letter give different objects for
// the same path, and the list tells them apart.
QList<MetadataFilePointer> filesNamed(const QString& letters)
{
    QList<MetadataFilePointer> files;
    for (const QChar letter : letters)
        files.append(memoryFile(QStringLiteral("/media/%1.mov").arg(letter)));
    return files;
}

// The list as letters, the selected ones in upper case: "aBcDe".
QString shown(const MetadataFileList& list)
{
    QString shown;
    for (int i = 0; i < list.files().size(); ++i) {
        const QChar letter = list.files().at(i)->filename().at(0);
        // The case of the letter carries the selection flag, so file names used with this helper
        // must start with a lower-case letter.
        shown.append(list.selection().contains(i) ? letter.toUpper() : letter);
    }
    return shown;
}

// The changes one list announced: each edition with the list as its receiver saw it then.
class Recorder : public QObject {
public:
    // Keeps a reference to the list, so it must be declared after the list and go before it.
    // Reading the list inside the handler is the point: an edition posted before the state was
    // updated would leave the old letters in the record.
    explicit Recorder(const MetadataFileList& list)
    {
        connect(&list, &MetadataFileList::filesChanged, this, [this, &list](const SelectableArrayEdition& edition) {
            posts.append(describe(edition));
            seen.append(shown(list));
        });
    }

    QStringList posts;
    QStringList seen;
};

} // namespace

// Lets a table column carry a whole operation as a function.
Q_DECLARE_METATYPE(Operation)

class MetadataFileListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each operation on a list shown as letters (selected ones in upper case): the editions it
    // posts, and the list after it. Flags travel with their files.
    void operationsPostTheirEdition_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QStringList>("posts");
        QTest::addColumn<QString>("end");

        const auto row = [](const char* tag, const char* start, const Operation& operation,
                            const QStringList& posts, const char* end) {
            QTest::newRow(tag) << QString(start) << operation << posts << QString(end);
        };
        // Marks rows that must stay silent, which is as much a requirement as a post: observers
        // should not be made to redo work for nothing.
        const QStringList none;

        // Files
        row("files set to the same objects", "aBcde", [](Stage& s) { s.list.setFiles(s.listed); }, none, "aBcde");
        // The files are the same but their order is not, so this counts as a new list: a reload is
        // posted and the selection of b is dropped.
        row("files set to the same files reordered", "aBcde",
            [](Stage& s) { s.list.setFiles({s.listed[1], s.listed[0], s.listed[2], s.listed[3], s.listed[4]}); },
            {"reload {}"}, "bacde");
        row("files set to new files", "aBc", [](Stage& s) { s.list.setFiles({s.f}); }, {"reload {}"}, "f");
        // Setting entries, unlike setting files, brings the flags along, so the reload names
        // positions 0 and 2 and the old selection plays no part.
        row("entries set with their flags", "abc",
            [](Stage& s) { s.list.setFileEntries({{true, s.f}, {false, s.listed[0]}, {true, s.g}}); },
            {"reload {0,2}"}, "FaG");
        // Equal entries still post a reload, whereas setting the same files posts nothing.
        row("entries set to the same entries", "aB",
            [](Stage& s) { s.list.setFileEntries({{false, s.listed[0]}, {true, s.listed[1]}}); }, {"reload {1}"},
            "aB");
        // The edition reads as count, then index. The new files arrive unselected, and the
        // selected d moves from position 3 to 5 with its flag.
        row("insert", "aBcDe", [](Stage& s) { s.list.insertFiles({s.f, s.g}, 2); }, {"insertion 2 at 2"}, "aBfgcDe");
        row("insert nothing", "aBcDe", [](Stage& s) { s.list.insertFiles({}, 2); }, none, "aBcDe");
        // Index 7 is brought back to the list's size, 2, and the edition names the index really
        // used, not the one asked for.
        row("insert beyond the end appends", "ab", [](Stage& s) { s.list.insertFiles({s.f}, 7); },
            {"insertion 1 at 2"}, "abf");
        row("prepend", "aBc", [](Stage& s) { s.list.prependFiles({s.f, s.g}); }, {"insertion 2 at 0"}, "fgaBc");
        row("append", "aBc", [](Stage& s) { s.list.appendFiles({s.f, s.g}); }, {"insertion 2 at 3"}, "aBcfg");
        row("append nothing", "aBc", [](Stage& s) { s.list.appendFiles({}); }, none, "aBc");
        row("remove positions", "aBcDe", [](Stage& s) { s.list.removeFiles(IndexSet{1, 2}); }, {"removal {1,2}"}, "aDe");
        row("remove no positions", "aBcDe", [](Stage& s) { s.list.removeFiles(IndexSet()); }, none, "aBcDe");
        // Position 9 does not exist and is left out of the edition too, so observers never get a
        // position they cannot apply. When no position is left, as two rows below, nothing is
        // posted.
        row("remove positions partly outside", "aBcDe", [](Stage& s) { s.list.removeFiles(IndexSet{0, 9}); },
            {"removal {0}"}, "BcDe");
        row("remove positions all outside", "aBc", [](Stage& s) { s.list.removeFiles(IndexSet{3}); }, none, "aBc");
        row("remove selected", "AbCde", [](Stage& s) { s.list.removeSelectedFiles(); }, {"removal {0,2}"}, "bde");
        row("remove selected, none", "abc", [](Stage& s) { s.list.removeSelectedFiles(); }, none, "abc");
        // The files are given as d, then a, but the edition holds the positions as a set, {0,3}.
        row("remove files by identity", "aBcDe",
            [](Stage& s) { s.list.removeFiles(QList<MetadataFilePointer>{s.listed[3], s.listed[0]}); },
            {"removal {0,3}"}, "Bce");
        // The match is by object, not by path: another object for b.mov removes nothing.
        row("remove a second object of the same file", "aBc",
            [](Stage& s) { s.list.removeFiles(QList<MetadataFilePointer>{memoryFile("/media/b.mov")}); }, none, "aBc");
        row("remove all", "aBc", [](Stage& s) { s.list.removeAllFiles(); }, {"removal {0,1,2}"}, "");
        row("remove all of none", "", [](Stage& s) { s.list.removeAllFiles(); }, none, "");
        // The destination counts positions in the list before the move, so 5 means behind the last
        // of five files, even though only three remain once the moved ones are taken out.
        row("move to the end", "AbcDe", [](Stage& s) { s.list.moveFiles({0, 1}, 5); }, {"move {0,1} to 5"}, "cDeAb");
        row("move before a file", "abcDe", [](Stage& s) { s.list.moveFiles({3, 4}, 1); }, {"move {3,4} to 1"}, "aDebc");
        row("move nothing", "abc", [](Stage& s) { s.list.moveFiles({}, 1); }, none, "abc");
        row("move positions partly outside", "abc", [](Stage& s) { s.list.moveFiles({2, 8}, 0); }, {"move {2} to 0"}, "cab");

        // Selection
        row("selection set to itself", "aBc", [](Stage& s) { s.list.setSelection({1}); }, none, "aBc");
        // File 0 is already the whole selection, yet a post is expected: {0,99} differs from the
        // current {0}, and only afterwards is 99 dropped.
        row("selection set beyond the end", "Abcde", [](Stage& s) { s.list.setSelection({0, 99}); }, {"selection {0}"}, "Abcde");
        row("selection set", "aBc", [](Stage& s) { s.list.setSelection({0, 2}); }, {"selection {0,2}"}, "AbC");
        // Stepping back starts from the first selected file, c at 2, and leaves only b at 1
        // selected.
        row("select previous", "abCDe", [](Stage& s) { s.list.selectPreviousFile(); }, {"selection {1}"}, "aBcde");
        // Three steps back from position 1 stop at 0. Where stopping at the edge gives the
        // selection that already stands, as in the next row, nothing is posted.
        row("select previous by 3, clamped", "aBcde", [](Stage& s) { s.list.selectPreviousFile(3); }, {"selection {0}"}, "Abcde");
        row("select previous at the first", "Abc", [](Stage& s) { s.list.selectPreviousFile(); }, none, "Abc");
        row("select previous without selection", "abc", [](Stage& s) { s.list.selectPreviousFile(); }, none, "abc");
        // Stepping forward starts from the last selected file, d at 3, so e at 4 becomes the only
        // selected one.
        row("select next", "aBcDe", [](Stage& s) { s.list.selectNextFile(); }, {"selection {4}"}, "abcdE");
        row("select next at the last", "abcdE", [](Stage& s) { s.list.selectNextFile(); }, none, "abcdE");
        row("select next by 9, clamped", "Abc", [](Stage& s) { s.list.selectNextFile(9); }, {"selection {2}"}, "abC");
        row("select next without selection", "abc", [](Stage& s) { s.list.selectNextFile(); }, none, "abc");
        row("select all", "aBc", [](Stage& s) { s.list.selectAllFiles(); }, {"selection {0,1,2}"}, "ABC");
        row("select all, all selected", "ABC", [](Stage& s) { s.list.selectAllFiles(); }, none, "ABC");
        row("deselect all", "aBC", [](Stage& s) { s.list.deselectAllFiles(); }, {"selection {}"}, "abc");
        row("deselect all, none selected", "abc", [](Stage& s) { s.list.deselectAllFiles(); }, none, "abc");
        row("invert", "aBcDe", [](Stage& s) { s.list.invertFileSelection(); }, {"selection {0,2,4}"}, "AbCdE");
        row("invert nothing selected", "abc", [](Stage& s) { s.list.invertFileSelection(); }, {"selection {0,1,2}"}, "ABC");
        row("invert the empty list", "", [](Stage& s) { s.list.invertFileSelection(); }, none, "");
        row("select by filter", "Abcde",
            [](Stage& s) {
                MetadataFileListFilter filter;
                // The matching files replace the selection instead of joining it: a was selected,
                // does not match, and loses its flag.
                filter.filenameConstraint = MetadataFileListFilter::StringConstraint::matches("^[bd]");
                s.list.selectFiles(filter);
            },
            {"selection {1,3}"}, "aBcDe");

        // The add-files completion: entries inserted, then posted by the caller.
        row("insert without notifying, then post", "aB",
            [](Stage& s) {
                // The list is already changed when this returns, but observers know nothing until
                // the caller posts the edition. Exactly one post is expected, so the insertion
                // must not announce itself as well.
                const SelectableArrayEdition edition = s.list.insertWithoutNotifying({s.f}, 1);
                QCOMPARE(shown(s.list), QString("afB"));
                QCOMPARE(describe(edition), QString("insertion 1 at 1"));
                s.list.postDidChangeFiles(edition);
            },
            {"insertion 1 at 1"}, "afB");
    }

    void operationsPostTheirEdition()
    {
        QFETCH(QString, start);
        QFETCH(Operation, operation);
        QFETCH(QStringList, posts);
        QFETCH(QString, end);

        MetadataFileList list;
        QList<MetadataFileList::Entry> entries;
        for (const QChar letter : start)
            entries.append({letter.isUpper(), memoryFile(QStringLiteral("/media/%1.mov").arg(letter.toLower()))});
        // Setting the entries posts a reload, which is why the recorder is attached only
        // afterwards; otherwise each row would begin with one more post.
        list.setFileEntries(entries);
        QCOMPARE(shown(list), start);
        // Another list's posts are not this list's.
        MetadataFileList other;

        Recorder recorder(list);
        Stage stage{list, list.files(), memoryFile("/media/f.mov"), memoryFile("/media/g.mov")};
        other.setFiles(filesNamed("xy"));
        operation(stage);
        QCOMPARE(recorder.posts, posts);
        QCOMPARE(shown(list), end);
        // Observers read the new state inside the post.
        for (const QString& seen : std::as_const(recorder.seen))
            QCOMPARE(seen, end);
        // The derived fields agree with the entries.
        for (int i = 0; i < list.files().size(); ++i) {
            // Files and selection are kept beside the entries, so an operation that updates one
            // and forgets the other fails here even when the letters look right.
            QCOMPARE(list.files().at(i), list.privateFileEntries().at(i).file);
            QCOMPARE(list.selection().contains(i), list.privateFileEntries().at(i).isSelected);
        }
    }

    // Posts arrive in the order of the changes, also when an observer changes the list while it
    // is told of a change: its change is told at once, inside the first post.
    void postsFollowTheChanges()
    {
        MetadataFileList list;
        list.setFiles(filesNamed("abc"));
        Recorder recorder(list);
        // As the window selects the files it has just added.
        QObject selector;
        // Connected after the recorder, and Qt calls receivers in the order they were connected.
        // The recorder therefore notes the insertion before this handler changes the selection;
        // the other way round, the nested selection would be recorded first.
        connect(&list, &MetadataFileList::filesChanged, &selector, [&list](const SelectableArrayEdition& edition) {
            if (edition.kind() == SelectableArrayEdition::Kind::Insertion)
                list.setSelection(IndexSet::range(edition.index(), edition.count()));
        });
        list.appendFiles(filesNamed("de"));
        // The selection is already {3,4} here, because the handler ran to its end before
        // appendFiles returned.
        list.moveFiles(list.selection(), 0);
        list.removeFiles(IndexSet{2});
        // The insertion shows "abcde" with nothing selected, the nested change "abcDE", the move
        // "DEabc", and removing position 2 takes out a, leaving "DEbc".
        QCOMPARE(recorder.posts, (QStringList{"insertion 2 at 3", "selection {3,4}", "move {3,4} to 0", "removal {2}"}));
        QCOMPARE(recorder.seen, (QStringList{"abcde", "abcDE", "DEabc", "DEbc"}));
    }

    void readers_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("first");
        // hasFiles, hasSelection, hasUnselectedFiles, canSelectPreviousFile, canSelectNextFile,
        // by 3 each
        QTest::addColumn<QString>("flags");

        QTest::newRow("empty") << "" << "" << "-" << "-----" "--";
        QTest::newRow("none selected") << "abcde" << "" << "-" << "y-y--" "--";
        QTest::newRow("one in the middle") << "abCde" << "c" << "c" << "yyyyy" "--";
        QTest::newRow("first and last") << "AbcdE" << "ae" << "a" << "yyy--" "--";
        // From position 3 three steps back reach 0, but three steps forward would pass the last
        // position, 4. These queries demand that the full distance fits, whereas the selecting
        // methods shorten it. The next row is the mirror case: from 1, only forward fits.
        QTest::newRow("fourth") << "abcDe" << "d" << "d" << "yyyyy" "y-";
        QTest::newRow("second") << "aBcde" << "b" << "b" << "yyyyy" "-y";
        QTest::newRow("all") << "ABC" << "abc" << "a" << "yy---" "--";
    }

    void readers()
    {
        QFETCH(QString, start);
        QFETCH(QString, selected);
        QFETCH(QString, first);
        QFETCH(QString, flags);

        MetadataFileList list;
        QList<MetadataFileList::Entry> entries;
        for (const QChar letter : start)
            entries.append({letter.isUpper(), memoryFile(QStringLiteral("/media/%1.mov").arg(letter.toLower()))});
        list.setFileEntries(entries);

        // A null pointer, returned when nothing is selected, shows as "-".
        const auto letter = [](const MetadataFilePointer& file) {
            return file ? file->filename().at(0) : QChar('-');
        };
        QString names;
        for (const MetadataFilePointer& file : list.selectedFiles())
            names.append(letter(file));
        QCOMPARE(names, selected);
        QCOMPARE(list.selectedEditors().size(), selected.size());
        // The editors must stand in the same order as the selected files, so that callers can pair
        // the two lists by position.
        for (int i = 0; i < list.selectedEditors().size(); ++i)
            QCOMPARE(list.selectedEditors().at(i), list.selectedFiles().at(i)->editor());
        QCOMPARE(QString(letter(list.firstSelectedFile())), first);
        // The order of these values must match the letters in the flags column, with the two steps
        // by 3 at the end.
        const QList<bool> values{list.hasFiles(), list.hasSelection(), list.hasUnselectedFiles(),
                                 list.canSelectPreviousFile(), list.canSelectNextFile(),
                                 list.canSelectPreviousFile(3), list.canSelectNextFile(3)};
        QString actual;
        for (bool value : values)
            actual.append(value ? 'y' : '-');
        QCOMPARE(actual, flags);
    }

    // The list holds its files: removing the last reference to a file lets its editor go.
    void removedFilesAreReleased()
    {
        MetadataFileList list;
        list.setFiles(filesNamed("ab"));
        // A weak pointer watches the editor without keeping it alive. Holding the file or a copy
        // of list.files() in the test would keep a reference and make the check below fail.
        const std::weak_ptr<halvex::TagEditor> editor = list.files().at(0)->editor();
        list.removeFiles(IndexSet{0});
        QVERIFY(editor.expired());
    }
};

QTEST_GUILESS_MAIN(MetadataFileListTest)

#include "MetadataFileListTest.moc"
