/*
 * Checks that a subscription lives exactly as long as its NoteSubscriber and that one subscriber
 * holds one subscription at a time. Each test posts on a local center and compares at once,
 * relying on delivery before post returns. The center's observer count shows whether an ended
 * subscription also left the center.
 */
#include "platform/brisa/core/NoteSubscriber.h"

#include <QtTest>

#include <memory>

using namespace brisa;

class NoteSubscriberTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void subscriberFiltersBySenderAndStopsOnDestruction()
    {
        NotificationCenter center;
        // The ints serve by address alone, as two distinct senders.
        int list = 0, otherList = 0;
        QStringList seen;
        {
            // The center is declared outside this block, so it outlives the subscriber and can be
            // posted to afterwards.
            NoteSubscriber subscriber(center);
            subscriber.subscribe("Changed", &list, [&](const Notification& note) {
                seen << note.userInfo.value("what").toString();
            });
            center.post("Changed", &otherList, {{"what", "other"}});
            center.post("Changed", &list, {{"what", "mine"}});
            center.post("Renamed", &list, {{"what", "renamed"}});
            QCOMPARE(seen, QStringList{"mine"});
        }
        center.post("Changed", &list, {{"what", "after"}});
        QCOMPARE(seen, QStringList{"mine"});
        QCOMPARE(center.observerCount(), 0);
    }

    void resubscribingReplacesAndUnsubscribeStops()
    {
        NotificationCenter center;
        QStringList seen;
        NoteSubscriber subscriber(center);
        subscriber.subscribe("A", nullptr, [&](const Notification&) { seen << "first"; });
        // Subscribing again drops the subscription to A, so the two posts leave one entry and one
        // observer.
        subscriber.subscribe("B", nullptr, [&](const Notification&) { seen << "second"; });
        QCOMPARE(subscriber.name(), QString("B"));
        center.post("A");
        center.post("B");
        QCOMPARE(seen, QStringList{"second"});
        QCOMPARE(center.observerCount(), 1);

        subscriber.unsubscribe();
        center.post("B");
        QCOMPARE(seen, QStringList{"second"});
        QCOMPARE(center.observerCount(), 0);
    }

    void subscriberDestroyedByItsOwnHandlerIsSafe()
    {
        NotificationCenter center;
        auto subscriber = std::make_unique<NoteSubscriber>(center);
        int calls = 0;
        subscriber->subscribe("A", nullptr, [&](const Notification&) {
            ++calls;
            // Ends the subscription while post is still running its handler; the second post must
            // then find nobody.
            subscriber.reset();
        });
        center.post("A");
        center.post("A");
        QCOMPARE(calls, 1);
    }
};

QTEST_GUILESS_MAIN(NoteSubscriberTest)
#include "NoteSubscriberTest.moc"
