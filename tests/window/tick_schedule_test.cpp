/*
 * Feeds TickSchedule clock readings in milliseconds and checks how many ticks each one releases:
 * the whole 20 ms steps since start() less those already taken, at most five a call. The calls of
 * one row share a schedule, so each expected count depends on the readings before it.
 */
#include <QTest>

#include "tick_schedule.h"

namespace meldina::testing {

class TickScheduleTest : public QObject {
    Q_OBJECT

private slots:
    void runsEveryTickThatIsDueByTheClock_data();
    void runsEveryTickThatIsDueByTheClock();
    void startsAfreshWithEachRound();
};

void TickScheduleTest::runsEveryTickThatIsDueByTheClock_data()
{
    QTest::addColumn<QList<qint64>>("eventsAtMs");
    QTest::addColumn<QList<int>>("ticks");
    QTest::newRow("on time") << QList<qint64>{20, 40, 60} << QList<int>{1, 1, 1};
    QTest::newRow("a late event catches up") << QList<qint64>{20, 75, 80} << QList<int>{1, 2, 1};
    QTest::newRow("an early event waits") << QList<qint64>{19, 21, 39, 40} << QList<int>{0, 1, 0, 1};
    // At 200 ms ten ticks are due and five run; at 220 eleven are due and five more run; at 240
    // twelve are due, which leaves two.
    QTest::newRow("a long stall is caught up five at a time") << QList<qint64>{200, 220, 240} << QList<int>{5, 5, 2};
    QTest::newRow("a clock that goes nowhere runs nothing") << QList<qint64>{0, 0} << QList<int>{0, 0};
}

void TickScheduleTest::runsEveryTickThatIsDueByTheClock()
{
    QFETCH(QList<qint64>, eventsAtMs);
    QFETCH(QList<int>, ticks);
    TickSchedule schedule;
    schedule.start();
    for (qsizetype i = 0; i < eventsAtMs.size(); ++i) {
        QCOMPARE(schedule.takeDueTicks(eventsAtMs[i]), ticks[i]);
    }
}

void TickScheduleTest::startsAfreshWithEachRound()
{
    TickSchedule schedule;
    schedule.start();
    QCOMPARE(schedule.takeDueTicks(100), 5);
    schedule.start();
    // With the first round's five ticks still counted, this would give 0.
    QCOMPARE(schedule.takeDueTicks(20), 1);
}

}  // namespace meldina::testing

QTEST_APPLESS_MAIN(meldina::testing::TickScheduleTest)
#include "tick_schedule_test.moc"
