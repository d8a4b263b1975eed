/*
 * Exercises a settings store backed by a JSON file: typed access through coders and keys, the
 * notes posted on changes, and what happens when the file is corrupt or cannot be written. A
 * domain answers reads from its own changes at once, while the file follows later, so a test
 * flushes or destroys the domain before looking at the disk. To prove that a value survives as
 * text, the file is copied to a new path and read by a fresh domain. The enum and struct at the
 * top stand in for an application's own types.
 */
#include "platform/brisa/core/KeyedJson.h"
#include "platform/brisa/core/NoteSubscriber.h"
#include "platform/brisa/core/UserDefaultsCoders.h"
#include "support/quota/QuotaExceeded.h"

#include <QtConcurrent>
#include <QtTest>

using namespace brisa;

namespace {

enum class Fruit { Apple, BloodOrange };

struct Window {
    QString name;
    int width = 0;
    // QCOMPARE needs this to compare whole windows in the round-trip test.
    friend bool operator==(const Window&, const Window&) = default;
};

} // namespace

// Ties each case to the string stored for it; the enum coder and rawValue work for Fruit through
// this table.
template<>
struct brisa::EnumStrings<Fruit> {
    static const QList<std::pair<Fruit, QString>>& table()
    {
        // Static because the function returns a reference, which has to stay valid after the call.
        static const QList<std::pair<Fruit, QString>> cases{{Fruit::Apple, "apple"},
                                                            {Fruit::BloodOrange, "blood_orange"}};
        return cases;
    }
};

// Gives the JSON coder both directions for Window. The member names must agree between encode and
// decode, or a stored window could not be read back.
template<>
struct brisa::JsonCoding<Window> {
    static QJsonValue encode(const Window& window)
    {
        QJsonObject object;
        KeyedJson::encode(object, "name", window.name);
        KeyedJson::encode(object, "width", window.width);
        return object;
    }
    static Window decode(const QJsonValue& json, const QStringList& path)
    {
        // The path goes along with the JSON into the keyed reader. A member that is absent or of
        // the wrong type makes the whole decode fail; the fields' own defaults do not fill the
        // gap.
        const KeyedJson object(json, path);
        return {object.decode<QString>("name"), object.decode<int>("width")};
    }
};

// Lets a test table hold a Decoder in a column. The macro belongs at global scope and ahead of the
// first use, so the type is spelled out here instead of using the alias below.
Q_DECLARE_METATYPE(std::function<QVariant(const UserDefaults&)>)

namespace {

using Decoder = std::function<QVariant(const UserDefaults&)>;

// Hides the coder's value type behind one signature, so that a single table can test them all. An
// invalid QVariant means that the coder found no readable value under "Key".
template<class Coder, class Convert>
Decoder decoder(Convert convert)
{
    // Captures the converter by value because the returned function outlives this call.
    return [convert](const UserDefaults& defaults) -> QVariant {
        const auto decoded = Coder::decode(defaults, "Key");
        return decoded ? convert(*decoded) : QVariant();
    };
}

// For coders whose value a QVariant can carry unchanged.
template<class Coder>
Decoder decoder()
{
    return decoder<Coder>([](const typename Coder::Value& value) { return QVariant::fromValue(value); });
}

const Decoder boolCoder = decoder<BoolUDC>();
const Decoder intCoder = decoder<IntUDC>();
const Decoder doubleCoder = decoder<CGFloatUDC>();
const Decoder stringCoder = decoder<StringUDC>();
const Decoder listCoder = decoder<StringArrayUDC>();
// Compares by raw string, so a row can expect "blood_orange" instead of a Fruit.
const Decoder fruitCoder = decoder<EnumStringUDC<Fruit>>([](Fruit f) { return QVariant(rawValue(f)); });
// Folds both members into one text: name "main" and width 640 give "main:640".
const Decoder windowCoder = decoder<JSONCodableUDC<Window>>(
    [](const Window& w) { return QVariant(w.name + ":" + QString::number(w.width)); });

// Takes loose JSON values rather than a Window so that rows can build malformed ones; an undefined
// width leaves the member out.
QJsonObject windowJson(const QJsonValue& name, const QJsonValue& width)
{
    QJsonObject object{{"name", name}};
    if (!width.isUndefined())
        object.insert("width", width);
    return object;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // An unreadable file gives empty bytes, which parse to an empty object, so the comparison that
    // follows fails instead of the helper.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class UserDefaultsTest : public QObject {
    Q_OBJECT
private:
    // Removes the folder with its files when the test object is destroyed.
    QTemporaryDir dir_;
    int fileNumber_ = 0;

    // The counter rises on each call, so tests never share a file: Settings1.json, then
    // Settings2.json.
    QString freshPath() { return dir_.filePath(QStringLiteral("Settings%1.json").arg(++fileNumber_)); }

    // A copy of the file under a new name: its reader has nothing cached and parses the text.
    QString copyOf(const QString& path)
    {
        // QFile::copy does not overwrite, so the target has to be a name not used yet.
        const QString copy = freshPath();
        // QVERIFY cannot be used here, as it returns without a value on failure; qFatal ends the
        // run instead.
        if (!QFile::copy(path, copy))
            qFatal("cannot copy %s", qPrintable(path));
        return copy;
    }

private Q_SLOTS:
    void codersReadOnlyTheirOwnType_data()
    {
        QTest::addColumn<Decoder>("coder");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("expected");

        // As a stored value it means that nothing is there, as an expected one that the coder
        // returned no value.
        const QVariant none;
        QTest::newRow("bool") << boolCoder << QVariant(true) << QVariant(true);
        QTest::newRow("bool from int") << boolCoder << QVariant(1) << none;
        QTest::newRow("bool from text") << boolCoder << QVariant("true") << none;
        QTest::newRow("bool missing") << boolCoder << none << none;

        QTest::newRow("int") << intCoder << QVariant(-42) << QVariant(-42);
        // JSON has one number type, so the text cannot reliably tell 2.0 from 2; a whole double
        // therefore counts as an int, while 2.5 is refused and not rounded.
        QTest::newRow("int from whole double") << intCoder << QVariant(2.0) << QVariant(2);
        QTest::newRow("int from fraction") << intCoder << QVariant(2.5) << none;
        QTest::newRow("int from text") << intCoder << QVariant("42") << none;
        QTest::newRow("int from bool") << intCoder << QVariant(true) << none;
        // 2 to the power of 40 is 1099511627776, beyond the int maximum of 2147483647. It must be
        // refused, since cutting it to 32 bits would leave 0.
        QTest::newRow("int too large") << intCoder << QVariant(qlonglong(1) << 40) << none;
        QTest::newRow("int missing") << intCoder << none << none;

        QTest::newRow("double") << doubleCoder << QVariant(0.25) << QVariant(0.25);
        QTest::newRow("double whole negative") << doubleCoder << QVariant(-1.0) << QVariant(-1.0);
        QTest::newRow("double from int") << doubleCoder << QVariant(3) << QVariant(3.0);
        QTest::newRow("double from text") << doubleCoder << QVariant("0.5") << none;
        QTest::newRow("double from bool") << doubleCoder << QVariant(false) << none;
        QTest::newRow("double missing") << doubleCoder << none << none;

        QTest::newRow("string") << stringCoder << QVariant("Ünïcode \"quoted\"\n") << QVariant("Ünïcode \"quoted\"\n");
        QTest::newRow("string empty") << stringCoder << QVariant(QString("")) << QVariant(QString(""));
        QTest::newRow("string from int") << stringCoder << QVariant(5) << none;
        QTest::newRow("string from list") << stringCoder << QVariant(QStringList{"a"}) << none;
        QTest::newRow("string missing") << stringCoder << none << none;

        QTest::newRow("list") << listCoder << QVariant(QStringList{"a", "b"}) << QVariant(QStringList{"a", "b"});
        // An empty list is a value in its own right and must not read as a missing one.
        QTest::newRow("list empty") << listCoder << QVariant(QStringList()) << QVariant(QStringList());
        // The container may be a general list as long as its elements are strings. In the next row
        // a single number makes the whole list unreadable; it is neither skipped nor converted.
        QTest::newRow("list from variant list") << listCoder << QVariant(QVariantList{"a", "b"}) << QVariant(QStringList{"a", "b"});
        QTest::newRow("list with a number") << listCoder << QVariant(QVariantList{"a", 1}) << none;
        QTest::newRow("list from text") << listCoder << QVariant("a") << none;
        QTest::newRow("list missing") << listCoder << none << none;

        QTest::newRow("enum") << fruitCoder << QVariant("blood_orange") << QVariant("blood_orange");
        // Raw strings match by exact case.
        QTest::newRow("enum unknown raw") << fruitCoder << QVariant("Blood_Orange") << none;
        // 1 is the underlying value of BloodOrange, yet only the string form is accepted.
        QTest::newRow("enum from int") << fruitCoder << QVariant(1) << none;
        QTest::newRow("enum missing") << fruitCoder << none << none;

        QTest::newRow("json") << windowCoder << QVariant::fromValue(QJsonValue(windowJson("main", 640)))
                              << QVariant("main:640");
        QTest::newRow("json missing member") << windowCoder
                                             << QVariant::fromValue(QJsonValue(windowJson("main", QJsonValue::Undefined)))
                                             << none;
        QTest::newRow("json wrong member type") << windowCoder
                                                << QVariant::fromValue(QJsonValue(windowJson("main", "640")))
                                                << none;
        // The text would parse as a fitting object, but the coder wants an embedded JSON object
        // and does not parse strings.
        QTest::newRow("json from text") << windowCoder << QVariant("{\"name\":\"main\",\"width\":1}") << none;
        QTest::newRow("json missing") << windowCoder << none << none;
    }

    void codersReadOnlyTheirOwnType()
    {
        QFETCH(Decoder, coder);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, expected);

        const QString path = freshPath();
        {
            // No flush follows: destroying the domain at the end of this block must bring its
            // changes to the file before copyOf reads it.
            UserDefaults defaults(path);
            // Puts an ordinary entry beside the tested one, also in the rows where "Key" is given
            // an invalid value.
            defaults.setObject("Other", 1);
            defaults.setObject("Key", stored);
            QCOMPARE(coder(defaults), expected);
        }
        // The same answer from the file as written, read by a domain with nothing cached.
        UserDefaults reread(copyOf(path));
        QCOMPARE(coder(reread), expected);
    }

    void typedKeysRoundTripThroughTheFile()
    {
        // Each default differs from the value set below, so a key that failed to read back could
        // not pass by falling back to it.
        const EvaluedUserDefaultsKey<BoolUDC> flag("Flag", [] { return false; });
        const EvaluedUserDefaultsKey<IntUDC> count("Count", [] { return 0; });
        const EvaluedUserDefaultsKey<CGFloatUDC> scroll("ScrollY", [] { return 0.0; });
        const EvaluedUserDefaultsKey<StringUDC> name("Name", [] { return QString(); });
        const EvaluedUserDefaultsKey<StringArrayUDC> recents("Recents", [] { return QStringList(); });
        const EvaluedUserDefaultsKey<EnumStringUDC<Fruit>> fruit("Fruit", [] { return Fruit::Apple; });
        const EvaluedUserDefaultsKey<JSONCodableUDC<Window>> window("Window", [] { return Window{"none", 0}; });

        const QString path = freshPath();
        {
            UserDefaults defaults(path);
            // The parentheses keep the macro from splitting its arguments at the comma inside the
            // braces.
            QCOMPARE(defaults.value(window), (Window{"none", 0}));
            defaults.set(flag, true);
            defaults.set(count, 7);
            defaults.set(scroll, -1.0);
            defaults.set(name, "Tab\tand \"quotes\"");
            defaults.set(recents, {"a", "b"});
            defaults.set(fruit, Fruit::BloodOrange);
            defaults.set(window, Window{"editor", 800});
        }

        // Values keep their JSON types in the file, the JSON value embedded as an object.
        const QJsonObject file = QJsonDocument::fromJson(readAll(path)).object();
        QCOMPARE(file.value("Flag"), QJsonValue(true));
        QCOMPARE(file.value("Count"), QJsonValue(7));
        QCOMPARE(file.value("Recents"), QJsonValue(QJsonArray{"a", "b"}));
        QCOMPARE(file.value("Fruit"), QJsonValue("blood_orange"));
        QCOMPARE(file.value("Window"), QJsonValue(windowJson("editor", 800)));

        UserDefaults reread(copyOf(path));
        QCOMPARE(reread.value(flag), true);
        QCOMPARE(reread.value(count), 7);
        QCOMPARE(reread.value(scroll), -1.0);
        QCOMPARE(reread.value(name), QString("Tab\tand \"quotes\""));
        QCOMPARE(reread.value(recents), QStringList({"a", "b"}));
        QCOMPARE(reread.value(fruit), Fruit::BloodOrange);
        QCOMPARE(reread.value(window), (Window{"editor", 800}));

        reread.removeObject("Count");
        QVERIFY(!reread.object("Count").isValid());
        // With the entry gone, the typed key answers with its default again, 0 instead of 7.
        QCOMPARE(reread.value(count), 0);
        // This domain is still alive, so without the flush the copy could be taken before the
        // removal reached the file.
        reread.flush();
        UserDefaults afterRemoval(copyOf(reread.filePath()));
        QVERIFY(!afterRemoval.object("Count").isValid());
        // The removal must take out its own key and leave the rest of the file alone.
        QVERIFY(afterRemoval.object("Flag").isValid());
    }

    void corruptFileReadsEmptyAndIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The first row fails to parse; the second is valid JSON whose root is an array and so
        // holds no keys.
        QTest::newRow("not JSON") << QByteArray("{\"Count\": 3,, garbage");
        QTest::newRow("not an object") << QByteArray("[1, 2, 3]");
    }

    void corruptFileReadsEmptyAndIsKeptAside()
    {
        QFETCH(QByteArray, content);
        // A folder of its own, so that the listing below finds nothing from other tests.
        QTemporaryDir folder;
        const QString path = folder.filePath("Corvelle.json");
        {
            // The block closes the file, which writes out its buffer before the domain reads it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        // Must be set up before the domain reads the file. It also makes the test fail if the
        // warning does not come.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QRegularExpression::escape("\"" + path + "\" is unreadable")));
        UserDefaults defaults(path);
        QVERIFY(!defaults.object("Count").isValid());
        // The default 9 and not the 3 that stands in the broken text: nothing is salvaged from it.
        QCOMPARE(defaults.value(EvaluedUserDefaultsKey<IntUDC>("Count", [] { return 9; })), 9);

        defaults.setObject("Count", 4);
        defaults.flush();
        // The write must have set the old file aside under a new name, byte for byte, and started
        // a new one holding the new entry.
        const QStringList aside = QDir(folder.path()).entryList({"Corvelle.json.broken-*"}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readAll(folder.filePath(aside.first())), content);
        QCOMPARE(QJsonDocument::fromJson(readAll(path)).object().value("Count"), QJsonValue(4));
    }

    // A file the disk refuses: the changes stay in memory, the first refusal is told once with
    // the file and the system's reason, and the next change the disk accepts brings them all to
    // the file; a refusal after that is told again.
    void failedWriteIsToldOnceAndRetriedByTheNextWrite_data()
    {
        QTest::addColumn<bool>("overQuota");
        QTest::addColumn<bool>("folderForFile");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a file where the folder should be") << false << false << "Not a directory";
        QTest::newRow("a folder where the file should be") << false << true << "Is a directory";
        QTest::newRow("the quota used up") << true << false << "Disk quota exceeded";
    }

    void failedWriteIsToldOnceAndRetriedByTheNextWrite()
    {
        QFETCH(bool, overQuota);
        QFETCH(bool, folderForFile);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        // Only an existing path has a canonical form, so the links are resolved for the temporary
        // folder first and the part still to be created is appended.
        const QString settingsFolder = QFileInfo(folder.path()).canonicalFilePath() + "/Corvelle";
        const QString path = settingsFolder + "/Corvelle.json";
        // Holds the quota for as long as it has a value. decltype takes the helper's return type
        // without calling it.
        std::optional<decltype(corvelle::test::quotaExceededIn(QString()))> quota;
        // Brings about the row's kind of refusal. It is called once before any file exists and
        // again after a successful write, so it has to cope with both states.
        const auto refuseWrites = [&] {
            if (overQuota) {
                QVERIFY(QDir().mkpath(settingsFolder));
                quota.emplace(corvelle::test::quotaExceededIn(settingsFolder));
            } else if (folderForFile) {
                // Clears away the file left by the last accepted write, since a folder cannot be
                // made under the same name. On the first call there is nothing to remove, so the
                // result is not checked.
                QFile::remove(path);
                QVERIFY(QDir().mkpath(path));
            } else {
                // Replaces the settings folder by a plain file of the same name, so the path to
                // the JSON file leads through something that is no folder.
                QVERIFY(QDir(settingsFolder).removeRecursively());
                QFile blocker(settingsFolder);
                QVERIFY(blocker.open(QIODevice::WriteOnly));
            }
        };
        // Undoes exactly what refuseWrites set up for the same row, so the two have to be called
        // in turn.
        const auto acceptWrites = [&] {
            if (overQuota) {
                quota.reset();
            } else if (folderForFile) {
                QVERIFY(QDir(path).removeRecursively());
            } else {
                QVERIFY(QFile::remove(settingsFolder));
                QVERIFY(QDir().mkpath(settingsFolder));
            }
        };
        // Swallows one matching warning, and fails the test if it never comes; one call is needed
        // for each write expected to fail. The path is escaped because its dots would otherwise
        // match any character.
        const auto expectRefusal = [&] {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(
                                                   "\"" + path + "\" could not be written: " + reason + ".")));
        };

        // Comes before the domain is made, so that its very first write is already refused.
        refuseWrites();
        UserDefaults defaults(path);
        QList<QVariantMap> told;
        // Declared after the list its handler appends to, so it is destroyed first.
        NoteSubscriber subscriber;
        subscriber.subscribe(UserDefaults::writeDidFailNotification, &defaults,
                             [&told](const Notification& note) { told << note.userInfo; });

        // Two expectations for two failing writes: each is logged, though only the first posts a
        // note.
        expectRefusal();
        expectRefusal();
        defaults.setObject("First", 1);
        // Flushing after each change forces two separate attempts; otherwise both changes could go
        // out in one write and the second refusal would not be tested.
        defaults.flush();
        defaults.setObject("Second", 2);
        defaults.flush();
        QTRY_VERIFY(!told.isEmpty());
        // Gives a second note, wrongly posted, the chance to arrive before the count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().value(UserDefaults::filePathUserInfoKey).toString(), path);
        QCOMPARE(told.first().value(UserDefaults::reasonUserInfoKey).toString(), reason);
        QCOMPARE(defaults.object("First"), QVariant(1));
        QCOMPARE(defaults.object("Second"), QVariant(2));
        // What found the reason left nothing behind.
        if (overQuota)
            QCOMPARE(QDir(settingsFolder).entryList(QDir::Files | QDir::Hidden), QStringList());

        acceptWrites();
        // Only this key changes now, yet the file must end up with First and Second as well, which
        // were held in memory.
        defaults.setObject("Third", 3);
        defaults.flush();
        const QJsonObject file = QJsonDocument::fromJson(readAll(path)).object();
        QCOMPARE(file, (QJsonObject{{"First", 1}, {"Second", 2}, {"Third", 3}}));
        QCoreApplication::processEvents();
        QCOMPARE(told.size(), 1);

        // The successful write has ended the silence, so this refusal posts a second note.
        refuseWrites();
        expectRefusal();
        defaults.setObject("Fourth", 4);
        defaults.flush();
        QTRY_VERIFY(told.size() >= 2);
        QCOMPARE(told.size(), 2);
        QCOMPARE(told.last().value(UserDefaults::reasonUserInfoKey).toString(), reason);
        // The domain still holds Fourth unwritten; lifting the obstacle lets its destruction write
        // without another warning.
        acceptWrites();
    }

    // Setting the same value again and removing the key each count as a write and post a note,
    // while a change in another domain does not. That makes three notes from four calls.
    void everyWritePostsDidSetKeyOnce()
    {
        UserDefaults defaults(freshPath());
        UserDefaults other(freshPath());
        QStringList edited;
        NoteSubscriber subscriber;
        subscriber.subscribe(UserDefaults::didSetKeyNotification, &defaults,
                             [&](const Notification& note) { edited << UserDefaults::editedKeyName(note); });

        const EvaluedUserDefaultsKey<CGFloatUDC> ratio("SplitRatio", [] { return 0.5; });
        defaults.set(ratio, 0.3);
        defaults.set(ratio, 0.3);
        defaults.removeObject("SplitRatio");
        other.setObject("SplitRatio", 1.0);
        QCOMPARE(edited, QStringList({"SplitRatio", "SplitRatio", "SplitRatio"}));

        // A note of another name carries no edited key, even when its sender is the domain.
        QCOMPARE(UserDefaults::editedKeyName(Notification{"SomethingElse", &defaults, {}}), QString());
    }

    void writesFromSeveralThreadsAllReachTheFile()
    {
        const QString path = freshPath();
        // A plain int is enough, as the handler runs on the main thread and not on the workers.
        int notes = 0;
        {
            UserDefaults defaults(path);
            NoteSubscriber subscriber;
            subscriber.subscribe(UserDefaults::didSetKeyNotification, &defaults,
                                 [&](const Notification&) { ++notes; });
            // Not const, because blockingMap works on the sequence in place.
            QList<int> workers{0, 1, 2, 3};
            // Returns once all workers are done; four workers with 25 writes each have then posted
            // 100 notes.
            QtConcurrent::blockingMap(workers, [&](int worker) {
                for (int i = 0; i < 25; ++i) {
                    defaults.setObject(QStringLiteral("W%1_%2").arg(worker).arg(i), i);
                    // Reads back a key the same worker has already written, to mix reads with the
                    // other workers' writes; the result is not needed.
                    defaults.object(QStringLiteral("W%1_%2").arg(worker).arg(i / 2));
                }
            });
            // Notes posted off the main thread are delivered on it.
            QTRY_COMPARE(notes, 100);
        }
        UserDefaults reread(copyOf(path));
        for (int worker = 0; worker < 4; ++worker) {
            for (int i = 0; i < 25; ++i)
                QCOMPARE(reread.object(QStringLiteral("W%1_%2").arg(worker).arg(i)), QVariant(i));
        }
    }

    // Writes reach the file in the order made, without the writer waiting for them.
    void writesReachTheFileInOrder()
    {
        const QString path = freshPath();
        UserDefaults writer(path);
        // Made before any write, this second domain on the same path must not pick up the writer's
        // changes.
        UserDefaults reader(path);
        for (int i = 0; i < 50; ++i)
            writer.setObject("Counter", i);
        // The key was never set; removing it must not disturb the writes around it.
        writer.removeObject("Gone");
        writer.setObject("Last", "written");
        // The writer sees its own last value, 49 after 50 rounds from 0, without waiting for the
        // file.
        QCOMPARE(writer.object("Counter"), QVariant(49));
        QVERIFY(!reader.object("Last").isValid());

        writer.flush();
        const QJsonObject file = QJsonDocument::fromJson(readAll(path)).object();
        QCOMPARE(file.value("Counter"), QJsonValue(49));
        QCOMPARE(file.value("Last"), QJsonValue("written"));
        // A domain opened after the flush reads the finished file, unlike the reader above.
        QCOMPARE(UserDefaults(path).object("Last"), QVariant("written"));
    }

    void launchStatistics()
    {
        UserDefaults defaults(freshPath());
        QCOMPARE(defaults.launchCount(), 0);
        QVERIFY(!defaults.firstLaunchDate().isValid());

        defaults.updateStatisticsAtLaunch();
        const QDateTime first = defaults.firstLaunchDate();
        QVERIFY(qAbs(first.secsTo(QDateTime::currentDateTimeUtc())) < 60);

        // Plants an old date that a second launch could not produce itself. The next update must
        // raise the count to 2 and leave this date as it is.
        defaults.setObject(UserDefaults::firstLaunchDateKey, "2020-01-02T03:04:05Z");
        defaults.updateStatisticsAtLaunch();
        QCOMPARE(defaults.launchCount(), 2);
        QCOMPARE(defaults.firstLaunchDate(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC));
    }

    void standardAndSuiteDomainsLiveUnderTheConfigFolder()
    {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QCOMPARE(UserDefaults::standard().filePath(), config + "/Corvelle/Corvelle.json");
        QCOMPARE(UserDefaults::suite().filePath(), config + "/Corvelle/Engine.json");
        // Written to one domain and looked up in the other, to show that the two do not share
        // keys.
        UserDefaults::suite().setObject("SharedKey", "shared");
        QVERIFY(!UserDefaults::standard().object("SharedKey").isValid());
        // The file is only certain to exist once the pending write has been flushed.
        UserDefaults::suite().flush();
        QVERIFY(QFile::exists(config + "/Corvelle/Engine.json"));
    }
};

// Runs with a QCoreApplication and no GUI; the waits above need its event loop to deliver notes
// from other threads.
QTEST_GUILESS_MAIN(UserDefaultsTest)
#include "UserDefaultsTest.moc"
