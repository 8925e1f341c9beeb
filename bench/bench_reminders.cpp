#include "reminderbook.h"
#include "scheduleline.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A month of a busy schedule: each day a few appointments, notes and plain memo lines.
QString busyPage(int copies)
{
    QString page;
    for (int c = 0; c < copies; ++c) {
        for (int day = 1; day <= 31; ++day) {
            const QString d = QString::number(day);
            page += d + u" 歯医者　15時30分\r\n"_s + d + u" 燃えないごみの日\r\n"_s + d +
                    u" 会議 午後3時～5時 本社3階\r\n　持ち物：資料、名刺\r\n"_s;
        }
    }
    return page;
}

} // namespace

class BenchReminders final : public QObject
{
    Q_OBJECT

private slots:
    void readPage_data();
    void readPage();
    void idleTick();
};

void BenchReminders::readPage_data()
{
    QTest::addColumn<int>("copies");
    QTest::newRow("one month, 124 lines") << 1;
    QTest::newRow("100 000 lines (the page limit)") << 806;
}

void BenchReminders::readPage()
{
    QFETCH(int, copies);
    const QString page = busyPage(copies);
    qsizetype total = 0;
    QBENCHMARK
    {
        total += readSchedulePage(page, 31).size();
    }
    QVERIFY(total > 0);
}

// What the one-second tick costs while no reminder is due: the book's quick answer.
void BenchReminders::idleTick()
{
    QTemporaryDir dir;
    ReminderBook book(dir.filePath(u"reminders.txt"_s));
    book.setPage(busyPage(1));
    // With a fixed offset, as the platform's clock gives it.
    QDateTime now(QDate(2026, 12, 10), QTime(15, 20), Qt::OffsetFromUTC, 9 * 3600);
    book.due(now);
    qsizetype given = 0;
    QBENCHMARK
    {
        now = now.addMSecs(1);
        given += book.due(now).size();
    }
    QCOMPARE(given, 0);
}

QTEST_GUILESS_MAIN(BenchReminders)
#include "bench_reminders.moc"
